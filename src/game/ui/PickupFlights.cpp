/*
 * Watches a counter's text and launches one pooled icon whenever the number rises. Each frame it
 * first compares the number with the last one seen, then moves the icons in the air. flights_ runs
 * parallel to flyers, so entry i holds the age and start point of flyer i.
 */
#include "game/ui/PickupFlights.h"

#include <charconv>

#include "game/player/PlayerController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

constexpr float kSeconds = 0.55f;
constexpr glm::vec3 kAboveHero{0.0f, 1.4f, 0.0f};

// Gives -1 when the text does not start with a number, and reads only the leading digits
// otherwise.
long NumberIn(const Text& text) {
    long value = -1;
    const std::string& digits = text.text;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
}

}  // namespace

void PickupFlights::LateUpdate() {
    if (!count || !icon) return;
    flights_.resize(flyers.size());
    const long now = NumberIn(*count);
    const Camera* camera = Camera::main();
    const PlayerController* hero = PlayerController::instance.get();
    // shown_ is negative until a number has been read, so the first balance shown launches
    // nothing.
    if (shown_ >= 0 && now > shown_ && camera && hero) {
        const glm::vec3 at = camera->WorldToScreenPoint(hero->gameObject().position() + kAboveHero);
        for (size_t i = 0; i < flights_.size(); ++i) {
            if (flights_[i].age >= 0.0f || !flyers[i]) continue;
            flights_[i].age = 0.0f;
            flights_[i].from = glm::vec2(at);
            flyers[i]->gameObject().SetActive(true);
            // One rise sends one icon, however large the rise.
            break;
        }
    }
    // Stored even when nothing could fly, so a missed rise is not made up later.
    shown_ = now;
    // Real time: pickups still land while a panel has frozen the game.
    const float step = Time::unscaledDeltaTime();
    for (size_t i = 0; i < flights_.size(); ++i) {
        Flight& flight = flights_[i];
        RectTransform* flyer = flyers[i].get();
        if (flight.age < 0.0f || !flyer) continue;
        flight.age += step;
        if (flight.age >= kSeconds) {
            flight.age = -1.0f;
            flyer->gameObject().SetActive(false);
            continue;
        }
        const float t = flight.age / kSeconds;
        const float eased = t * t * (3.0f - 2.0f * t);
        // A little arc: out to the side first, then in to the counter.
        const glm::vec2 to = icon->screenPosition();
        // The bow is zero at both ends and 60 at t = 0.5, so it does not shift the start or the
        // landing.
        const glm::vec2 bow(60.0f * (1.0f - t) * t * 4.0f, 0.0f);
        flyer->SetScreenPosition(flight.from + (to - flight.from) * eased + bow);
    }
}
