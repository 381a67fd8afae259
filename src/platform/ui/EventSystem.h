#pragma once

/// The game's question to the current engine's interface.
class EventSystem {
public:
    /// True when the last press of the primary pointer landed on a raycast graphic.
    static bool IsPointerOverGameObject();
};
