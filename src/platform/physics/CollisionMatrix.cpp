/*
 * Holds one bit mask per layer and changes both layers' masks together, so a pair reads the same
 * in either order.
 */
#include "platform/physics/CollisionMatrix.h"

#include "platform/core/Misuse.h"

namespace {

bool IsLayer(int layer) { return layer >= 0 && layer < CollisionMatrix::kLayerCount; }

}  // namespace

void CollisionMatrix::SetIgnore(int a, int b, bool ignore) {
    if (!IsLayer(a) || !IsLayer(b)) {
        HOLDOUT_MISUSE("layer collision {}-{} ignored: layers are 0..31", a, b);
        return;
    }
    // An unchanged pair keeps the version, sparing the world a needless re-filter.
    if (Ignores(a, b) == ignore) return;
    uint32_t& maskA = masks_[static_cast<size_t>(a)];
    uint32_t& maskB = masks_[static_cast<size_t>(b)];
    if (ignore) {
        // Layers 3 and 5: bit 5 of mask 3 and bit 3 of mask 5 are cleared.
        maskA &= ~(1u << b);
        maskB &= ~(1u << a);
    } else {
        maskA |= 1u << b;
        maskB |= 1u << a;
    }
    ++version_;
}

bool CollisionMatrix::Ignores(int a, int b) const { return IsLayer(a) && IsLayer(b) && !Collides(a, b); }
