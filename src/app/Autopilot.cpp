#include "app/Autopilot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "content/Layers.h"
#include "game/enemies/Enemy.h"
#include "game/player/PlayerController.h"
#include "game/ui/UIManager.h"
#include "game/units/Hostage.h"
#include "game/world/GamePlay.h"
#include "game/world/MoneyScript.h"
#include "game/world/ShopPlane.h"
#include "platform/backend/headless/ScriptedInput.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace {

// Where the finger lands to steer (pixels, y up) and how far it drags: well past the joystick's
// rim, so the hero walks at full speed.
constexpr glm::vec2 kJoystickCentre{540.0f, 640.0f};
constexpr float kDragPixels = 200.0f;
constexpr float kDragResolution = 4.0f;             // a smaller change of aim is not worth a new drag
constexpr int kDecideEvery = 6;                     // frames between decisions
constexpr float kSelfDefence = 6.0f;                // zombies this near a hurt hero are fought before anything else
constexpr float kHurt = 0.6f;                       // share of full health below which the hero is hurt
constexpr float kHunt = 25.0f;                      // zombies this near are sought out when idle
constexpr float kKeepFrom = 4.3f;                   // the hero shoots within 5, a zombie strikes within 2.5
constexpr float kTooClose = 3.0f;                   // nearer than this the hero backs off
constexpr float kWorldReach = 24.0f;                // pads, hostages and coins this near the current base are its
constexpr float kFarFromBase = kWorldReach + 5.0f;  // beyond anything the choosers pick
constexpr long kPatience = 6 * 60;                  // frames without getting nearer to a goal
constexpr long kRest = 20 * 60;                     // frames its kind is then left alone
constexpr float kProgress = 0.5f;
constexpr size_t kMaxIgnored = 64;
constexpr float kCoinMargin = 0.5f;
constexpr long kStuckCheckFrames = 45;
constexpr float kStuckDistance = 0.3f;
constexpr long kDetourFrames = 60;
constexpr long kHiringPatience = 4 * 60;  // frames on a hiring pad that hires nobody
constexpr long kHiringRest = 30 * 60;     // frames that pad is then left alone
constexpr std::array<const char*, 3> kHiringTags{"Mine", "Builder", "Warrior"};
constexpr float kWallMargin = 0.3f;    // nearer the wall line than this counts as outside
constexpr float kGateLane = 0.4f;      // off the gate's centre line by less: lined up with it
constexpr float kGateApproach = 1.5f;  // the points in front of and behind a gate

glm::vec2 Flat(glm::vec3 v) { return {v.x, v.z}; }

float FlatDistance(glm::vec3 a, glm::vec3 b) { return glm::distance(Flat(a), Flat(b)); }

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
        case Kind::Home:
            return "base";
        case Kind::Roam:
            return "roam";
        case Kind::Count:
            break;
    }
    return "wait";
}

void Autopilot::Step() {
    ++frame_;
    const PlayerController* player = PlayerController::instance.get();
    const GamePlay* game = GamePlay::instance.get();
    // Frozen (loading cover, ads), a panel open, or the hero down: hands off the screen.
    // A later habit closes panels here.
    if (!player || !game || player->dead || UIManager::panelActive || Time::timeScale() == 0.0f) {
        goal_ = {};
        Stand();
        return;
    }
    if (!(scene_ == game)) FindPads();
    const GameObject& hero = player->gameObject();
    if (frame_ % kDecideEvery == 0 || goal_.kind == Kind::Wait) Decide(hero, *game);
    WatchProgress(hero.position());
    if (const std::optional<glm::vec2> direction = Steering(hero.position(), *game)) {
        Walk(AvoidBeingStuck(hero.position(), *direction));
    } else {
        Stand();
    }
}

