#pragma once

#include <array>
#include <string_view>

/// The hero's six weapons as content: which firing handler each weapon's shooting clip calls and
/// how often the clip fires. The hero's animator is built from this table, and the bullet pool is
/// sized from it; the weapons' damage lives in the weapon-upgrade rules.
class WeaponTable {
public:
    struct Weapon {
        std::string_view name;
        std::string_view handler;  // the clip event: "HitPistol", "HitShotgun", "HitRifle", "HitBazooka"
        int bulletsPerShot;        // what the handler fires per call
        float shotsPerSecond;      // calls per second while the shooting clip loops
    };

    static constexpr int kCount = 6;
    /// Weapon 4 is the bazooka: the bullet rules treat that index as the exploding one.
    static constexpr int kBazooka = 4;

    static constexpr std::array<Weapon, kCount> kWeapons{{
        {"Pistol", "HitPistol", 1, 2.5f},
        {"Shotgun", "HitShotgun", 5, 1.25f},
        {"Rifle", "HitRifle", 1, 5.0f},
        {"Magnum", "HitPistol", 1, 1.6f},
        {"Bazooka", "HitBazooka", 1, 1.0f},
        {"Minigun", "HitRifle", 1, 7.0f},
    }};

    /// Bullets per second of the fastest-firing weapon; the hero's pool must last 2 s of it.
    static constexpr float MaxBulletsPerSecond() {
        float most = 0.0f;
        for (const Weapon& weapon : kWeapons) {
            const float rate = static_cast<float>(weapon.bulletsPerShot) * weapon.shotsPerSecond;
            if (rate > most) most = rate;
        }
        return most;
    }
};
