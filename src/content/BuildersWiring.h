#pragma once

class GameObject;

/// Gives the base rules to the map's objects: each world's base area (the trigger volume named
/// "BaseArea" under the world's base) heals the hero and shuts the gates behind him. The walls,
/// gates and their doors are set up by the world registry; builders come from the hiring pads.
class BuildersWiring {
public:
    /// `bases` is the per-world group of bases (child w belongs to world w).
    static void Wire(GameObject& bases);
};
