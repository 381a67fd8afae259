/*
 * Takes a hostage from waiting to following. Each frame Update keeps the help label in place and
 * tests the hero's distance; the rescue sets a leader, adds the hostage to the shared
 * savedHostages list and raises isRescued. From then on FixedUpdate records the leader's position
 * in a ring of ten while the hero moves, and walks toward the oldest entry, so the chain retraces
 * the path of the one ahead. CreatePath and FixedUpdate share posIndex, which is left on the
 * oldest entry after each record.
 */
#include "game/units/Hostage.h"

#include <glm/gtc/quaternion.hpp>

#include "game/player/PlayerController.h"
#include "game/player/SoundManager.h"
#include "game/shared/ChildPaths.h"
#include "game/shared/Sounds.h"
#include "game/shared/Steering.h"
#include "game/shared/StoredKeys.h"
#include "game/ui/Arrow.h"
#include "game/ui/TutorialStep.h"
#include "game/units/SpawnPlace.h"
#include "game/world/GamePlay.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/RectTransform.h"

namespace {

constexpr float kRescueDistance = 2.0f;
constexpr float kTurnDegreesPerStep = 10.0f;
constexpr float kFollowSpeed = 10.0f;

// Turns by at most maxDegrees and lands exactly on `to` when it is nearer than that. With 90
// degrees to go and a limit of 10, slerp gets 10 / 90, a ninth of the way. Equal rotations return
// early, so the division never sees 0.
glm::quat RotateTowards(glm::quat from, glm::quat to, float maxDegrees) {
    const float angle = glm::degrees(glm::angle(glm::normalize(glm::inverse(from) * to)));
    // The short way round: an angle above 180 is the same turn the other way.
    const float shortest = angle > 180.0f ? 360.0f - angle : angle;
    if (shortest <= maxDegrees) return to;
    return glm::slerp(from, to, maxDegrees / shortest);
}

glm::vec3 MoveTowards(glm::vec3 from, glm::vec3 to, float maxDistance) {
    const glm::vec3 delta = to - from;
    const float length = glm::length(delta);
    if (length <= maxDistance || length == 0.0f) return to;
    return from + delta / length * maxDistance;
}

}  // namespace

void Hostage::Awake() {
    GameObject& self = gameObject();
    if (GameObject* effect = ChildPaths::kUnitSpawnEffect.From(self))
        spawnParticle = effect->GetComponent<ParticleSystem>();
    if (auto* capsule = GetComponent<CapsuleCollider>()) capsule->SetEnabled(false);

    const GamePlay* game = GamePlay::instance.get();
    if (game && game->helpTextParent) helpText = game->helpTextParent->GetChild(self.GetSiblingIndex());

    GamePlay::PaintBody(ChildPaths::kUnitBody.From(self), GamePlay::kUnitColour);
    GameObject* model = ChildPaths::kUnitModel.From(self);
    anim = model ? model->GetComponent<Animator>() : nullptr;

    // Zero marks a slot with no record yet; FixedUpdate stands still when it reads one.
    positions.fill(glm::vec3(0.0f));
    eulerAngles.fill(glm::vec3(0.0f));
    isRescued = false;
}

void Hostage::Update() {
    if (!isRescued && helpText) PlaceHelpText();
    RescueHostage();
}

void Hostage::PlaceHelpText() {
    const Camera* camera = Camera::main();
    if (!camera) return;
    LabelPlaced& placed = labelPlaced_;
    // The rect is kept between frames and looked up again only when helpText points to another
    // object.
    if (!placed.rect || &placed.rect->gameObject() != helpText.get()) {
        placed = {helpText->GetComponent<RectTransform>()};
        if (!placed.rect) return;
    }
    RectTransform& rect = *placed.rect;
    const glm::vec2 pixels(camera->WorldToScreenPoint(gameObject().position() + kHelpTextOffset));
    const glm::ivec2 screen(camera->pixelWidth(), camera->pixelHeight());
    // A screen's width or height beyond the edges (far more than the label's size) it cannot be
    // seen wherever it stands: it is put again as it comes nearer.
    const glm::vec2 size(screen);
    if (glm::any(glm::lessThan(pixels, -size)) || glm::any(glm::greaterThan(pixels, 2.0f * size))) return;
    // The anchored position is compared too, so a label that other code has moved is put back.
    if (pixels == placed.pixels && screen == placed.screen && rect.anchoredPosition == placed.anchoredPosition) return;
    rect.SetScreenPosition(pixels);
    placed.pixels = pixels;
    placed.screen = screen;
    placed.anchoredPosition = rect.anchoredPosition;
}

