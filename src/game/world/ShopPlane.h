#pragma once

#include <string>

#include "platform/core/Behaviour.h"

class GameObject;
class Text;

/// A priced pad on the ground. While the hero stands on it with the finger off the screen it takes
/// money or gems in bites of 1, 2, 4, 8, ... units, one bite per 0.13 s tick, until its price is
/// paid; then a Tower pad raises its tower and a new-world pad opens the next world.
class ShopPlane : public Behaviour {
public:
    enum class Target { World = 0, Tower = 1 };

    /// Remaining price; the scene value is the full price (a World pad's saved price replaces it).
    int price = 0;
    Ref<Text> priceText;
    /// Units paid at the next tick.
    int acceleration = 1;
    /// Seconds of paying since the last tick.
    float interval = 0.0f;
    Ref<GameObject> door1;
    Ref<GameObject> door2;
    Ref<GameObject> colliderDoor;   // (scene) new-world pads: shown on completion
    Ref<GameObject> tower;          // (scene) Tower pads: shown on completion
    bool isCrystal = false;         // (scene) paid in gems, else in money
    Target target = Target::World;  // (scene)

protected:
    void Start() override;
    void Update() override;

private:
    /// Pays `money` units into the pad (0 only refreshes the label and the balance counter).
    void SetText(int money);
    /// The pad is paid: raise the tower or open the next world.
    void Aim();
    /// The balance of the pad's currency.
    int Balance() const;
    /// What is left to pay of a world pad, from the store; a stored price below 0 or above the
    /// map's is mended, since it would lock the world for good.
    int StoredPrice() const;

    int siblingIndex_ = 0;
    std::string priceKey_;  // "Price" + sibling index, built once so that ticks allocate nothing
};
