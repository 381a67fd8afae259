#pragma once

/// The physics layers of the game scene and who meets whom (set up by `Layers::Apply` at every
/// scene build). Layer 9 is fixed by the world rules: gate leaves and the zombie barriers of
/// opened world gates stop zombies and let the hero and his people through.
class Layers {
public:
    static constexpr int kDefault = 0;  // ground, fences, the fog: they stop everyone
    static constexpr int kHero = 8;
    static constexpr int kGate = 9;
    static constexpr int kZombie = 10;
    static constexpr int kBullet = 11;  // bullets touch zombies only
    static constexpr int kWall = 12;    // base walls: they stop the hero and zombies
    static constexpr int kUnit = 13;    // hostages and the workforce: zombies meet them, walls and the hero do not
    static constexpr int kPad = 14;     // trigger pads and the base area: they talk to the hero only

    /// Writes the collision matrix of the game scene. Cost: a few dozen matrix writes.
    static void Apply();
};