void Autopilot::FindPads() {
    scene_ = GamePlay::instance;
    pads_.clear();
    hostages_.clear();
    const Scene& scene = scene_->gameObject().scene();
    for (ShopPlane* pad : scene.FindObjectsOfType<ShopPlane>(true)) pads_.emplace_back(pad);
    for (Hostage* hostage : scene.FindObjectsOfType<Hostage>(true)) hostages_.emplace_back(&hostage->gameObject());
    for (size_t kind = 0; kind < kHiringTags.size(); ++kind) {
        hiringPads_[kind].clear();
        for (GameObject* pad : scene.FindObjectsWithTag(kHiringTags[kind])) hiringPads_[kind].emplace_back(pad);
    }
    hiringKind_ = -1;
    hiringRestUntil_ = {};
    ignored_.clear();
}

bool Autopilot::Ignored(const GameObject* object) const {
    for (const Ref<GameObject>& entry : ignored_) {
        if (entry == object) return true;
    }
    return false;
}

void Autopilot::Decide(const GameObject& heroObject, const GamePlay& game) {
    const glm::vec3 hero = heroObject.position();
    const glm::vec3 base = game.bases ? game.bases->position() : hero;
    // Choosers in order of priority. The hero shoots by himself at whatever comes within 5 while
    // he goes about his business, so only a hurt hero stops to fight off (and back away from)
    // the zombies at him. Later habits slot in here: the upgrade and weapon shops, the reward pads.
    std::optional<Goal> next;
    const PlayerController* player = PlayerController::instance.get();
    const bool hurt =
        player && static_cast<float>(player->health) < kHurt * static_cast<float>(PlayerController::fullHealth);
    if (hurt) next = Fight(hero, game, kSelfDefence);
    if (!next) next = Home(hero, base);
    if (!next) next = Pay(hero, base);
    if (!next) next = Hire(hero, game);
    if (!next) next = Gems(game);
    if (!next) next = Rescue(hero, base);
    if (!next) next = Coins(hero, base);
    if (!next) next = Fight(hero, game, kHunt);
    goal_ = next ? *next : Roam(base);
}

std::optional<Autopilot::Goal> Autopilot::Fight(glm::vec3 hero, const GamePlay& game, float range) const {
    float best = range;
    std::optional<Goal> found;
    for (const Ref<GameObject>& zombie : game.zombies) {
        const GameObject* z = zombie.get();
        if (!z || !z->activeInHierarchy()) continue;
        const Enemy* enemy = z->GetComponent<Enemy>();
        if (!enemy || enemy->dead) continue;
        const float d = FlatDistance(z->position(), hero);
        if (d < best) {
            best = d;
            found = Goal{Kind::Fight, z->position(), kKeepFrom, nullptr};
        }
    }
    return found;
}

// Far from the current base, walk back to it; once a new world opens this is the way into it,
// as the current base is then the new world's.
std::optional<Autopilot::Goal> Autopilot::Home(glm::vec3 hero, glm::vec3 base) const {
    if (FlatDistance(hero, base) <= kFarFromBase) return std::nullopt;
    return Goal{Kind::Home, base, 3.0f, nullptr};
}

std::optional<Autopilot::Goal> Autopilot::Pay(glm::vec3 hero, glm::vec3 base) const {
    if (Resting(Kind::Pay)) return std::nullopt;
    float best = std::numeric_limits<float>::max();
    std::optional<Goal> found;
    for (const Ref<ShopPlane>& entry : pads_) {
        const ShopPlane* pad = entry.get();
        if (!pad || !pad->isActiveAndEnabled() || pad->price <= 0) continue;
        const glm::vec3 at = pad->gameObject().position();
        if (FlatDistance(at, base) > kWorldReach) continue;
        const int balance = pad->isCrystal ? UIManager::gemAmount : UIManager::moneyAmount;
        if (balance < pad->price) continue;
        const float d = FlatDistance(at, hero);
        if (d < best) {
            best = d;
            found = Goal{Kind::Pay, at, 1.4f, nullptr};  // inside the pad's reach of 2
        }
    }
    return found;
}

