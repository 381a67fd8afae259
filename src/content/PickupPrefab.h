#pragma once

#include <glm/glm.hpp>

class GameObject;
class Scene;

/// Coins and gems. A collectable one carries `MoneyScript` and flies to the hero once released; a
/// coin's name begins with "M" (that is how a pickup knows it is money), a gem's does not. Plain
/// ones are the visuals of the pools and of the gem stack.
class PickupPrefab {
public:
    enum class Kind { Coin, Gem };

    /// Builds a pickup as the next child of `parent` (a root when null).
    static GameObject* Build(Scene& scene, GameObject* parent, Kind kind, glm::vec3 localPosition, bool collectable);
};
