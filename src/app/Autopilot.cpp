#include "app/Autopilot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "game/shared/Steering.h"
#include "platform/backend/headless/ScriptedInput.h"

namespace {

// Where the finger lands to steer (pixels, y up) and how far it drags: well past the joystick's
// rim, so the hero walks at full speed.
constexpr glm::vec2 kJoystickCentre{540.0f, 640.0f};
constexpr float kDragPixels = 200.0f;
constexpr float kDragResolution = 4.0f;  // a smaller change of aim is not worth a new drag
constexpr int kDecideEvery = 6;          // frames between decisions
constexpr float kSelfDefence = 6.0f;     // zombies this near a hurt hero are fought before anything else
constexpr float kHurt = 0.6f;            // share of full health below which the hero is hurt
constexpr float kHealingMargin = 2.0f;   // goes this far inside the base's healing area to heal
constexpr float kHunt = 25.0f;           // zombies this near are sought out when idle
constexpr float kGuard = 12.0f;          // zombies this near the base are fought before errands
constexpr long kSwarm = 5;               // zombies this many within self-defence reach: a crowd round him
constexpr float kFleeStride = 4.0f;      // how far ahead he aims when walking out of a crowd
constexpr float kKeepInside = 0.7f;      // a fight is sought this far inside the hero's shooting reach
constexpr float kTooClose = 3.0f;        // nearer than this the hero backs off
constexpr float kFarFromBase = Autopilot::kWorldReach + 5.0f;  // beyond anything the choosers pick
constexpr long kPatience = 6 * 60;                             // frames without getting nearer to a goal
constexpr long kRest = 20 * 60;                                // frames its kind is then left alone
constexpr float kProgress = 0.5f;
constexpr size_t kMaxIgnored = 64;
constexpr float kCoinMargin = 0.5f;
constexpr long kStuckCheckFrames = 45;
constexpr float kStuckDistance = 0.3f;
constexpr long kDetourFrames = 60;
constexpr long kHiringPatience = 4 * 60;  // frames on a hiring pad that hires nobody
constexpr long kHiringRest = 30 * 60;     // frames that pad is then left alone
constexpr long kRewardFirst = 300 * 60;   // frames of play before the first reward pad: the tutorial comes first
constexpr long kRewardRest = 60 * 60;     // frames before a reward pad is sought again
constexpr size_t kCrowd = 8;              // zombies in play that call for the decoy mine
constexpr long kDecoyRest = 45 * 60;      // frames before a decoy pad that played no ad is tried again
constexpr int kMostDoublings = 4;         // the rests double with every ad that did not come, up to 16 times
constexpr float kRewardReach = 0.5f;      // where the finger lifts
constexpr float kOnRewardPad = 1.0f;      // inside the pad's trigger
constexpr float kWallMargin = 0.3f;       // nearer the wall line than this counts as outside
constexpr float kGateLane = 0.4f;         // off the gate's centre line by less: lined up with it
constexpr float kGateApproach = 1.5f;     // the points in front of and behind a gate

glm::vec2 Flat(glm::vec3 v) { return {v.x, v.z}; }

}  // namespace

Autopilot::Autopilot(ScriptedInput& input) : input_(input) {}

std::string_view Autopilot::goal() const {
    switch (goal_.kind) {
        case Kind::Wait:
            return "wait";
        case Kind::Fight:
            return "fight";
        case Kind::Pay:
            return "pay";
        case Kind::Hire:
            return "hire";
        case Kind::Rescue:
            return "rescue";
        case Kind::Gems:
            return "gems";
        case Kind::Coins:
            return "coins";
        case Kind::Reward:
            return "reward";
        case Kind::Home:
            return "base";
        case Kind::Roam:
            return "roam";
        case Kind::Shop:
            return "shop";
        case Kind::Guide:
            return "arrow";
        case Kind::Flee:
            return "flee";
        case Kind::Count:
            break;
    }
    return "wait";
}