std::optional<Autopilot::Goal> Autopilot::Hire(glm::vec3 hero, const GamePlay& game) {
    if (Resting(Kind::Hire)) return std::nullopt;
    bool following = false;
    for (const Ref<GameObject>& follower : game.savedHostages)
        following = following || (follower && follower->activeInHierarchy());
    if (!following) {
        hiringKind_ = -1;
        return std::nullopt;
    }
    // Miners first (their gems open the worlds), then builders for the walls, then soldiers.
    const std::array<const std::vector<Ref<GameObject>>*, 3> hired{&game.miners, &game.builders, &game.soldiers};
    const std::array<int, 3> limits{GamePlay::minerLimit, GamePlay::builderLimit, GamePlay::soldierLimit};
    const glm::vec3 base = game.bases ? game.bases->position() : hero;
    for (size_t kind = 0; kind < hired.size(); ++kind) {
        if (static_cast<int>(hired[kind]->size()) >= limits[kind] || frame_ < hiringRestUntil_[kind]) continue;
        for (const Ref<GameObject>& entry : hiringPads_[kind]) {
            const GameObject* pad = entry.get();
            if (!pad || !pad->activeInHierarchy() || FlatDistance(pad->position(), base) > kWorldReach) continue;
            const auto index = static_cast<int>(kind);
            const bool onPad = FlatDistance(pad->position(), hero) < 1.5f;
            if (hiringKind_ != index || !onPad) {
                hiringKind_ = index;
                hiredBefore_ = hired[kind]->size();
                hiringSince_ = frame_;
            } else if (hired[kind]->size() > hiredBefore_) {
                hiredBefore_ = hired[kind]->size();
                hiringSince_ = frame_;
            } else if (frame_ - hiringSince_ > kHiringPatience) {
                hiringRestUntil_[kind] = frame_ + kHiringRest;
                hiringKind_ = -1;
                continue;
            }
            return Goal{Kind::Hire, pad->position(), 1.0f, nullptr};
        }
    }
    hiringKind_ = -1;
    return std::nullopt;
}

std::optional<Autopilot::Goal> Autopilot::Gems(const GamePlay& game) const {
    if (Resting(Kind::Gems) || game.collectedCrystals <= 0 || !game.mineCollectPlace) return std::nullopt;
    return Goal{Kind::Gems, game.mineCollectPlace->position(), 1.5f, nullptr};  // the hand-over reaches 3
}

std::optional<Autopilot::Goal> Autopilot::Rescue(glm::vec3 hero, glm::vec3 base) const {
    if (Resting(Kind::Rescue)) return std::nullopt;
    float best = std::numeric_limits<float>::max();
    std::optional<Goal> found;
    for (const Ref<GameObject>& entry : hostages_) {
        const GameObject* object = entry.get();
        const Hostage* hostage = object ? object->GetComponent<Hostage>() : nullptr;
        if (!hostage || hostage->isRescued || !hostage->isActiveAndEnabled() || Ignored(object)) continue;
        const glm::vec3 at = hostage->gameObject().position();
        if (FlatDistance(at, base) > kWorldReach) continue;
        const float d = FlatDistance(at, hero);
        if (d < best) {
            best = d;
            found = Goal{Kind::Rescue, at, 1.2f, &hostage->gameObject()};  // it follows once he is within 2
        }
    }
    return found;
}

std::optional<Autopilot::Goal> Autopilot::Coins(glm::vec3 hero, glm::vec3 base) const {
    if (Resting(Kind::Coins)) return std::nullopt;
    // Dropped coins are roots of the scene; each flies to the hero once he is within 3.
    const Scene& scene = scene_->gameObject().scene();
    float best = std::numeric_limits<float>::max();
    std::optional<Goal> found;
    for (int i = 0; i < scene.rootCount(); ++i) {
        // Cheapest tests first: this runs over every root, several times a second.
        GameObject* root = scene.GetRoot(i);
        if (!root->name().starts_with('M') || !root->activeInHierarchy()) continue;  // money pickups begin with "M"
        const glm::vec3 at = root->localPosition();  // a root's local position is its world position
        const float d = FlatDistance(at, hero);
        if (d >= best || FlatDistance(at, base) > kWorldReach || root->destroyRequested()) continue;
        const MoneyScript* coin = root->GetComponent<MoneyScript>();
        if (!coin || !coin->canMove || Ignored(root)) continue;
        // The reach is measured in space: a coin left lying high up comes only from nearer by,
        // and one higher than the reach never does.
        const float rise = std::abs(at.y - hero.y);
        const auto reach = static_cast<float>(coin->MoneyDistance());
        if (rise >= reach - kCoinMargin) continue;
        const float flat = std::sqrt(reach * reach - rise * rise) - kCoinMargin;
        if (flat > kCoinMargin) {
            best = d;
            found = Goal{Kind::Coins, at, flat, root};
        }
    }
    return found;
}

