/*
 * Flies a pooled bullet, turns its first touch with a zombie into damage and a push, and puts it
 * back in its pool. Each frame Update ages and moves it until its time runs out. OnTriggerEnter
 * picks one of two kinds of hit from the current weapon and the pool's owner. Both ways end in
 * ResetPosition, which needs the holder that Start recorded and clears the age for the next shot.
 */
#include "game/player/Bullet.h"

#include "game/enemies/Enemy.h"
#include "game/player/UpgradeWeapons.h"
#include "game/shared/Steering.h"
#include "game/shared/WeaponTable.h"
#include "game/world/GamePlay.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tween.h"

namespace {

constexpr float kLifeSeconds = 2.0f;
constexpr float kSpeed = 17.0f;
constexpr float kBlastRadius = 5.0f;
constexpr float kKnockBack = 0.3f;
constexpr float kBlastThrow = 1.5f;
constexpr float kHopHeight = 1.0f;
constexpr float kHopSeconds = 0.3f;

void PlayAt(const Ref<GameObject>& effect, glm::vec3 position) {
    if (!effect) return;
    effect->SetPosition(position);
    if (auto* particles = effect->GetComponent<ParticleSystem>()) particles->Play();
}

/// Ground-plane direction from `from` to `to`, or zero when they stand on the same spot.
glm::vec3 Away(glm::vec3 from, glm::vec3 to) { return Direction(GroundOffset(from, to)); }

}  // namespace

void Bullet::Start() {
    // The bullet must still hang under its holder here, because ResetPosition returns it to
    // whatever is recorded now.
    parent = gameObject().parent();
    gameObject().SetActive(false);
}

void Bullet::Update() {
    lifeTime += Time::deltaTime();
    if (lifeTime > kLifeSeconds) {
        ResetPosition();
        return;
    }
    // Over the 2 s life this covers about 17 * 2 = 34 units, which is the bullet's range.
    gameObject().Translate(gameObject().forward() * kSpeed * Time::deltaTime());
}

void Bullet::ResetPosition() {
    GameObject& self = gameObject();
    // Re-attached first, so that the zero position and identity rotation below are relative to the
    // holder.
    self.SetParent(parent.get(), false);
    self.SetLocalPosition(glm::vec3(0.0f));
    self.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    lifeTime = 0.0f;
    self.SetActive(false);
}

bool Bullet::IsAreaHit() const {
    if (UpgradeWeapons::weaponIndex != WeaponTable::kBazooka) return false;
    // Machine guns keep their pools under objects named "M...": their bullets never explode.
    const GameObject* owner = parent ? parent->parent() : nullptr;
    // With no holder, no object above it or an empty name, a bazooka bullet does explode.
    return !(owner && !owner->name().empty() && owner->name()[0] == 'M');
}

void Bullet::OnTriggerEnter(Collider& other) {
    GameObject& touched = other.gameObject();
    // Anything but an enemy is ignored, and the bullet flies on through the contact.
    if (!touched.CompareTag("Enemy")) return;
    if (IsAreaHit()) {
        AreaHit();
    } else {
        SingleHit(touched);
    }
    // Comes last, because both kinds of hit read the bullet's world position for the effect and
    // the push direction.
    ResetPosition();
}

void Bullet::SingleHit(GameObject& zombie) {
    const glm::vec3 h = Away(gameObject().position(), zombie.position());
    PlayAt(GamePlay::bulletParticle, gameObject().position());
    auto* enemy = zombie.GetComponent<Enemy>();
    if (!enemy) return;
    enemy->ReceiveDamage(damage_, &gameObject());
    // Tested after the damage, so a zombie killed by this hit is not made to hop.
    if (!enemy->dead && enemy->rb) {
        Tween::RigidbodyJump(*enemy->rb, zombie.position() + h * kKnockBack, kHopHeight, 1, kHopSeconds, false);
    }
}

void Bullet::AreaHit() {
    const GamePlay* game = GamePlay::instance.get();
    if (!game) return;
    // A zombie killed by the blast leaves the registry, so the blast walks a copy; the buffer is
    // kept between blasts so that the copy does not allocate once warm.
    blast_ = game->zombies;
    const glm::vec3 centre = gameObject().position();
    for (const Ref<GameObject>& entry : blast_) {
        GameObject* zombie = entry.get();
        // Measured in full 3D from the zombie's origin; one at exactly 5 units is outside the
        // blast.
        if (!zombie || glm::distance(zombie->position(), centre) >= kBlastRadius) continue;
        PlayAt(GamePlay::explosionParticle, centre);
        auto* enemy = zombie->GetComponent<Enemy>();
        if (!enemy) continue;
        // Unlike a single hit, the throw starts before the damage, so a zombie that this blast
        // kills is thrown too.
        if (!enemy->dead && enemy->rb) {
            const glm::vec3 h = Away(centre, zombie->position());
            Tween::RigidbodyJump(*enemy->rb, zombie->position() + h * kBlastThrow, kHopHeight, 1, kHopSeconds, false);
        }
        // The damage does not fall off with distance: a zombie at 4.9 units takes as much as one
        // at the centre.
        enemy->ReceiveDamage(damage_, &gameObject());
    }
}
