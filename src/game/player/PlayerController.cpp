#include "game/player/PlayerController.h"

#include <spdlog/spdlog.h>
#include <algorithm>
#include <string>

#include "frame/OVManager.h"
#include "frame/ads/AdsManager.h"
#include "game/enemies/EnemyController.h"
#include "game/player/Bullet.h"
#include "game/player/SoundManager.h"
#include "game/player/UpgradeWeapons.h"
#include "game/ui/Arrow.h"
#include "game/ui/PopUpScript.h"
#include "game/ui/TutorialStep.h"
#include "game/ui/UIManager.h"
#include "game/units/Builder.h"
#include "game/units/Hostage.h"
#include "game/units/Mine.h"
#include "game/units/MineController.h"
#include "game/units/Miner.h"
#include "game/units/Warrior.h"
#include "game/world/ChildPaths.h"
#include "game/world/GamePlay.h"
#include "game/world/MoneyReward.h"
#include "game/world/Steering.h"
#include "game/world/StoredKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/Prefs.h"
#include "platform/random/Random.h"
#include "platform/render/Camera.h"
#include "platform/sdk/Haptics.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

constexpr float kLoadingSeconds = 3.0f;
constexpr float kTurnRate = 10.0f;
constexpr float kKnobRate = 10.0f;
constexpr float kJoystickRadiusPixels = 180.0f;
constexpr float kJoystickReferenceHeight = 2960.0f;
constexpr int kShieldOfferHealth = 50;
constexpr int kShieldOffer = 1;
constexpr float kRevivalSeconds = 4.0f;
constexpr float kHiringInterval = 0.3f;
constexpr float kRewardFillSeconds = 1.5f;
constexpr int kHiringVoice = 13;
// The tutorial cards that open at the first hires.
constexpr int kSoldierCard = 0;
constexpr int kBuilderCard = 1;
constexpr int kMinerCard = 2;

/// Turns `body` part of the way toward `yawDegrees`: a normalised linear blend of the rotations.
void TurnToward(Rigidbody& body, float yawDegrees, float fraction) {
    body.SetRotation(Nlerp(body.rotation(), YawRotation(yawDegrees), fraction));
}

void SetBoolIfChanged(Animator& animator, std::string_view name, bool value) {
    if (animator.GetBool(name) != value) animator.SetBool(name, value);
}

RectTransform* RectOf(const Ref<GameObject>& object) {
    return object ? object->GetComponent<RectTransform>() : nullptr;
}

/// The progress image of a reward pad: the image on its ring.
Image* FillImage(const GameObject& pad) {
    GameObject* ring = ChildPaths::kPadRing.From(pad);
    return ring ? ring->GetComponent<Image>() : nullptr;
}

bool IsRewardPad(const GameObject& pad) { return pad.CompareTag("Reward") || pad.CompareTag("MineExplosion"); }

void OpenTutorialCard(int index) {
    if (PopUpScript::instance) PopUpScript::instance->ActivateToturials(index);
}

}  // namespace

void PlayerController::Awake() {
    if (!instance) instance = this;
    startGame = false;
    hasMagnet_ = false;
    hasShield_ = false;
    Time::SetTimeScale(0.0f);
    GameObject* model = ChildPaths::kHeroModel.From(gameObject());
    handAnim = model ? model->GetComponent<Animator>() : nullptr;
}

void PlayerController::Start() {
    Application::SetTargetFrameRate(60);
    Input::SetMultiTouchEnabled(false);
    rb = GetComponent<Rigidbody>();
    GetUpgrades(0);
    GetPrices();
    SetButtons();
    GamePlay* game = GamePlay::instance.get();
    if (game && game->bases) {
        if (rb) {
            rb->SetPosition(game->bases->position());
        } else {
            gameObject().SetPosition(game->bases->position());
        }
    }
    healthBar = game && game->healthBarParent ? game->healthBarParent->GetChild(0) : nullptr;
    blows.Attach(*this, ChildPaths::kHeroBody.From(gameObject()), GamePlay::kHeroColour, healthBar.get(),
                 [this] { return !dead; });
    dead = false;
    aspectRatio = static_cast<float>(Screen::height()) * kJoystickRadiusPixels / kJoystickReferenceHeight;
    animBools = {"Forward", "Back", "Left", "Right"};
    distanceToShot = 5.0f;
    hpRegen = 1;
    health = fullHealth;
    blows.Rise();
}