void Hostage::RescueHostage() {
    const PlayerController* hero = PlayerController::instance.get();
    if (isRescued || !hero || hero->dead) return;
    if (helpText && !helpText->activeSelf()) helpText->SetActive(true);
    if (glm::distance(hero->gameObject().position(), gameObject().position()) >= kRescueDistance) return;

    GamePlay* game = GamePlay::instance.get();
    if (!game) return;
    if (!game->savedHostages.empty()) {
        // Read before this hostage is appended; afterwards back() would be the hostage itself.
        playerToFollow = game->savedHostages.back();
        game->savedHostages.emplace_back(&gameObject());
        if (SoundManager::instance) SoundManager::instance->SetVoice(Sounds::kRescued);
    } else {
        playerToFollow = &hero->gameObject();
        game->savedHostages.emplace_back(&gameObject());
        Arrow::SetTutorialInt(TutorialStep::kHostageFollows);
        if (StoredTutorialStep() == TutorialStep::kBuilderHired)
            Arrow::SetTutorialInt(TutorialStep::kSecondHostageFollows);
    }
    if (StoredTutorialStep() == TutorialStep::kWorldHostageWaits)
        Arrow::SetTutorialInt(TutorialStep::kWorldHostageFollows);
    // The spawner's search skips places with hasHostage set, so the place opens again as the
    // hostage leaves it.
    if (currentSpawnPlace) currentSpawnPlace->hasHostage = false;
    if (helpText) helpText->SetActive(false);
    isRescued = true;
    if (anim) anim->SetBool("Walk", true);
}

void Hostage::FixedUpdate() {
    // Must run before the read below, since it moves posIndex on to the oldest slot. When the hero
    // stops, the index stops too, and the hostage closes on the same target and stays there.
    CreatePath();
    if (!isRescued) return;
    const size_t oldest = static_cast<size_t>(posIndex);
    const glm::vec3 target = positions[oldest];
    // Nothing recorded that far back yet.
    if (target == glm::vec3(0.0f)) return;
    GameObject& self = gameObject();
    self.SetRotation(RotateTowards(self.rotation(), EulerToQuat(eulerAngles[oldest]), kTurnDegreesPerStep));
    // With a step of 0.02 s this covers at most 0.2 units, and it never overshoots the target.
    self.SetPosition(MoveTowards(self.position(), target, kFollowSpeed * Time::deltaTime()));
}

// Writes the newest point, then steps posIndex to the slot that will be overwritten next, which is
// the oldest. The first record fills slot 0 and leaves posIndex at 1, still empty; the tenth fills
// slot 9 and wraps to 0, so the hostage sets off toward the first point recorded.
void Hostage::CreatePath() {
    const GameObject* leader = playerToFollow.get();
    if (!PlayerController::isMoving || !leader) {
        SetIdle(true);
        return;
    }
    positions[static_cast<size_t>(posIndex)] = leader->position();
    const size_t newest = static_cast<size_t>(posIndex);
    posIndex = (posIndex + 1) % kTrailLength;
    const glm::vec3 p = positions[static_cast<size_t>(posIndex)];
    const glm::vec3 q = positions[newest];
    // The yaw that faces from the oldest recorded point toward the newest: the newest's view of
    // the oldest, turned round (a trail that has not moved faces 270).
    eulerAngles[static_cast<size_t>(posIndex)] = glm::vec3(0.0f, YawOf(p - q) + 180.0f, 0.0f);
    SetIdle(false);
}

// Called on every fixed step, so the animator is written only when the flag changes.
void Hostage::SetIdle(bool idle) {
    if (anim && anim->GetBool("Idle") != idle) anim->SetBool("Idle", idle);
}

void Hostage::OnDestroy() {
    if (spawnParticle) spawnParticle->Play();
}