void Autopilot::Step() {
    ++frame_;
    // A panel or pop-up first (in online-only play the game runs on beneath them); then, frozen
    // (loading cover, ads) or the hero down: hands off the screen.
    if (HandleOverlay()) return;
    if (!view_.Playable()) {
        // The game stopping while he stands on a reward pad is, most likely, its ad playing.
        if (rewardSince_ >= 0 || decoySince_ >= 0) adPlayed_ = true;
        goal_ = {};
        Stand();
        return;
    }
    if (view_.Refresh()) Forget();
    if (frame_ % kDecideEvery == 0 || goal_.kind == Kind::Wait) Decide();
    const glm::vec3 hero = view_.hero().position;
    WatchProgress(hero);
    if (const std::optional<glm::vec2> direction = Steering(hero)) {
        Walk(AvoidBeingStuck(hero, *direction));
    } else {
        Stand();
    }
}

void Autopilot::Forget() {
    hiringKind_ = -1;
    rewardSince_ = -1;
    rewardRestUntil_ = frame_ + kRewardFirst;
    lastRewardPad_.reset();
    hiringRestUntil_ = {};
    ignored_.clear();
}

bool Autopilot::Ignored(const PlayerView::Handle& object) const {
    for (const PlayerView::Handle& entry : ignored_) {
        if (entry == object) return true;
    }
    return false;
}

void Autopilot::Decide() {
    const PlayerView::Hero me = view_.hero();
    const glm::vec3 hero = me.position;
    const glm::vec3 base = view_.base();
    // Choosers in order of priority. A crowd of zombies is drawn onto a decoy mine first (while
    // the mine waits no zombie strikes), unless the hero is hurt with zombies at him. The hero
    // shoots by himself at whatever comes within 5 while he goes about his business, so only a
    // hurt hero minds the zombies at him: he heals only in his base, so he goes back there and
    // fights them off (and backs away from them) there.
    std::optional<Goal> next;
    const bool hurt = static_cast<float>(me.health) < kHurt * static_cast<float>(me.fullHealth);
    if (!hurt || !Fight(hero, kSelfDefence)) next = Decoy(hero, base);
    // In the middle of a crowd (back to life in a base full of zombies, say) no one shoots fast
    // enough: he walks out of it by its thin side and fights it from its edge.
    if (!next) next = Flee(hero);
    if (!next && hurt)
        next = GroundDistance(hero, base) > view_.HealingReach() - kHealingMargin ? Goal{Kind::Home, base, 2.0f, {}}
                                                                                  : Fight(hero, kSelfDefence);
    if (!next) next = Home(hero, base);
    if (!next) next = Pay(hero, base);
    if (!next) next = Shop(hero, base);
    // Zombies let into the base pile up faster than errands pay: they are shot first, but for the
    // gems waiting in the base and, while no miner works (no gems come, no world opens), his crew.
    const auto crew = [&]() {
        std::optional<Goal> found = Hire(hero, base);
        return found ? found : Rescue(hero, base);
    };
    const bool minerless = view_.Hired(PlayerView::Crew::Miners) == 0;
    if (!next && minerless) next = crew();
    if (!next) next = Gems();
    if (!next) next = Guard(hero, base);
    if (!next && !minerless) next = crew();
    if (!next) next = Coins(hero, base);
    if (!next) next = Reward(hero, base);
    if (!next) next = Fight(hero, kHunt);
    if (!next) next = Guide(hero);
    goal_ = next ? *next : Roam(hero, base);
}

std::optional<glm::vec3> Autopilot::NearestOfWorld(const std::vector<glm::vec3>& pads, glm::vec3 hero, glm::vec3 base,
                                                   std::optional<glm::vec3> skip) {
    std::optional<glm::vec3> nearest;
    for (const glm::vec3 pad : pads) {
        if (GroundDistance(pad, base) > kWorldReach || (skip && GroundDistance(pad, *skip) < kOnRewardPad)) continue;
        if (!nearest || GroundDistance(pad, hero) < GroundDistance(*nearest, hero)) nearest = pad;
    }
    return nearest;
}