void PlayerController::Update() {
    if (Time::realtimeSinceStartup() > kLoadingSeconds && !startGame) {
        if (loadingPanel) loadingPanel->SetActive(false);
        startGame = true;
        Time::SetTimeScale(1.0f);
    }
    if (!UIManager::panelActive) {
        SetJoystick();
        if (!dead) Attack();
    } else if (joystickParent && joystickParent->activeSelf()) {
        joystickParent->SetActive(false);
    }
}

void PlayerController::FixedUpdate() {
    if (rb) rb->SetVelocity(glm::vec3(0.0f));
    if (dead) return;
    blows.FollowOwner();
    LookTarget();
    PlayerMove();
    AttackAndMove();
}

bool PlayerController::IsSteering() const { return Input::GetMouseButton(0) && look != glm::vec3(0.0f); }

void PlayerController::SetJoystick() {
    const glm::vec3 pointer = Input::mousePosition();
    RectTransform* base = RectOf(joystickParent);
    RectTransform* knob = RectOf(joystick);
    if (Input::GetMouseButtonDown(0)) {
        oldMousePosition = pointer;
        if (joystickParent) joystickParent->SetActive(true);
        if (base) base->SetScreenPosition(glm::vec2(oldMousePosition));
        if (knob) knob->SetScreenPosition(glm::vec2(pointer));
    } else if (Input::GetMouseButtonUp(0)) {
        if (joystickParent) joystickParent->SetActive(false);
    }

    const float d = glm::distance(glm::vec2(pointer), glm::vec2(oldMousePosition));
    const float k = std::clamp(Time::deltaTime() * kKnobRate, 0.0f, 1.0f);
    if (knob && base) {
        const glm::vec2 p = knob->screenPosition();
        // Outside the rim the knob rests on it, in the direction of the previous frame's `look`.
        const glm::vec2 goal =
            d < aspectRatio ? glm::vec2(pointer) : base->screenPosition() + glm::vec2(look) * aspectRatio;
        knob->SetScreenPosition(p + (goal - p) * k);
    }

    if (handAnim) SetBoolIfChanged(*handAnim, "Stop", !IsSteering());
    look = Direction(pointer - oldMousePosition);
}

void PlayerController::PlayerMove() {
    if (UIManager::panelActive) return;
    if (!IsSteering()) {
        isMoving = false;
        return;
    }
    isMoving = true;
    if (target) return;  // walking while shooting is `AttackAndMove`'s
    if (handAnim) SetAnimationBools(*handAnim, 0);
    if (!rb) return;
    const float step = Time::deltaTime();
    const glm::vec3 m = Direction({look.x, 0.0f, look.y});
    rb->SetPosition(rb->position() + m * step * speed);
    TurnToward(*rb, YawOf({look.x, 0.0f, look.y}), step * kTurnRate);
}

void PlayerController::SetAnimationBools(Animator& animator, int index) {
    for (int i = 0; i < static_cast<int>(animBools.size()); ++i) {
        SetBoolIfChanged(animator, animBools[static_cast<size_t>(i)], i == index);
    }
}

void PlayerController::LookTarget() {
    GamePlay* game = GamePlay::instance.get();
    if (!game) return;
    const glm::vec3 hero = gameObject().position();
    float best = 100.0f;
    for (const Ref<GameObject>& zombie : game->zombies) {
        const GameObject* z = zombie.get();
        if (!z) continue;
        const float d = glm::distance(z->position(), hero);
        if (d < best) {
            // The nearest zombie decides, even when it cannot be taken (inactive, or out of range).
            best = d;
            if (d < distanceToShot && z->activeInHierarchy()) target = zombie;
        }
    }
    if (best > distanceToShot + 1.0f && target) target = nullptr;
}

void PlayerController::Attack() {
    bool shooting = false;
    if (target) {
        if (!IsSteering() && rb) {
            const glm::vec3 to = target->position() - gameObject().position();
            TurnToward(*rb, YawOf(to), Time::deltaTime() * kTurnRate);
        }
        shooting = true;
    }
    if (handAnim) SetBoolIfChanged(*handAnim, "Shot", shooting);
}

