#pragma once

#include <array>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "game/shared/Blows.h"
#include "platform/anim/Animator.h"
#include "platform/core/Behaviour.h"
#include "platform/core/PauseHold.h"
#include "platform/core/StaticReset.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/TweenHandle.h"

class Button;
class Collider;
class GameObject;
class Text;

/// The hero: the floating joystick and walking, the automatic aim and fire at the nearest zombie,
/// health, death and revival at the base, the workforce labels and the stored hero upgrades.
/// The source is split by duty: PlayerController.cpp (life cycle and frame hooks), and
/// PlayerController{Movement, Combat, Health, Hiring, RewardPads, Upgrades, Boosts, Tutorial}.cpp.
class PlayerController : public Behaviour {
public:
    /// How long the hero stands on a reward pad while its ring fills, before its ad plays.
    static constexpr float kRewardFillSeconds = 1.5f;

    glm::vec3 oldMousePosition{0.0f};
    glm::vec3 look{0.0f};
    Ref<Rigidbody> rb;
    int health = 0;
    float distanceToShot = 0.0f;
    Ref<Animator> handAnim;
    std::array<std::string, 4> animBools;
    Ref<GameObject> target;
    Ref<GameObject> bulletParent;  // (scene)
    inline static int damage = 0;
    inline static int fullHealth = 0;
    inline static float speed = 0.0f;
    inline static int income = 0;
    int healthPrice = 0;
    int speedPrice = 0;
    int incomePrice = 0;
    std::vector<Ref<Button>> playerUpgradeButtons;  // (scene) 0-2 buy, 3-5 free
    inline static Ref<PlayerController> instance;
    /// What one step of each upgrade (income, speed, health) gives, as the shop and its note say it.
    static constexpr const char* kUpgradeEffects[3] = {"+1 coin per kill", "+0.2 speed", "+20 health"};
    inline static bool isMoving = false;
    bool dead = false;
    float stayInterval = 0.0f;
    Ref<GameObject> joystickParent;  // (scene) screen-space base of the joystick
    Ref<GameObject> joystick;        // (scene) screen-space knob
    Ref<GameObject> bulletPosition;
    float aspectRatio = 0.0f;
    Ref<GameObject> healthBar;
    int hpRegen = 0;
    bool startGame = false;
    Ref<GameObject> loadingPanel;  // (scene)

    /// Boost flags, each on for 30 s of game time after its start.
    bool hasMagnet() const { return hasMagnet_; }
    bool hasShield() const { return hasShield_; }
    bool hasFreeze() const { return hasFreeze_; }

    Ref<ParticleSystem> bulletSpawnParticle;  // (scene)
    Ref<GameObject> magnet;                   // (scene)
    Ref<GameObject> shield;                   // (scene)
    TweenHandle fillTween;

    inline static StaticReset resetStatics{[] {
        damage = 0;
        fullHealth = 0;
        speed = 0.0f;
        income = 0;
        instance = nullptr;
        isMoving = false;
    }};

    /// Fires the next bullet of the hero's pool from the muzzle, turned by up to `angle` degrees
    /// up/down and left/right, with the weapon's sound and the muzzle flash. Empty pool: nothing.
    void MoveBullet(float angle);
    /// As `MoveBullet`, straight ahead and without sound or flash.
    void MoveBazookaBullet();
    /// A zombie's blow of `damage` points; ignored while dead.
    void ReceiveDamage(int damage);
    /// One step of healing in the base: `hpRegen` points up to `fullHealth`.
    void Heal();

    /// Writes "count/limit" into `label` (when it exists) and returns it.
    static Ref<Text> SetText(Ref<Text> label, int count, int limit);
    /// The boosts of the reward pop-ups: lying pickups fly from farther away, blows take no
    /// health, and the freeze flag. Each lasts 30 s of game time; a pause does not count.
    void StartMagnet();
    void StartShield();
    void StartFreeze();

    /// Reloads `speed`, `fullHealth` and `income` from the store; index 2 (a health step) also
    /// raises the current health by 20.
    void GetUpgrades(int upgradeIndex);
    /// Reloads the three upgrade prices from the store and shows them, with the stored levels, on
    /// the three buy buttons.
    void GetPrices();
    /// Buys one step of upgrade `index` (0 income, 1 speed, 2 health) with money: the level on
    /// its button rises and the price grows. Not enough money: nothing happens.
    void SetUpgrades(int index);
    /// Takes one step of upgrade `index` after a watched rewarded ad: the price grows, but no
    /// money is taken and the level on the button stays.
    void SetFreeUpgrades(int index);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    /// The pads under the hero: shops and reward pads act on the first touch, hiring pads while
    /// he stands on them, and a reward pad's fill is dropped when he steps off.
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    /// The loading cover holds the game until `startGame`.
    PauseHold loadingHold_;
    /// The finger is down away from the joystick's centre, or with no finger down the steering keys are held.
    bool IsSteering() const;
    void SetJoystick();
    void PlayerMove();
    void SetAnimationBools(Animator& animator, int index);
    void LookTarget();
    void Attack();
    void AttackAndMove();
    void SetButtons();
    /// The step of upgrade `index` and its next price, stored; then the caches and labels.
    void TakeUpgradeStep(int index);
    void Die();
    /// The next bullet of the pool, made active; null when every bullet is in flight.
    GameObject* NextBullet();
    /// Sends `bullet` off from the muzzle, the pool holder turned by `spreadDegrees` (x up/down, y sideways).
    void Launch(GameObject& bullet, glm::vec3 spreadDegrees);
    Sequence Reincarnate();
    Sequence SetMagnet();
    Sequence SetShield();
    Sequence SetFreeze();
    /// Shows `object` and grows it from nothing to `scale` in 1 s.
    void ActivateAndScaleUpGameobject(GameObject* object, glm::vec3 scale);

    /// Hire one miner, builder or soldier from the first follower (the pad is the one stood on).
    void SetMiner(GameObject& pad);
    void SetBuilder(GameObject& pad);
    void SetSoldier(GameObject& pad);
    /// The first follower, taken out of the chain and no longer a hostage, when one is there and
    /// `units` is below `limit`; otherwise null.
    GameObject* TakeFollower(const std::vector<Ref<GameObject>>& units, int limit);
    /// After a hire: the label, the chain closing up behind the hero, and the hiring sound.
    void FinishHire(const Ref<Text>& label, size_t count, int limit, const char* noteKey);
    /// Adds the step time to `stayInterval`; true (and back to 0) once it passes the hiring pace.
    bool HiringPaced();
    /// While the tutorial runs, some hiring pads do nothing at some steps (`step` is the stored one).
    bool TutorialHoldsBack(const GameObject& pad, int step) const;
    /// The tutorial card and step that a hire attempt at `pad` brings at `step`, if any.
    void AfterHireAttempt(const GameObject& pad, int step);
    /// While the waves begin (the first miner was hired), fighting hides the tutorial arrow.
    void OnFightingWhileWavesBegin();
    /// Fills the pad's progress image in 1.5 s, then offers a rewarded ad; a watched ad gives the
    /// pile's money, or with `decoyMine` places the mine two levels above the pad.
    void StartRewardFill(GameObject& pad, bool decoyMine);

    bool hasMagnet_ = false;
    bool hasShield_ = false;
    bool hasFreeze_ = false;
    Blows blows;
};
