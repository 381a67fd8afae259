#pragma once

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"

class GameObject;

/// A coin or gem pickup. Once released (`canMove`) it flies to the hero when he comes within reach
/// and is credited on arrival. Out of reach it lies still in `GamePlay::groundedPickups`, passed
/// over by the frame until he comes near. Until it is released it sleeps, passed over too.
class MoneyScript : public Behaviour {
public:
    /// Set through `Release`, which also wakes the pickup.
    bool canMove = false;

    /// The pickup may fly to the hero from this frame's Update on (when its turn is still to come).
    void Release();

    /// A pickup whose name begins with "M" is money, any other a gem.
    static bool IsMoney(const GameObject& pickup);

    /// Reach in units: 6 while the hero has the magnet, else 3.
    static int MoneyDistance();
    /// True when the hero at `hero` is within reach of a pickup at `pickup` (measured in space).
    static bool Reaches(glm::vec3 hero, glm::vec3 pickup);
    /// The same with the reach (`MoneyDistance`) taken once for many pickups.
    static bool Reaches(glm::vec3 hero, glm::vec3 pickup, int reach);

    /// Releases every active pickup among the children of `holder` (a pile or a chest); returns
    /// how many of them are money.
    static int ReleaseAll(const GameObject& holder);
    /// Money pickups among the children of `holder` that were released and still wait for the hero.
    static int MoneyWaiting(const GameObject& holder);

protected:
    void Start() override;
    void Update() override;

private:
    void FlyToHero();
    void Credit();
};
