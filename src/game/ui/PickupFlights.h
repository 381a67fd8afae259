#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Behaviour.h"

class RectTransform;
class Text;

/// Each time a HUD counter's number goes up, sends a copy of its icon flying from the hero to the
/// counter, so the player sees where a pickup went. Flyers come from a small pool; with all of
/// them in the air a rise flies nothing more.
class PickupFlights : public Behaviour {
public:
    Ref<Text> count;                         // (scene) the counter's number
    Ref<RectTransform> icon;                 // (scene) where flyers land
    std::vector<Ref<RectTransform>> flyers;  // (scene) hidden icons to fly

protected:
    void LateUpdate() override;

private:
    struct Flight {
        float age = -1.0f;  // negative: idle
        glm::vec2 from{0.0f};
    };

    std::vector<Flight> flights_;
    long shown_ = -1;
};
