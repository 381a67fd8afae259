#pragma once

#include <cstdint>

/// A repeatable number in [0, 1) for a lattice point and a purpose (`salt`): where the scenery
/// stands and how the ground textures are strewn, the same on every run and every machine.
inline float LatticeHash(int x, int y, uint32_t salt) {
    uint32_t h = static_cast<uint32_t>(x) * 0x9E3779B1u ^ static_cast<uint32_t>(y) * 0x85EBCA77u ^ salt * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0x1000000);
}