void PlayerController::AttackAndMove() {
    if (UIManager::panelActive || !target || !IsSteering() || !rb) return;
    const glm::vec3 v = target->position() - gameObject().position();
    const float step = Time::deltaTime();
    const glm::vec3 m = Direction({look.x, 0.0f, look.y});
    rb->SetPosition(rb->position() + m * step * speed);
    TurnToward(*rb, YawOf(v), step * kTurnRate);

    // The legs step along whichever of forward, back, left or right lies nearest the target.
    const glm::vec3 toTarget = Direction(v);
    const glm::vec3 candidates[] = {m, -m, {m.z, 0.0f, -m.x}, {-m.z, 0.0f, m.x}};
    float best = 2.0f;
    int index = 0;
    for (int i = 0; i < 4; ++i) {
        const float d = glm::distance(candidates[i], toTarget);
        if (d < best) {
            best = d;
            index = i;
        }
    }
    if (handAnim) SetAnimationBools(*handAnim, index);

    if (StoredTutorialStep() == TutorialStep::kMinerHired) Arrow::Disable();
}

GameObject* PlayerController::NextBullet() {
    if (!bulletParent || bulletParent->childCount() == 0) return nullptr;
    GameObject* bullet = bulletParent->GetChild(0);
    bullet->SetActive(true);
    return bullet;
}

void PlayerController::Launch(GameObject& bullet, glm::vec3 spreadDegrees) {
    bulletParent->SetLocalEulerAngles(spreadDegrees);
    if (bulletPosition) bullet.SetPosition(bulletPosition->position());
    // Detached, it keeps the holder's turned rotation and flies along its own forward axis.
    bullet.SetParent(nullptr, true);
    if (auto* shot = bullet.GetComponent<Bullet>()) shot->SetDamage(damage);
    if (GameObject* trail = bullet.GetChild(0)) {
        if (auto* particles = trail->GetComponent<ParticleSystem>()) particles->Play();
    }
}

void PlayerController::MoveBullet(float angle) {
    GameObject* bullet = NextBullet();
    if (!bullet) return;
    const float r1 = Random::Range(-angle, angle);
    const float r2 = Random::Range(-angle, angle);
    Launch(*bullet, {r1, r2, 0.0f});
    if (SoundManager::instance) SoundManager::instance->SetVoice(UpgradeWeapons::weaponIndex);
    if (bulletSpawnParticle && bulletPosition) {
        bulletSpawnParticle->gameObject().SetPosition(bulletPosition->position());
        bulletSpawnParticle->Play();
    }
}

void PlayerController::MoveBazookaBullet() {
    if (GameObject* bullet = NextBullet()) Launch(*bullet, glm::vec3(0.0f));
}

void PlayerController::ReceiveDamage(int damageTaken) {
    const int before = health;
    const Blows::Outcome blow = blows.Take(health, fullHealth, hasShield_ ? 0 : damageTaken);
    if (blow == Blows::Outcome::Missed) return;
    Haptics::LightImpact();
    // Low on health, the hero is offered a shield (unless he has one).
    if (!hasShield_ && before <= kShieldOfferHealth && PopUpScript::instance) {
        PopUpScript::instance->ActivateRewards(kShieldOffer);
    }
    if (blow == Blows::Outcome::Felled) Die();
}

void PlayerController::Heal() {
    if (health == fullHealth) return;
    health = std::min(health + hpRegen, fullHealth);
    blows.ShowHealth(fullHealth, health);
}

void PlayerController::Die() {
    blows.Fall();
    if (handAnim) {
        handAnim->SetBool("Stop", true);
        handAnim->SetBool("Die", true);
        handAnim->SetTrigger("Dead");
    }
    if (rb) rb->SetKinematic(true);
    if (auto* capsule = GetComponent<CapsuleCollider>()) capsule->SetEnabled(false);
    dead = true;
    StartSequence(Reincarnate());

    GamePlay* game = GamePlay::instance.get();
    if (!game) return;
    // Every follower becomes an unrescued hostage again where it stands.
    for (const Ref<GameObject>& follower : game->savedHostages) {
        GameObject* hostage = follower.get();
        if (!hostage) continue;
        GameObject* model = ChildPaths::kUnitModel.From(*hostage);
        if (auto* animator = model ? model->GetComponent<Animator>() : nullptr) {
            animator->SetBool("Idle", false);
            animator->SetBool("Walk", false);
        }
        Hostage* old = hostage->GetComponent<Hostage>();
        hostage->AddComponent<Hostage>();
        if (old) Destroy(old);
    }
    game->savedHostages.clear();
}

