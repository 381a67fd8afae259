#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

/// Which of the 32 physics layers touch which. Every pair touches until told otherwise; the
/// matrix is symmetric. Triggers follow it as solid shapes do.
class CollisionMatrix {
public:
    static constexpr int kLayerCount = 32;

    CollisionMatrix() { masks_.fill(~0u); }

    /// Makes layers `a` and `b` pass through each other (or touch again). Out-of-range layers are
    /// logged and ignored.
    void SetIgnore(int a, int b, bool ignore);
    /// True when `a` and `b` pass through each other; out-of-range layers read as not ignored.
    bool Ignores(int a, int b) const;
    /// The hot-path test; both layers must be in 0..31. O(1).
    bool Collides(int a, int b) const { return (masks_[static_cast<std::size_t>(a)] >> b & 1u) != 0; }
    /// Grows on every change, so that the world re-filters its shapes once, before the next step.
    uint32_t version() const { return version_; }

private:
    std::array<uint32_t, kLayerCount> masks_;
    uint32_t version_ = 0;
};
