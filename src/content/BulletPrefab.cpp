/*
 * Stocks a holder with bullets ahead of play, so that firing can reuse objects instead of making
 * them; each pass of the loop builds one complete bullet with collider, behaviour and trail.
 */
#include "content/BulletPrefab.h"

#include "content/Colours.h"
#include "content/Shapes.h"
#include "game/player/Bullet.h"
#include "game/shared/Layers.h"
#include "platform/core/Scene.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ParticleSystem.h"

void BulletPrefab::Fill(Scene& scene, GameObject* holder, int count) {
    for (int i = 0; i < count; ++i) {
        GameObject* bullet =
            Shapes::Solid(scene, "Bullet", holder, PrimitiveType::Sphere, {}, glm::vec3(0.18f), Colours::kBullet);
        bullet->SetLayer(Layers::kBullet);
        auto* collider = bullet->AddComponent<SphereCollider>();
        collider->SetTrigger(true);
        bullet->AddComponent<Bullet>();
        collider->SetRadius(1.0f);  // times the bullet's scale: 0.18 units, so a bullet cannot skip a zombie
        auto* trail = Shapes::Empty(scene, "Trail", bullet)->AddComponent<ParticleSystem>("BulletTrail");
        // With this and the loop both off, the trail stays idle until a call starts it.
        trail->playOnAwake = false;
        trail->loop = false;
        trail->duration = 2.0f;
    }
}
