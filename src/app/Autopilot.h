#pragma once

#include <array>
#include <glm/glm.hpp>
#include <optional>
#include <string_view>
#include <vector>

#include "game/shared/PlayerView.h"

class ScriptedInput;

/// Plays the game as a person would: it knows only what is on the screen (`PlayerView`) and plays
/// through the same pointer input, dragging the floating joystick toward where it wants to go and
/// lifting the finger to stand (pads take payment only then). Each decision asks its choosers in
/// order of priority; the first with something to do sets the goal: draw a crowd onto a decoy
/// mine, walk out of a crowd round the hero, heal when hurt, pay the pads it can afford, shop,
/// collect the gem stack, shoot the zombies at the base, lead followers to the hiring pads and
/// rescue hostages (before the shooting while no miner works), pick up coins, now and then watch
/// an ad on a reward pad (more rarely where none comes), hunt zombies, follow the tutorial arrow,
/// roam the base. Shops are visited when it can afford something in them; panels and pop-ups are
/// handled by tapping their buttons.
class Autopilot {
public:
    /// Drives `input`, which must outlive this and feed the current engine.
    explicit Autopilot(ScriptedInput& input);

    /// Decides and schedules the finger for the coming frame; call once before every frame.
    /// Cheap: a decision every few frames over what the view lists, steering in between.
    void Step();

    /// What the autopilot is doing now, for logs ("fight", "pay", "gems", "coins", "reward", "base", "roam", "flee",
    /// "wait").
    std::string_view goal() const;

    /// Pads, hostages, coins and shops this near the current base are the current world's.
    static constexpr float kWorldReach = 24.0f;

private:
    enum class Kind { Wait, Fight, Pay, Hire, Gems, Rescue, Coins, Reward, Home, Roam, Shop, Guide, Flee, Count };

    struct Goal {
        Kind kind = Kind::Wait;
        glm::vec3 point{0.0f};
        /// Lift the finger once within this distance of `point` (stand there); for a fight the
        /// distance to keep.
        float reach = 1.0f;
        /// The coin or hostage sought, when the goal is one.
        PlayerView::Handle object;
    };

    void Decide();
    /// How near the hero goes to a zombie he fights: a little inside his shooting reach.
    float KeepFrom() const;
    std::optional<Goal> Fight(glm::vec3 hero, float range) const;
    /// Out of a crowd close round the hero, by its thin side, while he stands in one.
    std::optional<Goal> Flee(glm::vec3 hero) const;
    /// The zombie nearest the hero of those close round the base.
    std::optional<Goal> Guard(glm::vec3 hero, glm::vec3 base) const;
    std::optional<Goal> Pay(glm::vec3 hero, glm::vec3 base) const;
    std::optional<Goal> Hire(glm::vec3 hero, glm::vec3 base);
    /// The crews in the order they are hired: a builder first while a wall is down and none works.
    std::vector<PlayerView::Crew> HiringOrder() const;
    std::optional<Goal> Gems() const;
    std::optional<Goal> Rescue(glm::vec3 hero, glm::vec3 base) const;
    std::optional<Goal> Coins(glm::vec3 hero, glm::vec3 base) const;
    /// Now and then, the nearest reward pad: stand on it while its ring fills and its ad plays.
    std::optional<Goal> Reward(glm::vec3 hero, glm::vec3 base);
    /// Of `pads`, the one of the current world (near `base`) nearest the hero, passing over one at `skip`.
    static std::optional<glm::vec3> NearestOfWorld(const std::vector<glm::vec3>& pads, glm::vec3 hero, glm::vec3 base,
                                                   std::optional<glm::vec3> skip = std::nullopt);
    /// While a crowd of zombies is in play, the nearest decoy-mine pad: its ad sets a mine that
    /// draws them all in and blows them up.
    std::optional<Goal> Decoy(glm::vec3 hero, glm::vec3 base);
    /// Frames on a reward or decoy pad before the autopilot stops waiting for its ad.
    long RewardStand() const;
    /// The rest after a stand on a reward or decoy pad: `rest`, doubled for each stand in a row
    /// that saw no ad.
    long AdRest(long rest);
    std::optional<Goal> Home(glm::vec3 hero, glm::vec3 base) const;
    Goal Roam(glm::vec3 hero, glm::vec3 base);
    // The habits of the panels and pop-ups (AutopilotPanels.cpp).
    /// With money for what was wanted next when a shop was last seen, step onto its pad; a pad whose shop
    /// does not open (the tutorial holds it back, or it is locked) is left alone for a while.
    std::optional<Goal> Shop(glm::vec3 hero, glm::vec3 base);
    /// Walk where the tutorial arrow points, while it shows.
    std::optional<Goal> Guide(glm::vec3 hero) const;
    /// Something covers the game: close cards, take offers (an ad when one plays, else close),
    /// buy in an open shop what is wanted next, then close it. False when nothing covers it.
    bool HandleOverlay();
    /// In the open hero shop: the button of the step wanted next while it can be paid for.
    std::optional<PlayerView::ScreenButton> HeroStep();
    /// In the open weapon shop: a stronger weapon already bought to take up, else the level that
    /// adds the most damage per coin while it can be paid for.
    std::optional<PlayerView::ScreenButton> WeaponStep();
    /// A tap at screen pixel `at`, once the finger is up; true when it was scheduled.
    bool TapAt(glm::vec2 at);

