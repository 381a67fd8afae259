#include "platform/physics/Crowd.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#include <xmmintrin.h>
#endif

#include "platform/physics/GridCell.h"

namespace {

// Closer than this, two members count as on the same spot.
constexpr float kSameSpot = 1.0e-6f;

// The grid has at most this many cells per member (and a few besides): a crowd spread wide gets
// wider cells instead of a grid mostly empty.
constexpr float kCellsPerMember = 4.0f;
constexpr float kSpareCells = 1024.0f;

#if defined(__SSE2__)
__m128 Select(__m128 mask, __m128 whereSet, __m128 otherwise) {
    return _mm_or_ps(_mm_and_ps(mask, whereSet), _mm_andnot_ps(mask, otherwise));
}
#endif

}  // namespace

void Crowd::Separate() {
    nearOtherLayer_.assign(members_.size(), 0);
    if (members_.empty()) return;
    Bin();
    FindPairs();
    OrderInWaves();
    for (int pass = 0; pass < kIterations; ++pass) PushAll();
    Unbin();
}

glm::vec2 Crowd::HeldBack(const Member& member) {
    const float stride = glm::length(member.ownMove);
    if (stride <= 0.0f) return glm::vec2(0.0f);
    const glm::vec2 along = member.ownMove / stride;
    // Never more than the move itself: held back, a member goes no further back than it stood.
    const float back = std::min(kHeldBackShare * -glm::dot(member.lastShift, along), stride);
    return back < kLeastHeldBack ? glm::vec2(0.0f) : along * back;
}

void Crowd::Bin() {
    const size_t count = members_.size();
    starts_.resize(count);
    float largest = 0.0f;
    for (size_t i = 0; i < count; ++i) {
        const Member& member = members_[i];
        starts_[i] = member.position - HeldBack(member);
        largest = std::max(largest, member.radius);
    }
    glm::vec2 low = starts_[0];
    glm::vec2 high = low;
    for (const glm::vec2 start : starts_) {
        low = glm::vec2(std::fmin(low.x, start.x), std::fmin(low.y, start.y));
        high = glm::vec2(std::fmax(high.x, start.x), std::fmax(high.y, start.y));
    }
    // Two members that touch, or nearly do, are at most one cell apart.
    const float cellsAtMost = kCellsPerMember * static_cast<float>(count) + kSpareCells;
    const glm::vec2 extent = high - low;
    cellSize_ = std::fmax(2.0f * largest + kOtherLayerMargin, std::sqrt(extent.x * extent.y / cellsAtMost));
    columns_ = static_cast<uint32_t>(std::fmin(extent.x / cellSize_, cellsAtMost - 1.0f)) + 1;
    rows_ =
        static_cast<uint32_t>(std::fmin(extent.y / cellSize_, cellsAtMost / static_cast<float>(columns_) - 1.0f)) + 1;
    corner_ = low;

    // A counting sort by cell, stable, so that the members of a cell keep their order.
    cellOf_.resize(count);
    columnOf_.resize(count);
    cellStart_.reserve(static_cast<size_t>(cellsAtMost) + 1);  // once, however the crowd's spread changes
    cellStart_.assign(static_cast<size_t>(columns_) * rows_ + 1, 0);
    for (size_t i = 0; i < count; ++i) {
        // Clamped, so that a member beyond the grid counts as in the cell nearest it; two members
        // one cell apart stay at most one apart.
        const glm::vec2 at = (starts_[i] - corner_) / cellSize_;
        const uint32_t column = GridCell(at.x, columns_);
        const uint32_t row = GridCell(at.y, rows_);
        cellOf_[i] = row * columns_ + column;
        columnOf_[i] = column;
        ++cellStart_[cellOf_[i] + 1];
    }
    for (size_t k = 1; k < cellStart_.size(); ++k) cellStart_[k] += cellStart_[k - 1];

    placeOf_.resize(count);
    memberAt_.resize(count);
    placed_.resize(count);
    layer_.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const uint32_t place = cellStart_[cellOf_[i]]++;
        placeOf_[i] = place;
        const Member& member = members_[i];
        memberAt_[place] = static_cast<uint32_t>(i);
        placed_[place] = {
            .x = starts_[i].x, .y = starts_[i].y, .radius = member.radius, .inverseMass = member.inverseMass};
        layer_[place] = member.layer;
    }
    // Each cell's start moved up to the next cell's; shifted back.
    for (size_t k = cellStart_.size() - 1; k > 0; --k) cellStart_[k] = cellStart_[k - 1];
    cellStart_[0] = 0;
}

