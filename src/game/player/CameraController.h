#pragma once

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/StaticReset.h"

class GameObject;

/// Trails the hero at a fixed offset; for an ad break it moves closer and shows the badge.
class CameraController : public Behaviour {
public:
    inline static Ref<CameraController> instance;
    Ref<GameObject> player;        // (scene)
    glm::vec3 offset{0.0f};        // (scene) camera position relative to the hero
    Ref<GameObject> cupTransform;  // (scene) badge icon; its parent is the whole badge
    Ref<GameObject> adBreakText;   // (scene) badge text

    inline static StaticReset resetStatics{[] { instance = nullptr; }};

    /// Shows the ad-break badge and brings the camera 1.5 times closer to the hero.
    void DollyIn();
    /// Takes the camera back out by the factor `DollyIn` brought it in.
    void DollyOut();

protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

private:
    Sequence AdBreakAnimUI();
};
