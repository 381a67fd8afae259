/*
 * Assigns this install to one test group and answers questions about it. The first call to
 * GetPlayerSample draws and stores a group if the preference key is absent, reads it back and
 * keeps it in _sample; IsPlayerSample and IsPlayerSampleContaine build on that string. Names are
 * compared in their stored form, so the configured campaign number takes part in the match.
 * Answers are kept in memory, so a later SetSample does not change what was already answered in
 * this run.
 */
#include "frame/ABTestingManager.h"

#include <spdlog/spdlog.h>

#include <random>

#include "frame/OVManager.h"
#include "platform/Engine.h"
#include "platform/prefs/Prefs.h"
#include "platform/sdk/DeviceInfo.h"

namespace Orvane::Playkit {

namespace {

std::string_view Trim(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n";
    // Blank text gives an empty view. Otherwise the result points into the caller's text and must
    // not outlive it.
    const size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

// The draw has a generator of its own: taking it from the game's would shift every random
// choice of a seeded run on the first launch. Seeded, so a seeded run draws the same group.
float Draw() {
    std::mt19937 generator(static_cast<std::mt19937::result_type>(Engine::Current().config().seed) ^ 0x0AB7E57u);
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(generator);
}

}  // namespace

int ABTestingManager::campaign() const { return ovManager() ? ovManager()->ovConfig.ABVersion : 0; }

std::string ABTestingManager::ConvertSample(std::string_view sample, bool allVersion) const {
    if (allVersion) return std::string(Trim(sample));
    return std::to_string(campaign()) + "-" + std::string(Trim(sample));
}

std::vector<std::string> ABTestingManager::GetABSamples() const {
    std::vector<std::string> groups;
    if (!ovManager() || ovManager()->ovConfig.ABSamples.empty()) return groups;
    // The control group takes a share like the others and comes first: campaign 3 with samples "a"
    // and "b" gives "3-control", "3-a", "3-b", a third each.
    groups.push_back(ConvertSample("control", false));
    for (const std::string& sample : ovManager()->ovConfig.ABSamples) groups.push_back(ConvertSample(sample, false));
    return groups;
}

float ABTestingManager::GetABPercent() const { return 1.0f / static_cast<float>(GetABSamples().size()); }

// Compares r with the upper bound of each share in turn. With three groups, r = 0.5 is not below
// 0.333 but is below 0.667, so groups[1] is picked.
std::string ABTestingManager::SampleForDraw(const std::vector<std::string>& groups, float r) {
    const float share = 1.0f / static_cast<float>(groups.size());
    for (size_t i = 0; i < groups.size(); ++i) {
        if (r < share * static_cast<float>(i + 1)) return groups[i];
    }
    return "";
}

void ABTestingManager::GenerateSample() {
    if (IsSample()) return;
    // An empty pick is stored too, and the key then counts as a sample, so later launches do not
    // draw again.
    SetSample(SampleForDraw(GetABSamples(), Draw()));
}

bool ABTestingManager::IsSample() const { return Prefs::HasKey(PLAYER_SAMPLE); }

std::string ABTestingManager::GetSample() const { return Prefs::GetString(PLAYER_SAMPLE, ""); }

void ABTestingManager::SetSample(const std::optional<std::string>& sample) {
    if (sample) {
        Prefs::SetString(PLAYER_SAMPLE, *sample);
    } else if (Prefs::HasKey(PLAYER_SAMPLE)) {
        Prefs::DeleteKey(PLAYER_SAMPLE);
    }
}

std::string ABTestingManager::GetPlayerSample() {
    if (_sample) return *_sample;
    GenerateSample();
    _sample = GetSample();
    // The draw above has already been stored. A forced group replaces only the copy in memory, so
    // taking it out of the configuration brings the drawn group back on the next run.
    if (DeviceInfo::IsDevelopmentBuild() && ovManager() && !ovManager()->ovConfig.ABForcedSample.empty()) {
        _sample = ConvertSample(ovManager()->ovConfig.ABForcedSample, false);
    }
    return *_sample;
}

bool ABTestingManager::IsPlayerSample(std::string_view a) {
    auto it = _results.find(a);
    if (it == _results.end()) {
        const bool inGroup = GetPlayerSample() == ConvertSample(a, false);
        it = _results.emplace(std::string(a), inGroup).first;
    }
    return it->second;
}

bool ABTestingManager::IsPlayerSampleContaine(std::string_view a) {
    const std::string sample = GetPlayerSample();
    // The prefix test rejects a group kept from another campaign: in campaign 3, "2-control" fails
    // even though it contains "control".
    return sample.starts_with(std::to_string(campaign()) + "-") && sample.find(a) != std::string::npos;
}

void ABTestingManager::Start() {
    if (ovManager() && ovManager()->ovConfig.ABDebugLog) spdlog::info("[AB Testing] : {}", GetPlayerSample());
}

}  // namespace Orvane::Playkit