std::optional<Autopilot::Goal> Autopilot::Reward(glm::vec3 hero, glm::vec3 base) {
    if (Resting(Kind::Reward) || frame_ < rewardRestUntil_) return std::nullopt;
    // The pad watched last time waits its turn: the others pay out something else.
    const std::optional<glm::vec3> nearest = NearestOfWorld(view_.RewardPads(), hero, base, lastRewardPad_);
    if (!nearest) {
        lastRewardPad_.reset();  // it was the only one
        return std::nullopt;
    }
    if (GroundDistance(*nearest, hero) > kOnRewardPad) {
        rewardSince_ = -1;
    } else {
        if (rewardSince_ < 0) rewardSince_ = frame_;
        if (frame_ - rewardSince_ > RewardStand()) {
            rewardSince_ = -1;
            rewardRestUntil_ = frame_ + AdRest(kRewardRest);
            lastRewardPad_ = *nearest;
            return std::nullopt;
        }
    }
    return Goal{Kind::Reward, *nearest, kRewardReach, {}};
}

long Autopilot::RewardStand() const {
    // Twice the ring's fill: the ad has come by then if it comes at all.
    return std::lround(2.0f * view_.RewardFillSeconds() * 60.0f);
}

long Autopilot::AdRest(long rest) {
    unfilledAds_ = adPlayed_ ? 0 : std::min(unfilledAds_ + 1, kMostDoublings);
    adPlayed_ = false;
    return rest << unfilledAds_;
}

std::optional<Autopilot::Goal> Autopilot::Decoy(glm::vec3 hero, glm::vec3 base) {
    if (view_.DecoyMineSet()) decoySince_ = -1;  // its ad played
    if (view_.DecoyMineSet() || frame_ < decoyRestUntil_ || view_.Zombies().size() < kCrowd) return std::nullopt;
    const std::optional<glm::vec3> nearest = NearestOfWorld(view_.DecoyMinePads(), hero, base);
    if (!nearest) return std::nullopt;
    if (GroundDistance(*nearest, hero) > kOnRewardPad) {
        decoySince_ = -1;
    } else if (decoySince_ < 0) {
        decoySince_ = frame_;
    } else if (frame_ - decoySince_ > RewardStand()) {  // no ad came: try again a little later
        decoySince_ = -1;
        decoyRestUntil_ = frame_ + AdRest(kDecoyRest);
        return std::nullopt;
    }
    return Goal{Kind::Reward, *nearest, kRewardReach, {}};
}

std::optional<Autopilot::Goal> Autopilot::Flee(glm::vec3 hero) const {
    const std::vector<glm::vec3> zombies = view_.Zombies();
    const auto near = std::count_if(zombies.begin(), zombies.end(),
                                    [&](glm::vec3 zombie) { return GroundDistance(zombie, hero) < kSelfDefence; });
    if (near < kSwarm) return std::nullopt;
    const std::optional<glm::vec2> away = Escape(hero);
    if (!away) return std::nullopt;
    return Goal{Kind::Flee, hero + kFleeStride * glm::vec3(away->x, 0.0f, away->y), 0.5f, {}};
}

std::optional<Autopilot::Goal> Autopilot::Guard(glm::vec3 hero, glm::vec3 base) const {
    float best = std::numeric_limits<float>::max();
    std::optional<Goal> found;
    for (const glm::vec3 zombie : view_.Zombies()) {
        const float d = GroundDistance(zombie, hero);
        if (d < best && GroundDistance(zombie, base) < kGuard) {
            best = d;
            found = Goal{Kind::Fight, zombie, KeepFrom(), {}};
        }
    }
    return found;
}

float Autopilot::KeepFrom() const { return view_.hero().shootingReach - kKeepInside; }

std::optional<Autopilot::Goal> Autopilot::Fight(glm::vec3 hero, float range) const {
    float best = range;
    std::optional<Goal> found;
    for (const glm::vec3 zombie : view_.Zombies()) {
        const float d = GroundDistance(zombie, hero);
        if (d < best) {
            best = d;
            found = Goal{Kind::Fight, zombie, KeepFrom(), {}};
        }
    }
    return found;
}

