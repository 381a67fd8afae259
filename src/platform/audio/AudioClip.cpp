/*
 * Makes clips through two factories that settle the sample rate and length first, because the
 * private constructor stores whatever it is given.
 */
#include "platform/audio/AudioClip.h"

#include <spdlog/spdlog.h>

namespace {

int CheckedSampleRate(const std::string& name, int sampleRate) {
    if (sampleRate > 0) return sampleRate;
    spdlog::error("clip '{}' has sample rate {}; using {}", name, sampleRate, AudioClip::kDefaultSampleRate);
    return AudioClip::kDefaultSampleRate;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate, float length)
    : name_(std::move(name)), samples_(std::move(samples)), sampleRate_(sampleRate), length_(length) {}

std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> samples, int sampleRate) {
    const int rate = CheckedSampleRate(name, sampleRate);
    // Must run before `samples` is moved from. The division is done in double because float cannot
    // hold every count above 16,777,216; 66,150 samples at 44,100 give 1.5 seconds.
    const float length = static_cast<float>(static_cast<double>(samples.size()) / rate);
    // `std::make_shared` cannot reach the private constructor, hence the plain `new`.
    return std::shared_ptr<const AudioClip>(new AudioClip(std::move(name), std::move(samples), rate, length));
}

std::shared_ptr<const AudioClip> AudioClip::OfLength(std::string name, float seconds, int sampleRate) {
    const int rate = CheckedSampleRate(name, sampleRate);
    const float length = seconds > 0.0f ? seconds : 0.0f;  // also turns NaN into 0
    return std::shared_ptr<const AudioClip>(new AudioClip(std::move(name), {}, rate, length));
}
