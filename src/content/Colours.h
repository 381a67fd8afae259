/*
 * Holds the shared palette as compile-time red, green, blue and alpha values from 0 to 1, which
 * the prefabs hand to the shapes, pads and panels they build. Several entries serve more than one
 * purpose, so changing one can recolour unrelated things.
 */
#pragma once

#include <glm/glm.hpp>

/// Colours of the scene's props (the stickman palette comes from the map).
class Colours {
public:
    static constexpr glm::vec4 kGround{0.55f, 0.62f, 0.42f, 1.0f};
    static constexpr glm::vec4 kFence{0.45f, 0.36f, 0.28f, 1.0f};
    static constexpr glm::vec4 kWall{0.62f, 0.60f, 0.56f, 1.0f};
    static constexpr glm::vec4 kGate{0.50f, 0.34f, 0.20f, 1.0f};
    static constexpr glm::vec4 kPad{0.93f, 0.93f, 0.90f, 0.8f};
    static constexpr glm::vec4 kPadFill{0.30f, 0.85f, 0.40f, 0.9f};
    static constexpr glm::vec4 kGem{0.35f, 0.85f, 1.00f, 1.0f};
    static constexpr glm::vec4 kCoin{1.00f, 0.82f, 0.15f, 1.0f};
    static constexpr glm::vec4 kRock{0.42f, 0.40f, 0.44f, 1.0f};
    static constexpr glm::vec4 kMetal{0.30f, 0.32f, 0.35f, 1.0f};
    static constexpr glm::vec4 kWood{0.55f, 0.38f, 0.22f, 1.0f};
    static constexpr glm::vec4 kSkin{0.96f, 0.80f, 0.66f, 1.0f};
    static constexpr glm::vec4 kZombieSkin{0.45f, 0.70f, 0.35f, 1.0f};
    static constexpr glm::vec4 kBullet{1.00f, 0.90f, 0.40f, 1.0f};
    static constexpr glm::vec4 kFog{0.85f, 0.88f, 0.92f, 0.45f};
    // Slightly see-through at alpha 0.92; the frame's settings screen takes its three colour
    // values but sets alpha to 1.
    static constexpr glm::vec4 kPanel{0.10f, 0.12f, 0.16f, 0.92f};
    static constexpr glm::vec4 kButton{0.25f, 0.55f, 0.95f, 1.0f};
    // Also tints the close button of the frame's settings, the weapon upgrade pads and the soldier
    // count icons.
    static constexpr glm::vec4 kHealth{0.90f, 0.20f, 0.20f, 1.0f};
    static constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
    /// Cards, banners and HUD boxes: opaque, so nothing of the world shows through their text.
    static constexpr glm::vec4 kPlate{0.10f, 0.12f, 0.16f, 1.0f};
    static constexpr glm::vec4 kShadow{0.0f, 0.0f, 0.0f, 0.5f};
};
