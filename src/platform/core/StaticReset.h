#pragma once

#include <functional>

/// Registers how a set of game statics returns to its starting values. Every scene load runs all
/// of them, so a reload (and every test) starts clean. Declare one as an inline static member:
///   inline static StaticReset resetStatics{[] { instance = nullptr; speed = 0; }};
class StaticReset {
public:
    explicit StaticReset(std::function<void()> reset);
    static void ResetAll();
};
