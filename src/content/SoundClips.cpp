/*
 * Synthesises a fixed table of short sine tones into audio clips. On the first call of All each
 * table row goes through Synthesise, which slides the pitch and fades the volume, and the finished
 * list stays in a function static for later callers. A row's place in the table is its clip's
 * index, so reordering rows changes which sound an index plays.
 */
#include "content/SoundClips.h"

#include <cmath>
#include <numbers>
#include <string>

#include "platform/audio/AudioClip.h"

namespace {

// Samples can hold pitches up to half this rate, 4000 Hz; the highest the table reaches is 1200 *
// 1.2 = 1440 Hz.
constexpr int kSampleRate = 8000;

struct Tone {
    float hertz;
    float seconds;
    float slide;  // the pitch at the end, as a fraction of the start
};

// Index by index, in the sound player's order.
constexpr Tone kTones[SoundClips::kCount] = {
    {220.0f, 0.06f, 0.5f},  {160.0f, 0.09f, 0.4f}, {300.0f, 0.05f, 0.6f},  // shots
    {140.0f, 0.08f, 0.5f},  {90.0f, 0.16f, 0.3f},  {360.0f, 0.04f, 0.7f}, {520.0f, 0.08f, 1.2f},
    {540.0f, 0.08f, 1.2f},  {560.0f, 0.08f, 1.2f},                                                // weapon chosen
    {580.0f, 0.08f, 1.2f},  {600.0f, 0.08f, 1.2f}, {620.0f, 0.08f, 1.2f}, {660.0f, 0.12f, 1.5f},  // hostage rescued
    {440.0f, 0.10f, 1.3f},                                                                        // hired
    {880.0f, 0.06f, 1.0f},                                                                        // confirm
    {990.0f, 0.05f, 1.1f},                                                                        // gem paid
    {520.0f, 0.20f, 2.0f},                                                                        // pad completed
    {1200.0f, 0.04f, 1.2f},                                                                       // pickup
    {400.0f, 0.07f, 1.4f},                                                                        // panel opened
};

std::shared_ptr<const AudioClip> Synthesise(int index, const Tone& tone) {
    // 0.20 s gives 1600 samples. A tone shorter than one sample gives 0, and the loop with its
    // division by count is then skipped.
    const int count = static_cast<int>(tone.seconds * static_cast<float>(kSampleRate));
    std::vector<float> samples(static_cast<size_t>(count));
    double phase = 0.0;
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(count);
        // A straight-line slide: 220 Hz with a slide of 0.5 is at 165 Hz halfway.
        const double hertz = tone.hertz * (1.0f + (tone.slide - 1.0f) * t);
        // Summing the phase step by step keeps the wave continuous while the pitch moves.
        phase += 2.0 * std::numbers::pi * hertz / kSampleRate;
        samples[static_cast<size_t>(i)] = 0.4f * (1.0f - t) * static_cast<float>(std::sin(phase));
    }
    return AudioClip::FromSamples("Effect" + std::to_string(index), std::move(samples), kSampleRate);
}

}  // namespace

const std::vector<std::shared_ptr<const AudioClip>>& SoundClips::All() {
    static const std::vector<std::shared_ptr<const AudioClip>> clips = [] {
        std::vector<std::shared_ptr<const AudioClip>> made;
        for (int i = 0; i < kCount; ++i) made.push_back(Synthesise(i, kTones[i]));
        return made;
    }();
    return clips;
}