void Crowd::FindPairs() {
    pairCount_ = 0;
    // Member by member in the order they were added, which is no order in the field: pushes
    // handed on in one sweep across the crowd would pile it up at the far side.
    // Each pair once: a member with the later ones of its own cell and those of the next cell on
    // its row, then with the three cells of the row above, which lie together in cell order.
    for (size_t i = 0; i < members_.size(); ++i) {
        const uint32_t cell = cellOf_[i];
        const uint32_t column = columnOf_[i];
        const uint32_t right = column + 1 < columns_ ? cell + 1 : cell;
        const uint32_t place = placeOf_[i];
        CollectPairs(place, place + 1, cellStart_[right + 1]);
        if (cell + columns_ < cellStart_.size() - 1) {  // a row above
            CollectPairs(place, cellStart_[cell + columns_ - (column > 0 ? 1 : 0)], cellStart_[right + columns_ + 1]);
        }
    }
}

void Crowd::CollectPairs(uint32_t a, uint32_t first, uint32_t end) {
    if (first >= end) return;
    // Room for every candidate, so that each is written and then kept or not without a branch:
    // whether two neighbours overlap is a toss-up the processor cannot foresee.
    const size_t room = pairCount_ + (end - first);
    if (found_.size() < room) found_.resize(2 * room);
    Pair* found = found_.data();
    size_t count = pairCount_;
    const Placed at = placed_[a];
    const int layer = layer_[a];
    for (uint32_t b = first; b < end; ++b) {
        const Placed& other = placed_[b];
        const float dx = other.x - at.x;
        const float dy = other.y - at.y;
        const float squared = dx * dx + dy * dy;
        const float reach = at.radius + other.radius;
        const bool sameLayer = layer_[b] == layer;
        found[count] = {a, b};
        count += static_cast<size_t>(sameLayer & (squared < reach * reach));
        if (!sameLayer) {
            if (const float near = reach + kOtherLayerMargin; squared < near * near) {
                nearOtherLayer_[memberAt_[a]] = 1;
                nearOtherLayer_[memberAt_[b]] = 1;
            }
        }
    }
    pairCount_ = count;
}

// A pass pushes the pairs in the order they were found, each push reading what the earlier
// pushes of its two members left. Pairs with no member in common may go in either order with the
// very same result, so the pairs are sorted into waves, each pair in the wave after the latest
// wave holding an earlier pair of one of its members. No two pairs of a wave share a member: the
// processor works on several at once instead of waiting on each square root and division in turn.
void Crowd::OrderInWaves() {
    lastWave_.assign(placed_.size(), 0);
    waveOf_.resize(pairCount_);
    // Counted as they come, for a counting sort by wave: waveEnd_[k + 1] counts wave k's pairs.
    waveEnd_.assign(1, 0);
    for (size_t p = 0; p < pairCount_; ++p) {
        const Pair pair = found_[p];
        const uint32_t wave = std::max(lastWave_[pair.a], lastWave_[pair.b]);
        waveOf_[p] = wave;
        lastWave_[pair.a] = wave + 1;
        lastWave_[pair.b] = wave + 1;
        if (wave + 1 == waveEnd_.size()) waveEnd_.push_back(0);
        ++waveEnd_[wave + 1];
    }
    // Where each wave starts; after the scatter, where each ends.
    for (size_t k = 1; k < waveEnd_.size(); ++k) waveEnd_[k] += waveEnd_[k - 1];
    waves_.resize(pairCount_);
    for (size_t p = 0; p < pairCount_; ++p) waves_[waveEnd_[waveOf_[p]]++] = found_[p];
    waveEnd_.pop_back();
}

void Crowd::PushAll() {
    Placed* placed = placed_.data();
    const Pair* pairs = waves_.data();
    size_t first = 0;
    for (const uint32_t end : waveEnd_) {
#if defined(__SSE2__)
        for (; first + 4 <= end; first += 4) PushFour(placed, pairs + first);
#endif
        for (; first < end; ++first) Push(placed[pairs[first].a], placed[pairs[first].b]);
    }
}

void Crowd::Push(Placed& a, Placed& b) {
    const float inverseMassA = a.inverseMass;
    const float inverseMassB = b.inverseMass;
    const float shares = inverseMassA + inverseMassB;
    if (shares <= 0.0f) return;
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float distance = std::sqrt(dx * dx + dy * dy);
    const float overlap = a.radius + b.radius - distance;
    // Two members on the very same spot part along x, the lower index to the left (they share
    // a cell, where the lower index comes first).
    const glm::vec2 normal = distance > kSameSpot ? glm::vec2(dx, dy) / distance : glm::vec2(1.0f, 0.0f);
    const glm::vec2 push = normal * (overlap / shares);
    // Worked out either way and kept only where the two overlap, by select rather than by
    // branch: after the first pushes, which pairs still overlap is anyone's guess.
    const bool apart = overlap <= 0.0f;
    a.x = apart ? a.x : a.x - push.x * inverseMassA;
    a.y = apart ? a.y : a.y - push.y * inverseMassA;
    b.x = apart ? b.x : b.x + push.x * inverseMassB;
    b.y = apart ? b.y : b.y + push.y * inverseMassB;
}