Autopilot::Goal Autopilot::Roam(glm::vec3 base) {
    static constexpr std::array<glm::vec2, 4> kCorners{{{5, 5}, {5, -5}, {-5, -5}, {-5, 5}}};
    Goal roam{Kind::Roam,
              base + glm::vec3(kCorners[static_cast<size_t>(roamCorner_)].x, 0.0f,
                               kCorners[static_cast<size_t>(roamCorner_)].y),
              1.5f, nullptr};
    if (const PlayerController* player = PlayerController::instance.get();
        player && FlatDistance(player->gameObject().position(), roam.point) < roam.reach) {
        roamCorner_ = (roamCorner_ + 1) % static_cast<int>(kCorners.size());
    }
    return roam;
}

glm::vec2 Autopilot::Route(glm::vec2 hero, glm::vec2 goal, const GamePlay& game) {
    const GameObject* structures = game.buildingsParent.get();
    if (!structures || !game.bases) return goal;
    const glm::vec2 base = Flat(game.bases->position());
    // The walls stand on a square round the base; gate leaves (layer 9) are the way through.
    float half = 0.0f;
    bool walled = false;
    for (int i = 0; i < structures->childCount(); ++i) {
        const GameObject* piece = structures->GetChild(i);
        const glm::vec2 at = glm::abs(Flat(piece->position()) - base);
        half = std::max(half, std::max(at.x, at.y));
        walled = walled || (piece->activeSelf() && piece->layer() != Layers::kGate);
    }
    const auto inside = [&](glm::vec2 p) {
        const glm::vec2 at = glm::abs(p - base);
        return std::max(at.x, at.y) < half - kWallMargin;
    };
    if (!walled || inside(hero) == inside(goal)) return goal;

    const GameObject* gate = nullptr;
    float best = std::numeric_limits<float>::max();
    for (int i = 0; i < structures->childCount(); ++i) {
        const GameObject* piece = structures->GetChild(i);
        if (piece->layer() != Layers::kGate) continue;
        const float via = glm::distance(hero, Flat(piece->position())) + glm::distance(Flat(piece->position()), goal);
        if (via < best) {
            best = via;
            gate = piece;
        }
    }
    if (!gate) return goal;
    const glm::vec2 at = Flat(gate->position());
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

std::optional<glm::vec2> Autopilot::Steering(glm::vec3 hero, const GamePlay& game) {
    if (goal_.kind == Kind::Wait) return std::nullopt;
    const glm::vec2 way = Route(Flat(hero), Flat(goal_.point), game);
    if (way != Flat(goal_.point)) return glm::normalize(way - Flat(hero));
    const glm::vec2 to = Flat(goal_.point) - Flat(hero);
    const float d = glm::length(to);
    if (d < 1e-3f) return std::nullopt;
    const glm::vec2 toward = to / d;
    if (goal_.kind == Kind::Fight) {
        // Close in to shooting range, stand and shoot there, back off from a zombie at the hero.
        if (d > goal_.reach) return toward;
        if (d < kTooClose) return -toward;
        return std::nullopt;
    }
    if (d <= goal_.reach) return std::nullopt;
    return toward;
}

void Autopilot::WatchProgress(glm::vec3 hero) {
    const float d = FlatDistance(hero, goal_.point);
    const bool arrived = d <= goal_.reach;
    // Fights move with the zombie, roaming and the way home always go on; paying, hiring and
    // collecting gems take their time once there.
    const bool watched = goal_.kind != Kind::Fight && goal_.kind != Kind::Roam && goal_.kind != Kind::Home &&
                         goal_.kind != Kind::Wait && (!arrived || goal_.object);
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
        const bool stuck = FlatDistance(hero, checkPosition_) < kStuckDistance;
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