Sequence PlayerController::Reincarnate() {
    co_await Wait(kRevivalSeconds);
    if (handAnim) {
        handAnim->SetBool("Die", false);
        handAnim->SetTrigger(std::to_string(UpgradeWeapons::weaponIndex + 1));
    }
    health = fullHealth;
    dead = false;
    if (rb) rb->SetKinematic(false);
    const GamePlay* game = GamePlay::instance.get();
    if (game && game->bases) {
        const glm::vec3 base = game->bases->position();
        gameObject().SetPosition(base);
        if (rb) rb->SetPosition(base);
    }
    blows.Rise();
    if (auto* capsule = GetComponent<CapsuleCollider>()) capsule->SetEnabled(true);
}

Ref<Text> PlayerController::SetText(Ref<Text> label, int count, int limit) {
    if (label) label->text = std::to_string(count) + "/" + std::to_string(limit);
    return label;
}

void PlayerController::GetUpgrades(int upgradeIndex) {
    income = Prefs::GetInt(StoredKeys::kIncome, 2);
    speed = Prefs::GetFloat(StoredKeys::kSpeed, 4.0f);
    fullHealth = Prefs::GetInt(StoredKeys::kHealth, 200);
    if (upgradeIndex == 2) health += 20;
}

void PlayerController::GetPrices() {
    incomePrice = Prefs::GetInt(StoredKeys::kIncomePrice, 20);
    speedPrice = Prefs::GetInt(StoredKeys::kSpeedPrice, 10);
    healthPrice = Prefs::GetInt(StoredKeys::kHealthPrice, 10);
    const int prices[] = {incomePrice, speedPrice, healthPrice};
    const int levels[] = {Prefs::GetInt(StoredKeys::kIncomeLevel, 1), Prefs::GetInt(StoredKeys::kSpeedLevel, 1),
                          Prefs::GetInt(StoredKeys::kHealthLevel, 1)};
    for (size_t i = 0; i < 3 && i < playerUpgradeButtons.size(); ++i) {
        Button* button = playerUpgradeButtons[i].get();
        if (!button) continue;
        GameObject* priceLabel = button->gameObject().GetChild(0);
        GameObject* levelLabel = button->gameObject().GetChild(2);
        if (Text* text = priceLabel ? priceLabel->GetComponent<Text>() : nullptr)
            text->text = std::to_string(prices[i]);
        if (Text* text = levelLabel ? levelLabel->GetComponent<Text>() : nullptr) {
            text->text = "LVL" + std::to_string(levels[i]);
        }
    }
}

void PlayerController::OnTriggerEnter(Collider& other) {
    GameObject& pad = other.gameObject();
    // The shop panels are not written yet: UIManager has no ClickUpgrade / ClickWeaponUpgrade to call.
    if (pad.CompareTag("PlayerUpgrade") || pad.CompareTag("WeaponUpgrade")) return;
    if (pad.CompareTag("Reward")) {
        StartRewardFill(pad, false);
    } else if (pad.CompareTag("MineExplosion") && !MineController::isMineActive) {
        StartRewardFill(pad, true);
    }
}

void PlayerController::OnTriggerExit(Collider& other) {
    GameObject& pad = other.gameObject();
    if (!IsRewardPad(pad)) return;
    // Stepping off cancels the offer; the next visit fills from the start.
    fillTween.Kill(false);
    if (Image* fill = FillImage(pad)) fill->SetFillAmount(0.0f);
}

void PlayerController::StartRewardFill(GameObject& pad, bool decoyMine) {
    Image* fill = FillImage(pad);
    if (!fill) {
        spdlog::warn("reward pad '{}' has no progress image", pad.name());
        return;
    }
    const Ref<GameObject> padRef = &pad;
    const Ref<Image> image = fill;
    fillTween = Tween::Fill(*fill, 1.0f, kRewardFillSeconds).OnComplete([padRef, image, decoyMine] {
        const auto granted = [padRef, image, decoyMine](bool ok) {
            GameObject* parent = padRef ? padRef->parent() : nullptr;
            GameObject* owner = parent ? parent->parent() : nullptr;
            if (ok && owner) {
                if (!decoyMine) {
                    if (auto* pile = owner->GetComponent<MoneyReward>()) pile->ClaimReward();
                } else if (auto* mine = owner->GetComponent<Mine>()) {
                    mine->SetMine();
                }
            }
            if (image) image->SetFillAmount(0.0f);
        };
        Orvane::Playkit::OVManager* frame = Orvane::Playkit::OVManager::instance.get();
        Orvane::Playkit::AdsManager* ads = frame ? frame->adsManager.get() : nullptr;
        if (!ads) {
            spdlog::warn("no ad service: the reward pad gives nothing");
            granted(false);
            return;
        }
        ads->ShowRewarded(granted);
    });
}

