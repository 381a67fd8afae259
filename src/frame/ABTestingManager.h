#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/BaseManager.h"

namespace Orvane::Playkit {

/// The install's A/B test group: drawn once, stored as "<campaign>-<group>" ("3-control"), and
/// compared with the groups of the current campaign. A group stored by an older campaign stays
/// stored and simply matches nothing.
class ABTestingManager : public BaseManager {
public:
    static constexpr const char* PLAYER_SAMPLE = "OV_PLAYER_SAMPLE";

    /// This install's group in its stored form, drawn on first ask; "" for none. In development
    /// builds a configured forced group replaces it for this run (not stored).
    std::string GetPlayerSample();
    /// The install is in group `a` of the current campaign. Answered once per name per run.
    bool IsPlayerSample(std::string_view a);
    /// The group belongs to the current campaign and contains `a`.
    bool IsPlayerSampleContaine(std::string_view a);
    /// "<campaign>-control" then each configured group, or nothing when none is configured.
    std::vector<std::string> GetABSamples() const;
    /// The share of each group.
    float GetABPercent() const;
    /// Draws and stores a group unless one is stored.
    void GenerateSample();
    /// The group that a draw `r` in [0, 1] picks among `groups` equal shares; "" when none does
    /// (no groups, or r = 1).
    static std::string SampleForDraw(const std::vector<std::string>& groups, float r);

    bool IsSample() const;
    std::string GetSample() const;
    /// Stores `sample`; nullopt deletes the stored group.
    void SetSample(const std::optional<std::string>& sample);
    /// The stored form of a group name: trimmed, and prefixed with the campaign unless `allVersion`.
    std::string ConvertSample(std::string_view sample, bool allVersion) const;

protected:
    void Start() override;

private:
    int campaign() const;

    std::map<std::string, bool, std::less<>> _results;
    std::optional<std::string> _sample;
};

}  // namespace Orvane::Playkit
