// The hero's aim at the nearest zombie and his shots from the bullet pool.
#include "game/player/PlayerController.h"
#include "game/shared/Sounds.h"
#include "game/shared/Tuning.h"

#include "game/player/Bullet.h"
#include "game/player/PlayerControllerShared.h"
#include "game/player/SoundManager.h"
#include "game/player/UpgradeWeapons.h"
#include "game/shared/Steering.h"
#include "game/world/GamePlay.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/random/Random.h"
#include "platform/render/ParticleSystem.h"

namespace {

using PlayerControllerShared::SetBoolIfChanged;
using Tuning::kTurnRate;

}  // namespace

// Chooses the target with some slack so that it does not flicker at the edge of range. With
// distanceToShot at 5, a zombie is taken below 5 units, and the target is dropped only when the
// nearest zombie is beyond 6.
void PlayerController::LookTarget() {
    GamePlay* game = GamePlay::instance.get();
    if (!game) return;
    const glm::vec3 hero = gameObject().position();
    // Also the search limit: with no zombie nearer than 100 units, best stays at 100 and the check
    // after the loop drops the target.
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

// Launches no bullet itself: it turns the hero and keeps the animator's "Shot" flag in step with
// having a target. While the player steers, the turn is left out but the flag stays on.
void PlayerController::Attack() {
    bool shooting = false;
    if (target) {
        if (!IsSteering() && rb) {
            const glm::vec3 to = target->position() - gameObject().position();
            TurnToward(*rb, to, Time::deltaTime() * kTurnRate);
        }
        shooting = true;
    }
    if (handAnim) SetBoolIfChanged(*handAnim, "Shot", shooting);
}

// Takes the holder's first child without detaching it; Launch does that. As spent bullets come
// back as the last child, the pool is used in rotation. Until Launch runs, a second call would
// return the same bullet.
GameObject* PlayerController::NextBullet() {
    if (!bulletParent || bulletParent->childCount() == 0) return nullptr;
    GameObject* bullet = bulletParent->GetChild(0);
    bullet->SetActive(true);
    return bullet;
}

// Expects a bullet fresh from NextBullet, still under bulletParent, which NextBullet has found to
// exist.
void PlayerController::Launch(GameObject& bullet, glm::vec3 spreadDegrees) {
    // Must come before the detaching below: the bullet gets its spread only by being a child of
    // the turned holder.
    bulletParent->SetLocalEulerAngles(spreadDegrees);
    if (bulletPosition) bullet.SetPosition(bulletPosition->position());
    // Detached, it keeps the holder's turned rotation and flies along its own forward axis.
    bullet.SetParent(nullptr, true);
    // Fixed at the moment of the shot, so a later change of the hero's damage does not alter
    // bullets in flight.
    if (auto* shot = bullet.GetComponent<Bullet>()) shot->SetDamage(damage);
    if (GameObject* trail = bullet.GetChild(0)) {
        if (auto* particles = trail->GetComponent<ParticleSystem>()) particles->Play();
    }
}

void PlayerController::MoveBullet(float angle) {
    GameObject* bullet = NextBullet();
    if (!bullet) return;
    // The two axes are drawn separately: an angle of 3 gives from -3 to 3 degrees on each.
    const float r1 = Random::Range(-angle, angle);
    const float r2 = Random::Range(-angle, angle);
    Launch(*bullet, {r1, r2, 0.0f});
    // Shot sounds follow one another in weapon order, so weapon index 2 plays kShot + 2.
    if (SoundManager::instance) SoundManager::instance->SetVoice(Sounds::kShot + UpgradeWeapons::weaponIndex);
    if (bulletSpawnParticle && bulletPosition) {
        bulletSpawnParticle->gameObject().SetPosition(bulletPosition->position());
        bulletSpawnParticle->Play();
    }
}

void PlayerController::MoveBazookaBullet() {
    // The zero spread also clears the turn that an earlier MoveBullet left on the holder.
    if (GameObject* bullet = NextBullet()) Launch(*bullet, glm::vec3(0.0f));
}
