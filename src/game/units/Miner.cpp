/*
 * Drives a miner round a loop of tweens and timers. GoMining reserves a place on the gem stack and
 * walks to the mine; OnMineReached starts the dig and the delayed walk back; OnCollectPlaceReached
 * hands over the gem and calls GoMining again. The loop ends when no place is free, with isWorking
 * false, until GoMining is called anew. The shared plannedGems count keeps the miners from setting
 * out for more gems than the stack holds, so a reservation must be given back if its trip is cut
 * short.
 */
#include "game/units/Miner.h"

#include <spdlog/spdlog.h>
#include <algorithm>

#include "game/shared/ChildPaths.h"
#include "game/shared/Steering.h"
#include "game/shared/StoredKeys.h"
#include "game/shared/Tuning.h"
#include "game/world/GamePlay.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/tween/Tween.h"

namespace {

constexpr float kDigSeconds = 2.0f;
constexpr float kTurnSeconds = 0.4f;
constexpr float kCollectPlaceGap = 1.2f;

}  // namespace

void Miner::Awake() {
    const int world = StoredWorld();
    health = fullHealth = Tuning::WorkerHealth(world);
    isAlive = true;
    isWorking = true;
    speed = Tuning::UnitSpeed(world);

    GamePlay* game = GamePlay::instance.get();
    // Joins the roster before PickMine, which finds the mine by this miner's position in it.
    if (game) game->miners.push_back(&gameObject());
    if (auto* capsule = GetComponent<CapsuleCollider>()) capsule->SetEnabled(true);
    PickMine();

    GameObject* model = ChildPaths::kUnitModel.From(gameObject());
    anim = model ? model->GetComponent<Animator>() : nullptr;
    if (anim) {
        anim->SetBool("Miner", true);
        anim->SetBool("Idle", false);
    }
    healthBar = GamePlay::UnitHealthBar(gameObject());
    helmet = ChildPaths::kMinerHelmet.From(gameObject());
    pickaxe = ChildPaths::kPickaxe.From(gameObject());
    gem = ChildPaths::kGem.From(gameObject());
    blows.Attach(*this, ChildPaths::kUnitBody.From(gameObject()), GamePlay::kUnitColour, healthBar.get(),
                 [this] { return isAlive; });

    GoMining();
    Show(pickaxe, false);
    Show(helmet, true);
    blows.Rise();
}

void Miner::Update() { blows.FollowOwner(); }

bool Miner::PickMine() {
    const GamePlay* game = GamePlay::instance.get();
    if (!game) return false;
    const auto& miners = game->miners;
    const auto self = std::find(miners.begin(), miners.end(), &gameObject());
    if (game->mines.empty() || self == miners.end()) {
        spdlog::error("miner '{}' finds no gem mine in this world", gameObject().name());
        currentMine = nullptr;
        return false;
    }
    const auto i = static_cast<size_t>(self - miners.begin());
    // Miners are dealt round the mines in turn: with 3 mines, roster index 4 gets mine 1. If a
    // miner ahead of it falls, the index becomes 3 and the next trip goes to mine 0.
    currentMine = game->mines[i % game->mines.size()];
    return static_cast<bool>(currentMine);
}

void Miner::GoMining() {
    GamePlay* game = GamePlay::instance.get();
    // Picked anew for each trip, since the roster shifts when a miner falls.
    const bool mineFound = PickMine();
    Show(gem, false);
    if (!game || !mineFound || !game->orderedGemsParent || !game->mineCollectPlace ||
        game->plannedGems >= game->orderedGemsParent->childCount()) {
        isWorking = false;  // no room on the stack: wait here until the hero takes a gem
        return;
    }
    // Reserved before the walk, not on delivery: with 10 places and 9 planned, this miner makes it
    // 10 and the next one to ask stays put.
    ++game->plannedGems;
    isWorking = true;
    if (anim) {
        anim->SetBool("Carry", false);
        anim->SetBool("Walk", true);
    }
    GameObject& self = gameObject();
    const glm::vec3 minePosition = currentMine->position();
    Tween::LookAt(self, minePosition, kTurnSeconds);
    const glm::vec3 from = self.position();
    // A mine 10.2 units away at speed 2 takes 5 s.
    const float duration = (glm::distance(from, minePosition) - 0.2f) / speed;
    // The callback holds a Ref and tests it, because the component may be gone by the time the
    // tween ends.
    Ref<Miner> miner = this;
    Tween::Move(self, minePosition + Direction(from - minePosition), duration).OnComplete([miner] {
        if (miner) miner->OnMineReached();
    });
}

void Miner::OnMineReached() {
    if (anim) {
        anim->SetBool("Walk", false);
        anim->SetBool("Work", true);
    }
    Show(pickaxe, true);
    // This timer and the tween's delay below are both kDigSeconds and start together, so the miner
    // turns and shows the gem just as it sets off. Change them together.
    StartSequence(SetCarryAnim(kDigSeconds));

    const GamePlay* game = GamePlay::instance.get();
    if (!game || !game->mineCollectPlace) return;
    GameObject& self = gameObject();
    const glm::vec3 collect = game->mineCollectPlace->position();
    const glm::vec3 from = self.position();
    const float duration = (glm::distance(from, collect) - 0.2f) / speed;
    Ref<Miner> miner = this;
    Tween::Move(self, collect + kCollectPlaceGap * Direction(from - collect), duration)
        .SetDelay(kDigSeconds)
        .OnComplete([miner] {
            if (miner) miner->OnCollectPlaceReached();
        });
}

Sequence Miner::SetCarryAnim(float t) {
    co_await Wait(t);
    // The fall stops the tweens but not this wait, so a miner felled while digging must be turned
    // away here or it would take up the gem.
    if (!isAlive) co_return;
    if (const GamePlay* game = GamePlay::instance.get(); game && game->mineCollectPlace) {
        Tween::LookAt(gameObject(), game->mineCollectPlace->position(), kTurnSeconds);
    }
    if (anim) {
        anim->SetBool("Work", false);
        anim->SetBool("Carry", true);
    }
    Show(pickaxe, false);
    Show(gem, true);
}

void Miner::OnCollectPlaceReached() {
    // Handed over before GoMining, which hides the gem in the hand.
    if (GamePlay* game = GamePlay::instance.get(); game && gem) game->SetGem(*gem);
    GoMining();
}

const HiredUnit::Role& Miner::role() const {
    // Holds pointers rather than values, so Die reads the current roster, counter and limit
    // through this one shared object.
    static const Role kMiner{"Miner", "A MINER FELL", &GamePlay::miners, &GamePlay::minerText, &GamePlay::minerLimit};
    return kMiner;
}

void Miner::OnFall() {
    // isWorking tells whether a place is held; a miner waiting for room has none to give back, and
    // lowering the count for it would let one gem too many be planned.
    if (GamePlay* game = GamePlay::instance.get(); game && isWorking) --game->plannedGems;
    Tween::Kill(gameObject());
}

void Miner::PutAwayGear() {
    Show(gem, false);
    Show(pickaxe, false);
}
