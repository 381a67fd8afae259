/*
 * Handles what a blow does to a body that can fall: the loss of health, a short flash, the health
 * bar and the dead colour. Attach hands over the body, the bar and the test of standing; until
 * then Take answers Missed. Take only reports Felled; Fall and Rise, called from outside, paint
 * the body and hide the bar.
 */
#include "game/shared/Blows.h"

#include "game/world/GamePlay.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/RectTransform.h"

void Blows::Attach(Behaviour& owner, GameObject* body, Colour ownColour, GameObject* healthBar,
                   std::function<bool()> standing) {
    owner_ = &owner;
    body_ = body;
    ownColour_ = ownColour;
    healthBar_ = healthBar;
    standing_ = std::move(standing);
}

Blows::Outcome Blows::Take(int& health, int fullHealth, int damage) {
    // A fallen body takes no more blows: a late one would leave it in the flash colour, or end
    // its owner a second time.
    if (!owner_ || !standing_()) return Outcome::Missed;
    owner_->StartSequence(Flash());
    health -= damage;
    ShowHealth(fullHealth, health);
    // Health is not held at zero: 10 less a blow of 35 leaves -25, which still counts as Felled.
    return health <= 0 ? Outcome::Felled : Outcome::Landed;
}

void Blows::Fall() {
    Paint(GamePlay::kDeadBodyColour);
    if (healthBar_ && healthBar_->activeSelf()) healthBar_->SetActive(false);
}

void Blows::Rise() {
    Paint(ownColour_);
    if (!healthBar_) return;
    GamePlay::SetFullHealth(*healthBar_);
    if (healthBar_->activeSelf()) healthBar_->SetActive(false);
}

void Blows::FollowOwner() const {
    const Camera* camera = Camera::main();
    RectTransform* bar = healthBar_ ? healthBar_->GetComponent<RectTransform>() : nullptr;
    if (!camera || !bar || !owner_) return;
    const glm::vec3 over = owner_->gameObject().position() + GamePlay::kHealthBarOffset;
    bar->SetScreenPosition(glm::vec2(camera->WorldToScreenPoint(over)));
}

void Blows::ShowHealth(int fullHealth, int health) const {
    if (healthBar_) GamePlay::SetHealthBar(*healthBar_, fullHealth, health);
}

void Blows::Paint(Colour colour) const {
    // A colour is either an entry number for GamePlay::PaintBody or a direct value for the
    // material.
    if (const size_t* entry = std::get_if<size_t>(&colour)) {
        GamePlay::PaintBody(body_.get(), *entry);
        return;
    }
    MeshRenderer* renderer = body_ ? body_->GetComponent<MeshRenderer>() : nullptr;
    if (renderer) renderer->material().SetColor(Material::kBaseColor, std::get<glm::vec4>(colour));
}

Sequence Blows::Flash() {
    Paint(GamePlay::kHitFlashColour);
    co_await Wait(GamePlay::kHitFlashSeconds);
    // The body may have fallen during the wait; its own colour would then cover the one Fall
    // painted.
    if (standing_()) Paint(ownColour_);
}
