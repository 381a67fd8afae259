#pragma once

#include "platform/core/Behaviour.h"

class GameObject;

/// The chest of the ad break: set down in front of the hero, it releases its pickups to him.
class ChestReward : public Behaviour {
public:
    Ref<GameObject> chestPrefab;  // (scene) template; its pickups are under child path 0/0/1/0/1

    void OpenChest();

private:
    Sequence Chest();
};
