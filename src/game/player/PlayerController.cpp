// The hero's life cycle: set-up, the loading cover and the frame hooks that drive the rest.
#include "game/player/PlayerController.h"

#include "game/shared/ChildPaths.h"
#include "game/ui/UIManager.h"
#include "game/world/GamePlay.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"

namespace {

constexpr float kLoadingSeconds = 3.0f;
constexpr float kJoystickRadiusPixels = 180.0f;
constexpr float kJoystickReferenceHeight = 2960.0f;

}  // namespace

void PlayerController::Awake() {
    if (!instance) instance = this;
    startGame = false;
    hasMagnet_ = false;
    hasShield_ = false;
    // The condition reads the live flag, so the hold ends once Update sets startGame.
    loadingHold_ = Time::HoldWhile([this] { return !startGame; });
    GameObject* model = ChildPaths::kHeroModel.From(gameObject());
    handAnim = model ? model->GetComponent<Animator>() : nullptr;
}

void PlayerController::Start() {
    Application::SetTargetFrameRate(60);
    Input::SetMultiTouchEnabled(false);
    rb = GetComponent<Rigidbody>();
    // Index 0 only loads the values. This has to come before health is filled from fullHealth
    // below.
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
    // Scales the joystick radius with the screen: 180 pixels at a height of 2960, 90 at 1480.
    aspectRatio = static_cast<float>(Screen::height()) * kJoystickRadiusPixels / kJoystickReferenceHeight;
    animBools = {"Forward", "Back", "Left", "Right"};
    distanceToShot = 5.0f;
    hpRegen = 1;
    health = fullHealth;
    blows.Rise();
}

void PlayerController::Update() {
    // Real time since startup, so the wait does not depend on the game clock being held. In a
    // scene entered after those 3 s, the cover goes at the first Update.
    if (Time::realtimeSinceStartup() > kLoadingSeconds && !startGame) {
        if (loadingPanel) loadingPanel->SetActive(false);
        startGame = true;
    }
    // An open panel hides the joystick and stops Attack, so the hero neither turns to his target
    // nor changes his shooting animation.
    if (!UIManager::panelActive) {
        SetJoystick();
        if (!dead) Attack();
    } else if (joystickParent && joystickParent->activeSelf()) {
        joystickParent->SetActive(false);
    }
}

void PlayerController::FixedUpdate() {
    // Done before the death check, so that a push from a collision does not leave even a fallen
    // hero drifting.
    if (rb) rb->SetVelocity(glm::vec3(0.0f));
    if (dead) return;
    blows.FollowOwner();
    // Chooses the target that Attack, run from Update, turns to and shoots at.
    LookTarget();
    PlayerMove();
    AttackAndMove();
}