    /// The direction to walk in the ground plane for the current goal, or none to stand.
    std::optional<glm::vec2> Steering(glm::vec3 hero) const;
    /// Where to walk next on the way from `hero` to `goal` (ground plane): through a gate when
    /// standing walls lie between them, else straight to `goal`.
    glm::vec2 Route(glm::vec2 hero, glm::vec2 goal) const;
    /// The way out of the zombies close round the hero, if any are.
    std::optional<glm::vec2> Escape(glm::vec3 hero) const;
    void Walk(glm::vec2 direction);
    void Stand();
    /// Turns aside for a moment when steering has not moved the hero (a wall in the way).
    glm::vec2 AvoidBeingStuck(glm::vec3 hero, glm::vec2 direction);
    /// A goal that the hero gets no nearer to for a while (out of reach) is left alone for a
    /// while: its kind rests. A coin or hostage that he reaches without it coming along (out of
    /// play in some way) is left alone for good.
    void WatchProgress(glm::vec3 hero);
    bool Ignored(const PlayerView::Handle& object) const;
    bool Resting(Kind kind) const { return frame_ < restUntil_[static_cast<size_t>(kind)]; }
    /// A new game: forget what was learnt about the last one.
    void Forget();

    ScriptedInput& input_;
    PlayerView view_;
    // A hiring pad that hires nobody while the hero stands on it (the tutorial holds it back) is
    // left alone for a while.
    int hiringKind_ = -1;
    size_t hiredBefore_ = 0;
    long hiringSince_ = 0;
    std::array<long, PlayerView::kCrews> hiringRestUntil_{};
    long rewardSince_ = -1;     // the frame the hero reached the reward pad he stands on
    long rewardRestUntil_ = 0;  // set when a game starts
    std::optional<glm::vec3> lastRewardPad_;
    long decoySince_ = -1;  // the frame the hero reached the decoy pad he stands on
    long decoyRestUntil_ = 0;
    // Whether the game stopped (for an ad) while he stood on the reward or decoy pad he stands on,
    // and how many stands in a row saw no ad: where ads do not come, they are sought more rarely.
    bool adPlayed_ = false;
    int unfilledAds_ = 0;
    // Progress toward the current goal: its kind, the nearest the hero has come, since when.
    Kind watchedKind_ = Kind::Wait;
    float nearest_ = 0.0f;
    long nearestFrame_ = 0;
    std::array<long, static_cast<size_t>(Kind::Count)> restUntil_{};
    std::vector<PlayerView::Handle> ignored_;
    Goal goal_;
    long frame_ = 0;
    bool fingerDown_ = false;
    glm::vec2 dragged_{0.0f};
    int roamCorner_ = 0;
    // Stuck check: where the hero was when the last check began, and the detour in progress.
    glm::vec3 checkPosition_{0.0f};
    long checkFrame_ = 0;
    long detourUntil_ = 0;
    glm::vec2 detour_{0.0f};
    int stuckCount_ = 0;  // stuck checks failed in a row
    // Panels: the frame of the next look at an overlay, whether the open offer's video was tried,
    // the price of what is wanted next in each shop (hero, weapons), and since when the hero has stood
    // on a shop pad that has not opened.
    long overlayNext_ = 0;
    bool offerTried_ = false;
    std::array<int, 2> shopWanted_{10, 20};
    long onShopPadSince_ = -1;
    // Each shop is left alone for a while after a visit (one walked into on the way counts only
    // for itself).
    std::array<long, 2> shopRestUntil_{};
    // Taps in the open shop since the money last changed, and the money at the last tap.
    int fruitlessTaps_ = 0;
    int moneyAtLastTap_ = -1;
};
