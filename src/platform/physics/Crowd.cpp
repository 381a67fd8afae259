#include "platform/physics/Crowd.h"

#include <algorithm>
#include <bit>
#include <cmath>

uint32_t Crowd::BucketOf(int cellX, int cellY) const {
    // Two large primes spread neighbouring cells over the table; a shared bucket only adds
    // candidates that the distance test turns away.
    const uint32_t hash = static_cast<uint32_t>(cellX) * 73856093u ^ static_cast<uint32_t>(cellY) * 19349663u;
    return hash & bucketMask_;
}

void Crowd::Separate() {
    nearOtherLayer_.assign(members_.size(), 0);
    if (members_.size() < 2) return;
    Bin();
    FindPairs();
    for (int pass = 0; pass < kIterations; ++pass) {
        for (const Pair& pair : pairs_) Push(pair);
    }
    for (size_t i = 0; i < members_.size(); ++i) {
        const glm::vec2 shift = members_[i].position - starts_[i];
        const float length = glm::length(shift);
        const float most = members_[i].maxShift;
        if (length > most) members_[i].position = starts_[i] + shift * (most / length);
    }
}

void Crowd::Bin() {
    float largest = 0.0f;
    for (const Member& member : members_) largest = std::max(largest, member.radius);
    // Two members that touch, or nearly do, are at most one cell apart.
    cellSize_ = 2.0f * largest + kOtherLayerMargin;
    const size_t count = members_.size();
    const uint32_t buckets = std::bit_ceil(static_cast<uint32_t>(2 * count));
    bucketMask_ = buckets - 1;

    cells_.resize(count);
    starts_.resize(count);
    bucketStart_.assign(buckets + 1, 0);
    for (size_t i = 0; i < count; ++i) {
        starts_[i] = members_[i].position;
        const glm::vec2 at = members_[i].position / cellSize_;
        cells_[i] = {static_cast<int>(std::floor(at.x)), static_cast<int>(std::floor(at.y))};
        ++bucketStart_[BucketOf(cells_[i].x, cells_[i].y)];
    }
    // Each bucket's end, then filled from the back down to its start, in ascending order.
    for (uint32_t k = 1; k <= buckets; ++k) bucketStart_[k] += bucketStart_[k - 1];
    binned_.resize(count);
    for (size_t i = count; i-- > 0;) {
        binned_[--bucketStart_[BucketOf(cells_[i].x, cells_[i].y)]] = static_cast<int>(i);
    }
}

void Crowd::FindPairs() {
    pairs_.clear();
    const int count = static_cast<int>(members_.size());
    for (int i = 0; i < count; ++i) {
        const glm::ivec2 cell = cells_[static_cast<size_t>(i)];
        // Each pair once: within the member's own cell the later member, and all of the four
        // cells ahead (right, and the row above); a bucket holds members of other cells too.
        CollectPairs(i, cell, i + 1);
        for (const glm::ivec2 ahead : {glm::ivec2(1, 0), glm::ivec2(-1, 1), glm::ivec2(0, 1), glm::ivec2(1, 1)}) {
            CollectPairs(i, cell + ahead, 0);
        }
    }
}

void Crowd::CollectPairs(int i, glm::ivec2 cell, int firstOther) {
    const Member& a = members_[static_cast<size_t>(i)];
    const uint32_t bucket = BucketOf(cell.x, cell.y);
    for (uint32_t k = bucketStart_[bucket]; k < bucketStart_[bucket + 1]; ++k) {
        const int j = binned_[k];
        if (j < firstOther || cells_[static_cast<size_t>(j)] != cell) continue;
        const Member& b = members_[static_cast<size_t>(j)];
        const glm::vec2 between = b.position - a.position;
        const float squared = glm::dot(between, between);
        if (a.layer == b.layer) {
            const float reach = a.radius + b.radius;
            if (squared < reach * reach) pairs_.push_back({i, j});
        } else if (const float reach = a.radius + b.radius + kOtherLayerMargin; squared < reach * reach) {
            nearOtherLayer_[static_cast<size_t>(i)] = 1;
            nearOtherLayer_[static_cast<size_t>(j)] = 1;
        }
    }
}

void Crowd::Push(const Pair& pair) {
    Member& a = members_[static_cast<size_t>(pair.a)];
    Member& b = members_[static_cast<size_t>(pair.b)];
    const float shares = a.inverseMass + b.inverseMass;
    if (shares <= 0.0f) return;
    const glm::vec2 between = b.position - a.position;
    const float distance = glm::length(between);
    const float overlap = a.radius + b.radius - distance;
    if (overlap <= 0.0f) return;
    // Two members on the very same spot part along x, the lower index to the left.
    const glm::vec2 normal = distance > 1.0e-6f ? between / distance : glm::vec2(1.0f, 0.0f);
    const glm::vec2 push = normal * (overlap / shares);
    a.position -= push * a.inverseMass;
    b.position += push * b.inverseMass;
}