void PlayerController::OnTriggerStay(Collider& other) {
    GameObject& pad = other.gameObject();
    const int tutorial = StoredTutorialStep();
    if (pad.CompareTag("Mine")) {
        if (tutorial < TutorialStep::kSecondHostageFollows || tutorial == TutorialStep::kWorldHostageFollows ||
            !HiringPaced())
            return;
        SetMiner(pad);
        if (tutorial == TutorialStep::kSecondHostageFollows) {
            OpenTutorialCard(kMinerCard);
            if (EnemyController::instance) EnemyController::instance->CallZombies();
            Arrow::SetTutorialInt(TutorialStep::kMinerHired);
        }
    } else if (pad.CompareTag("Builder")) {
        if (tutorial == TutorialStep::kBuilderHired ||
            (tutorial == TutorialStep::kSecondHostageFollows && Arrow::isVisible) ||
            tutorial == TutorialStep::kWorldHostageFollows || !HiringPaced())
            return;
        SetBuilder(pad);
        if (tutorial == TutorialStep::kHostageFollows) {
            OpenTutorialCard(kBuilderCard);
            Arrow::SetTutorialInt(TutorialStep::kBuilderHired);
        }
    } else if (pad.CompareTag("Warrior")) {
        if (!HiringPaced()) return;
        SetSoldier(pad);
        if (tutorial == TutorialStep::kWorldHostageFollows) {
            OpenTutorialCard(kSoldierCard);
            Arrow::SetTutorialInt(TutorialStep::kSoldierHired);
        }
    }
}

bool PlayerController::HiringPaced() {
    // One pace for every hiring pad, kept when the hero steps off.
    stayInterval += Time::deltaTime();
    if (stayInterval <= kHiringInterval) return false;
    stayInterval = 0.0f;
    return true;
}

void PlayerController::SetMiner(GameObject& /*pad*/) {
    GamePlay* game = GamePlay::instance.get();
    if (!game) return;
    GameObject* follower = TakeFollower(game->miners, GamePlay::minerLimit);
    if (!follower) return;
    follower->AddComponent<Miner>();  // it joins `miners` as it wakes
    FinishHire(GamePlay::minerText, game->miners.size(), GamePlay::minerLimit);
}

void PlayerController::SetBuilder(GameObject& /*pad*/) {
    GamePlay* game = GamePlay::instance.get();
    if (!game) return;
    GameObject* follower = TakeFollower(game->builders, GamePlay::builderLimit);
    if (!follower) return;
    follower->AddComponent<Builder>();
    FinishHire(GamePlay::builderText, game->builders.size(), GamePlay::builderLimit);
}

void PlayerController::SetSoldier(GameObject& /*pad*/) {
    GamePlay* game = GamePlay::instance.get();
    if (!game) return;
    GameObject* follower = TakeFollower(game->soldiers, GamePlay::soldierLimit);
    if (!follower) return;
    follower->AddComponent<Warrior>();
    FinishHire(GamePlay::soldierText, game->soldiers.size(), GamePlay::soldierLimit);
}

GameObject* PlayerController::TakeFollower(const std::vector<Ref<GameObject>>& units, int limit) {
    GamePlay* game = GamePlay::instance.get();
    if (!game || game->savedHostages.empty()) return nullptr;
    if (static_cast<int>(units.size()) >= limit) return nullptr;
    GameObject* follower = game->savedHostages.front().get();
    game->savedHostages.erase(game->savedHostages.begin());
    if (!follower) return nullptr;
    if (auto* hostage = follower->GetComponent<Hostage>()) {
        // Switched off now, so that it takes no further follow step before it goes at the frame's end.
        hostage->SetEnabled(false);
        Destroy(hostage);
    }
    return follower;
}

void PlayerController::FinishHire(const Ref<Text>& label, size_t count, int limit) {
    SetText(label, static_cast<int>(count), limit);
    GamePlay* game = GamePlay::instance.get();
    GameObject* leader = &gameObject();
    for (const Ref<GameObject>& follower : game->savedHostages) {
        if (!follower) continue;
        if (auto* hostage = follower->GetComponent<Hostage>()) hostage->playerToFollow = leader;
        leader = follower.get();
    }
    if (SoundManager::instance) SoundManager::instance->SetVoice(kHiringVoice);
}

// Stand-in: the upgrade buttons get their actions once buying upgrades is written.
void PlayerController::SetButtons() {}