#if defined(__SSE2__)
// Four pairs of one wave, one to a lane: lane by lane the very operations of Push, in the same
// order, so that the members end on the same bits. The eight members are all different.
void Crowd::PushFour(Placed* placed, const Pair* pairs) {
    __m128 ax = _mm_loadu_ps(&placed[pairs[0].a].x);
    __m128 ay = _mm_loadu_ps(&placed[pairs[1].a].x);
    __m128 aRadius = _mm_loadu_ps(&placed[pairs[2].a].x);
    __m128 aInverseMass = _mm_loadu_ps(&placed[pairs[3].a].x);
    _MM_TRANSPOSE4_PS(ax, ay, aRadius, aInverseMass);
    __m128 bx = _mm_loadu_ps(&placed[pairs[0].b].x);
    __m128 by = _mm_loadu_ps(&placed[pairs[1].b].x);
    __m128 bRadius = _mm_loadu_ps(&placed[pairs[2].b].x);
    __m128 bInverseMass = _mm_loadu_ps(&placed[pairs[3].b].x);
    _MM_TRANSPOSE4_PS(bx, by, bRadius, bInverseMass);

    const __m128 zero = _mm_setzero_ps();
    const __m128 shares = _mm_add_ps(aInverseMass, bInverseMass);
    const __m128 dx = _mm_sub_ps(bx, ax);
    const __m128 dy = _mm_sub_ps(by, ay);
    const __m128 distance = _mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(dx, dx), _mm_mul_ps(dy, dy)));
    const __m128 overlap = _mm_sub_ps(_mm_add_ps(aRadius, bRadius), distance);
    const __m128 distinct = _mm_cmpgt_ps(distance, _mm_set1_ps(kSameSpot));
    const __m128 normalX = Select(distinct, _mm_div_ps(dx, distance), _mm_set1_ps(1.0f));
    const __m128 normalY = Select(distinct, _mm_div_ps(dy, distance), zero);
    const __m128 share = _mm_div_ps(overlap, shares);
    const __m128 pushX = _mm_mul_ps(normalX, share);
    const __m128 pushY = _mm_mul_ps(normalY, share);
    // Not (shares <= 0) and not (overlap <= 0), as Push asks, so that NaNs go the same way.
    const __m128 pushed = _mm_and_ps(_mm_cmpnle_ps(shares, zero), _mm_cmpnle_ps(overlap, zero));
    ax = Select(pushed, _mm_sub_ps(ax, _mm_mul_ps(pushX, aInverseMass)), ax);
    ay = Select(pushed, _mm_sub_ps(ay, _mm_mul_ps(pushY, aInverseMass)), ay);
    bx = Select(pushed, _mm_add_ps(bx, _mm_mul_ps(pushX, bInverseMass)), bx);
    by = Select(pushed, _mm_add_ps(by, _mm_mul_ps(pushY, bInverseMass)), by);

    _MM_TRANSPOSE4_PS(ax, ay, aRadius, aInverseMass);
    _mm_storeu_ps(&placed[pairs[0].a].x, ax);
    _mm_storeu_ps(&placed[pairs[1].a].x, ay);
    _mm_storeu_ps(&placed[pairs[2].a].x, aRadius);
    _mm_storeu_ps(&placed[pairs[3].a].x, aInverseMass);
    _MM_TRANSPOSE4_PS(bx, by, bRadius, bInverseMass);
    _mm_storeu_ps(&placed[pairs[0].b].x, bx);
    _mm_storeu_ps(&placed[pairs[1].b].x, by);
    _mm_storeu_ps(&placed[pairs[2].b].x, bRadius);
    _mm_storeu_ps(&placed[pairs[3].b].x, bInverseMass);
}
#endif

void Crowd::Unbin() {
    for (size_t place = 0; place < memberAt_.size(); ++place) {
        Member& member = members_[memberAt_[place]];
        const glm::vec2 to(placed_[place].x, placed_[place].y);
        const glm::vec2 from = starts_[memberAt_[place]];
        const glm::vec2 shift = to - from;
        const float length = glm::length(shift);
        member.position = length > member.maxShift ? from + shift * (member.maxShift / length) : to;
    }
}
