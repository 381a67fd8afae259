#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

/// Keeps a crowd of round bodies apart: the pairs of members on the same layer whose circles
/// overlap are pushed apart, each member giving way in proportion to its inverse mass. Members
/// are found over a hashed grid of cells a little wider than the largest member, so one step costs
/// O(members + overlapping pairs) however the crowd is packed. Box2D keeps such a crowd apart
/// too, but creates and destroys a contact for every pair that comes near, which at thousands
/// of bodies costs far more than the pushing itself.
class Crowd {
public:
    // Passes over the overlapping pairs per step: the second settles most of what the first
    // pushed into a third member, and a crowd pressed together still spreads out within steps.
    static constexpr int kIterations = 2;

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
    };

    void Clear() { members_.clear(); }
    void Add(const Member& member) { members_.push_back(member); }
    /// Pushes the overlapping members apart, each by at most its `maxShift`;
    /// `members()[i].position` then holds where member i went. A member of zero inverse mass
    /// does not move. Deterministic: the same members in the same order give the same positions.
    /// Reuses its buffers, so a crowd that does not grow allocates nothing.
    void Separate();
    const std::vector<Member>& members() const { return members_; }
    /// After `Separate`: member i was within `kOtherLayerMargin` of touching one of another layer.
    bool nearOtherLayer(size_t i) const { return nearOtherLayer_[i] != 0; }

private:
    struct Pair {
        int a;
        int b;
    };

    uint32_t BucketOf(int cellX, int cellY) const;
    void Bin();
    void FindPairs();
    void CollectPairs(int i, glm::ivec2 cell, int firstOther);
    void Push(const Pair& pair);

    std::vector<Member> members_;
    std::vector<glm::vec2> starts_;  // where each member was before the pushes
    float cellSize_ = 1.0f;
    uint32_t bucketMask_ = 0;
    std::vector<glm::ivec2> cells_;      // each member's cell
    std::vector<uint32_t> bucketStart_;  // members of bucket k: binned_[bucketStart_[k] .. bucketStart_[k + 1])
    std::vector<int> binned_;            // member indexes by bucket, ascending within one
    std::vector<Pair> pairs_;
    std::vector<uint8_t> nearOtherLayer_;
};