// Far from the current base, walk back to it; once a new world opens this is the way into it,
// as the current base is then the new world's.
std::optional<Autopilot::Goal> Autopilot::Home(glm::vec3 hero, glm::vec3 base) const {
    if (GroundDistance(hero, base) <= kFarFromBase) return std::nullopt;
    return Goal{Kind::Home, base, 3.0f, {}};
}

std::optional<Autopilot::Goal> Autopilot::Pay(glm::vec3 hero, glm::vec3 base) const {
    if (Resting(Kind::Pay)) return std::nullopt;
    float best = std::numeric_limits<float>::max();
    std::optional<Goal> found;
    for (const PlayerView::Pad& pad : view_.Pads()) {
        if (GroundDistance(pad.position, base) > kWorldReach || view_.Balance(pad.currency) < pad.price) continue;
        const float d = GroundDistance(pad.position, hero);
        if (d < best) {
            best = d;
            found = Goal{Kind::Pay, pad.position, 1.4f, {}};  // inside the pad's reach of 2
        }
    }
    return found;
}

std::optional<Autopilot::Goal> Autopilot::Hire(glm::vec3 hero, glm::vec3 base) {
    if (Resting(Kind::Hire)) return std::nullopt;
    if (!view_.Followed()) {
        hiringKind_ = -1;
        return std::nullopt;
    }
    // Miners first (their gems open the worlds), then builders, then soldiers; but while a wall is
    // down and no builder works, a builder comes first: the walls keep the zombies off the miners.
    const std::vector<PlayerView::Crew> order = HiringOrder();
    for (const PlayerView::Crew crew : order) {
        const auto kind = static_cast<size_t>(crew);
        const size_t hired = view_.Hired(crew);
        if (static_cast<int>(hired) >= view_.Limit(crew) || frame_ < hiringRestUntil_[kind]) continue;
        for (const glm::vec3 pad : view_.HiringPads(crew)) {
            if (GroundDistance(pad, base) > kWorldReach) continue;
            const auto index = static_cast<int>(kind);
            const bool onPad = GroundDistance(pad, hero) < 1.5f;
            if (hiringKind_ != index || !onPad) {
                hiringKind_ = index;
                hiredBefore_ = hired;
                hiringSince_ = frame_;
            } else if (hired > hiredBefore_) {
                hiredBefore_ = hired;
                hiringSince_ = frame_;
            } else if (frame_ - hiringSince_ > kHiringPatience) {
                hiringRestUntil_[kind] = frame_ + kHiringRest;
                hiringKind_ = -1;
                continue;
            }
            return Goal{Kind::Hire, pad, 1.0f, {}};
        }
    }
    hiringKind_ = -1;
    return std::nullopt;
}

std::vector<PlayerView::Crew> Autopilot::HiringOrder() const {
    using Crew = PlayerView::Crew;
    const std::vector<PlayerView::WallPiece>& walls = view_.Walls();
    const bool wallDown = std::any_of(walls.begin(), walls.end(), [](const auto& piece) { return !piece.standing; });
    if (wallDown && view_.Hired(Crew::Builders) == 0) return {Crew::Builders, Crew::Miners, Crew::Soldiers};
    return {Crew::Miners, Crew::Builders, Crew::Soldiers};
}

std::optional<Autopilot::Goal> Autopilot::Gems() const {
    if (Resting(Kind::Gems)) return std::nullopt;
    const std::optional<glm::vec3> stack = view_.GemStack();
    if (!stack) return std::nullopt;
    return Goal{Kind::Gems, *stack, 1.5f, {}};  // the hand-over reaches 3
}

std::optional<Autopilot::Goal> Autopilot::Rescue(glm::vec3 hero, glm::vec3 base) const {
    if (Resting(Kind::Rescue)) return std::nullopt;
    float best = std::numeric_limits<float>::max();
    std::optional<Goal> found;
    for (const PlayerView::Hostage& hostage : view_.Hostages()) {
        if (Ignored(hostage.handle) || GroundDistance(hostage.position, base) > kWorldReach) continue;
        const float d = GroundDistance(hostage.position, hero);
        if (d < best) {
            best = d;
            found = Goal{Kind::Rescue, hostage.position, 1.2f, hostage.handle};  // it follows once he is within 2
        }
    }
    return found;
}

