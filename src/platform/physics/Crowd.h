#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

/// Keeps a crowd of round bodies apart: the pairs of members on the same layer whose circles
/// overlap are pushed apart, each member giving way in proportion to its inverse mass. Members
/// are sorted into a grid of cells a little wider than the largest member, so one step costs
/// O(members + overlapping pairs) however the crowd is packed. Box2D keeps such a crowd apart
/// too, but creates and destroys a contact for every pair that comes near, which at thousands
/// of bodies costs far more than the pushing itself.
class Crowd {
public:
    // Passes over the overlapping pairs per step: the second settles most of what the first
    // pushed into a third member, and a crowd pressed together still spreads out within steps.
    static constexpr int kIterations = 2;

    // A member pushed back against its own move in the last step takes this share of that push
    // off its move before the pairs are sought, as one walking into a crowd that will not give
    // way gets no further. Without it a crowd pressing on towards one spot piles up ever deeper,
    // the pushes from behind growing with the depth; below 1, so that a member left alone is
    // back to its full stride within steps.
    static constexpr float kHeldBackShare = 0.9f;
    // A member is held back by no less than this, so that one left alone comes to rest.
    static constexpr float kLeastHeldBack = 1.0e-4f;

    // Members of different layers within this much of touching are flagged, so that whoever
    // keeps those apart can look at them.
    static constexpr float kOtherLayerMargin = 0.2f;

    struct Member {
        glm::vec2 position{0.0f};
        float radius = 0.0f;
        float inverseMass = 0.0f;
        int layer = 0;
        // The most the member is pushed in one step: a crowd pressing on from behind must not
        // drive it into a wall faster than the wall pushes back.
        float maxShift = 0.0f;
        // How far the member moved by itself since the last step, and how far it was pushed then.
        glm::vec2 ownMove{0.0f};
        glm::vec2 lastShift{0.0f};
    };

    void Clear() { members_.clear(); }
    void Add(const Member& member) { members_.push_back(member); }
    /// Holds back the members pushed back against their own moves, then pushes the overlapping
    /// members apart, each by at most its `maxShift` beyond its place held back to;
    /// `members()[i].position` then holds where member i went. A member of zero inverse mass
    /// does not move. Deterministic: the same members in the same order give the same positions.
    /// Reuses its buffers, so a crowd that does not grow allocates nothing.
    void Separate();
    const std::vector<Member>& members() const { return members_; }
    /// After `Separate`: member i was within `kOtherLayerMargin` of touching one of another layer.
    bool nearOtherLayer(size_t i) const { return nearOtherLayer_[i] != 0; }

private:
    // Two members, by their places in cell order.
    struct Pair {
        uint32_t a;
        uint32_t b;
    };
    // A member where the pushes have it, in cell order: what a push reads of one member, together.
    struct Placed {
        float x;
        float y;
        float radius;
        float inverseMass;
    };

    static glm::vec2 HeldBack(const Member& member);
    void Bin();
    void FindPairs();
    void CollectPairs(uint32_t a, uint32_t first, uint32_t end);
    void OrderInWaves();
    void PushAll();
    static void Push(Placed& a, Placed& b);
#if defined(__SSE2__)
    static void PushFour(Placed* placed, const Pair* pairs);
#endif
    void Unbin();

    std::vector<Member> members_;
    // The grid: columns_ x rows_ cells of cellSize_ from corner_, row by row. Members outside it
    // (a crowd spread wider than the grid may be) count as in its nearest edge cell.
    glm::vec2 corner_{0.0f};
    float cellSize_ = 1.0f;
    uint32_t columns_ = 0;
    uint32_t rows_ = 0;
    std::vector<glm::vec2> starts_;    // where each member's pushes begin, held back
    std::vector<uint32_t> cellOf_;     // each member's cell
    std::vector<uint32_t> columnOf_;   // and the column it is in
    std::vector<uint32_t> cellStart_;  // the members of cell k: places cellStart_[k] .. cellStart_[k + 1]
    std::vector<uint32_t> placeOf_;    // each member's place in cell order
    // The members in cell order (by index within a cell), so that neighbours are near each other
    // in memory.
    std::vector<uint32_t> memberAt_;
    std::vector<Placed> placed_;
    std::vector<int> layer_;
    // The overlapping pairs as found, the first pairCount_ of the buffer, and the same pairs
    // ordered in waves for the pushes.
    std::vector<Pair> found_;
    size_t pairCount_ = 0;
    std::vector<Pair> waves_;
    std::vector<uint32_t> waveOf_;    // each pair's wave
    std::vector<uint32_t> lastWave_;  // by place: the wave of the member's latest pair, plus one
    std::vector<uint32_t> waveEnd_;   // where each wave ends in waves_
    std::vector<uint8_t> nearOtherLayer_;
};
