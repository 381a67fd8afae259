#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/StaticReset.h"

class GameObject;

/// The hostage spawner: it cycles the hostage objects (the children of `GamePlay::hostageParent`),
/// putting an idle one at the farthest free spawn place more than 11 units from the hero, within
/// caps that grow with the world and the tutorial step. Every failed attempt retries after 5 s.
class HostageController : public Behaviour {
public:
    inline static Ref<HostageController> hostageController;
    /// The same instance under the name the shop pads use.
    inline static Ref<HostageController>& instance = hostageController;

    inline static StaticReset resetStatics{[] { hostageController = nullptr; }};

    /// The hostage objects in child order (at least 20), filled at start.
    std::vector<Ref<GameObject>> hostages;

    /// Asks for one placement attempt after `time` seconds (every dying unit asks with 5).
    void SetTimeToSpawn(float time);
    /// Recalls every hostage still waiting on the map; rescued ones keep following.
    void DisableHostages();

protected:
    void Awake() override;
    void Start() override;

private:
    static constexpr int kCountedHostages = 20;

    /// One placement attempt; on failure it asks for another after 5 s.
    void SetHostage();
    /// The first hidden hostage object, or none.
    GameObject* GetHostage() const;
    /// How many of the first 20 hostage objects are active, whatever they do.
    int CountOfActiveHostages() const;
    Sequence SetHostageWait(float time);
};