std::optional<Autopilot::Goal> Autopilot::Coins(glm::vec3 hero, glm::vec3 base) const {
    if (Resting(Kind::Coins)) return std::nullopt;
    float best = std::numeric_limits<float>::max();
    std::optional<Goal> found;
    for (const PlayerView::Coin& coin : view_.Coins()) {
        const float d = GroundDistance(coin.position, hero);
        if (d >= best || GroundDistance(coin.position, base) > kWorldReach || Ignored(coin.handle)) continue;
        // The reach is measured in space: a coin left lying high up comes only from nearer by,
        // and one higher than the reach never does.
        const float rise = std::abs(coin.position.y - hero.y);
        if (rise >= coin.reach - kCoinMargin) continue;
        const float flat = std::sqrt(coin.reach * coin.reach - rise * rise) - kCoinMargin;
        if (flat > kCoinMargin) {
            best = d;
            found = Goal{Kind::Coins, coin.position, flat, coin.handle};
        }
    }
    return found;
}

Autopilot::Goal Autopilot::Roam(glm::vec3 hero, glm::vec3 base) {
    static constexpr std::array<glm::vec2, 4> kCorners{{{5, 5}, {5, -5}, {-5, -5}, {-5, 5}}};
    Goal roam{Kind::Roam,
              base + glm::vec3(kCorners[static_cast<size_t>(roamCorner_)].x, 0.0f,
                               kCorners[static_cast<size_t>(roamCorner_)].y),
              1.5f,
              {}};
    if (GroundDistance(hero, roam.point) < roam.reach) {
        roamCorner_ = (roamCorner_ + 1) % static_cast<int>(kCorners.size());
    }
    return roam;
}

glm::vec2 Autopilot::Route(glm::vec2 hero, glm::vec2 goal) const {
    const std::vector<PlayerView::WallPiece>& walls = view_.Walls();
    if (walls.empty()) return goal;
    const glm::vec2 base = Flat(view_.base());
    // The walls stand on a square round the base; gate leaves are the way through.
    float half = 0.0f;
    bool walled = false;
    for (const PlayerView::WallPiece& piece : walls) {
        const glm::vec2 at = glm::abs(Flat(piece.position) - base);
        half = std::max(half, std::max(at.x, at.y));
        walled = walled || (piece.standing && !piece.gate);
    }
    const auto inside = [&](glm::vec2 p) {
        const glm::vec2 at = glm::abs(p - base);
        return std::max(at.x, at.y) < half - kWallMargin;
    };
    if (!walled || inside(hero) == inside(goal)) return goal;

    const PlayerView::WallPiece* gate = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const PlayerView::WallPiece& piece : walls) {
        if (!piece.gate) continue;
        const float via = glm::distance(hero, Flat(piece.position)) + glm::distance(Flat(piece.position), goal);
        if (via < best) {
            best = via;
            gate = &piece;
        }
    }
    if (!gate) return goal;
    const glm::vec2 at = Flat(gate->position);
    const glm::vec2 offset = at - base;
    const glm::vec2 outward = std::abs(offset.x) > std::abs(offset.y) ? glm::vec2(offset.x > 0 ? 1 : -1, 0)
                                                                      : glm::vec2(0, offset.y > 0 ? 1 : -1);
    const glm::vec2 across(-outward.y, outward.x);
    const bool lined = std::abs(glm::dot(hero - at, across)) < kGateLane;
    const glm::vec2 near = at - outward * kGateApproach;  // the gate's inner side
    const glm::vec2 far = at + outward * kGateApproach;   // its outer side
    // Line up in front of the gate on the hero's side, then walk straight through it.
    if (inside(hero)) return lined ? far : near;
    return lined ? near : far;
}

