#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/StaticReset.h"

class GameObject;

/// Trails the hero at a fixed offset; for an ad break it moves closer and shows the badge. On a
/// narrow screen it widens its lens, then stands further back along the offset, so that the
/// field stays in view from side to side from a 9 : 16 phone to a 9 : 21 one. The camera never
/// turns, and it trails straight behind the hero: the offset has no sideways part.
class CameraController : public Behaviour {
public:
    inline static Ref<CameraController> instance;
    Ref<GameObject> player;  // (scene)
    glm::vec3 offset{0.0f};  // (scene) camera position relative to the hero
    /// (scene) Points on the ground, relative to the hero, that stay between the screen's sides on
    /// any screen shape.
    std::vector<glm::vec3> field;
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
    glm::vec3 fittedOffset_{0.0f};  // the offset the scene set, which the screen's shape is fitted to

    Sequence AdBreakAnimUI();
    /// The lens and the stand-back for the screen's shape now; the position it trails at.
    glm::vec3 FitScreen();
};
