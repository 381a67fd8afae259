#include "game/units/Miner.h"

#include <spdlog/spdlog.h>
#include <algorithm>
#include <initializer_list>

#include "game/player/PlayerController.h"
#include "game/shared/ChildPaths.h"
#include "game/shared/Steering.h"
#include "game/shared/StoredKeys.h"
#include "game/ui/GameTexts.h"
#include "game/ui/Notices.h"
#include "game/units/Hostage.h"
#include "game/units/HostageController.h"
#include "game/world/GamePlay.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/tween/Tween.h"

namespace {

constexpr float kDigSeconds = 2.0f;
constexpr float kTurnSeconds = 0.4f;
constexpr float kDeathSeconds = 4.0f;
constexpr float kHostageRespawnSeconds = 5.0f;
constexpr float kCollectPlaceGap = 1.2f;

void Show(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetBools(Animator* animator, std::initializer_list<const char*> names, bool value) {
    if (!animator) return;
    for (const char* name : names) animator->SetBool(name, value);
}

}  // namespace

void Miner::Awake() {
    const int world = StoredWorld();
    health = fullHealth = 200 + 50 * world;
    isAlive = true;
    isWorking = true;
    speed = 2.0f * (1.0f + 0.2f * static_cast<float>(world));

    GamePlay* game = GamePlay::instance.get();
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
    currentMine = game->mines[i % game->mines.size()];
    return static_cast<bool>(currentMine);
}

void Miner::GoMining() {
    GamePlay* game = GamePlay::instance.get();
    const bool mineFound = PickMine();
    Show(gem, false);
    if (!game || !mineFound || !game->orderedGemsParent || !game->mineCollectPlace ||
        game->plannedGems >= game->orderedGemsParent->childCount()) {
        isWorking = false;  // no room on the stack: wait here until the hero takes a gem
        return;
    }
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
    const float duration = (glm::distance(from, minePosition) - 0.2f) / speed;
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
    if (GamePlay* game = GamePlay::instance.get(); game && gem) game->SetGem(*gem);
    GoMining();
}

void Miner::ReceiveDamage(int damage) {
    if (blows.Take(health, fullHealth, damage) != Blows::Outcome::Felled) return;
    Notices::NoteOver(GameTexts::Say("A MINER FELL"), gameObject().position(), Notices::kLoss);
    Die();
}

void Miner::Die() {
    // Dying twice would free its stack place twice.
    if (!isAlive) return;
    blows.Fall();
    isAlive = false;
    if (GamePlay* game = GamePlay::instance.get()) {
        if (isWorking) --game->plannedGems;
        auto& miners = game->miners;
        miners.erase(std::remove(miners.begin(), miners.end(), &gameObject()), miners.end());
        PlayerController::SetText(GamePlay::minerText, static_cast<int>(miners.size()), GamePlay::minerLimit);
    }
    if (anim) anim->SetBool("Die", true);
    // The trip ends here: no completion runs, so the gem is never handed over.
    Tween::Kill(gameObject());
    StartSequence(End());
}

Sequence Miner::End() {
    co_await Wait(kDeathSeconds);
    SetBools(anim.get(), {"Miner", "Walk", "Work", "Die", "Carry", "Idle"}, false);
    gameObject().AddComponent<Hostage>();
    Show(gem, false);
    Show(pickaxe, false);
    Show(helmet, false);
    if (HostageController::hostageController)
        HostageController::hostageController->SetTimeToSpawn(kHostageRespawnSeconds);
    gameObject().SetActive(false);
    Destroy(this);
}