std::optional<glm::vec2> Autopilot::Steering(glm::vec3 hero) const {
    if (goal_.kind == Kind::Wait) return std::nullopt;
    const glm::vec2 way = Route(Flat(hero), Flat(goal_.point));
    if (way != Flat(goal_.point)) return glm::normalize(way - Flat(hero));
    const glm::vec2 to = Flat(goal_.point) - Flat(hero);
    const float d = glm::length(to);
    if (d < 1e-3f) return std::nullopt;
    const glm::vec2 toward = to / d;
    if (goal_.kind == Kind::Fight) {
        // Close in to shooting range, stand and shoot there, back off from the zombies at the hero.
        if (d > goal_.reach) return toward;
        if (d < kTooClose) return Escape(hero).value_or(-toward);
        return std::nullopt;
    }
    if (d <= goal_.reach) return std::nullopt;
    return toward;
}

std::optional<glm::vec2> Autopilot::Escape(glm::vec3 hero) const {
    // Away from each zombie near him, the more the nearer it is: out of a crowd by its thin side.
    glm::vec2 away(0.0f);
    for (const glm::vec3 zombie : view_.Zombies()) {
        const glm::vec2 from = Flat(hero) - Flat(zombie);
        const float d = glm::length(from);
        if (d > 1e-3f && d < kSelfDefence) away += from / (d * d);
    }
    if (glm::length(away) < 1e-3f) return std::nullopt;
    return glm::normalize(away);
}

void Autopilot::WatchProgress(glm::vec3 hero) {
    const float d = GroundDistance(hero, goal_.point);
    const bool arrived = d <= goal_.reach;
    // Fights move with the zombie, roaming and the way home always go on; paying, hiring and
    // collecting gems take their time once there.
    const bool watched = goal_.kind != Kind::Fight && goal_.kind != Kind::Roam && goal_.kind != Kind::Home &&
                         goal_.kind != Kind::Flee && goal_.kind != Kind::Wait && (!arrived || goal_.object);
    if (!watched || goal_.kind != watchedKind_ || d < nearest_ - kProgress) {
        watchedKind_ = watched ? goal_.kind : Kind::Wait;
        nearest_ = d;
        nearestFrame_ = frame_;
        return;
    }
    if (frame_ - nearestFrame_ <= kPatience) return;
    if (arrived) {
        if (ignored_.size() >= kMaxIgnored) ignored_.erase(ignored_.begin());
        ignored_.push_back(goal_.object);
    } else {
        restUntil_[static_cast<size_t>(goal_.kind)] = frame_ + kRest;
    }
    watchedKind_ = Kind::Wait;
    goal_.kind = Kind::Wait;  // decide afresh next frame
}

glm::vec2 Autopilot::AvoidBeingStuck(glm::vec3 hero, glm::vec2 direction) {
    if (frame_ < detourUntil_) return detour_;
    if (!fingerDown_) {
        checkPosition_ = hero;
        checkFrame_ = frame_;
        return direction;
    }
    if (frame_ - checkFrame_ >= kStuckCheckFrames) {
        const bool stuck = GroundDistance(hero, checkPosition_) < kStuckDistance;
        checkPosition_ = hero;
        checkFrame_ = frame_;
        if (!stuck) {
            stuckCount_ = 0;
            return direction;
        }
        // Round the obstacle on one side; when that fails twice, try the other.
        ++stuckCount_;
        const float side = (stuckCount_ / 3) % 2 == 0 ? 1.0f : -1.0f;
        detour_ = glm::vec2(-direction.y, direction.x) * side;
        detourUntil_ = frame_ + kDetourFrames;
        return detour_;
    }
    return direction;
}

void Autopilot::Walk(glm::vec2 direction) {
    if (!fingerDown_) {
        input_.Press(kJoystickCentre.x, kJoystickCentre.y);
        fingerDown_ = true;
        dragged_ = kJoystickCentre;
        return;  // the joystick takes its centre this frame; the drag comes next frame
    }
    const glm::vec2 to = kJoystickCentre + direction * kDragPixels;
    if (glm::distance(to, dragged_) < kDragResolution) return;
    input_.Drag(to.x, to.y);
    dragged_ = to;
}

void Autopilot::Stand() {
    if (!fingerDown_) return;
    input_.Release();
    fingerDown_ = false;
}
