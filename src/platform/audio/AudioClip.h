#pragma once

#include <memory>
#include <string>
#include <vector>

/// A sound: mono float samples in [-1, 1] at a sample rate, or only a length (a clip that is
/// timed but not heard, as in headless runs). Immutable once made; shared as
/// std::shared_ptr<const AudioClip> by every source that plays it.
class AudioClip {
public:
    static constexpr int kDefaultSampleRate = 44100;

    /// A clip of `samples` (taken over, not copied); its length is sample count / `sampleRate`.
    /// A sample rate of 0 or less is logged and replaced by 44100.
    static std::shared_ptr<const AudioClip> FromSamples(std::string name, std::vector<float> samples,
                                                        int sampleRate = kDefaultSampleRate);
    /// A clip with no samples that lasts `seconds` (negative or NaN is taken as 0).
    static std::shared_ptr<const AudioClip> OfLength(std::string name, float seconds,
                                                     int sampleRate = kDefaultSampleRate);

    const std::string& name() const { return name_; }
    /// Do not keep a reference past the clip's lifetime. Empty for a clip made by `OfLength`.
    const std::vector<float>& samples() const { return samples_; }
    /// Samples per second.
    int sampleRate() const { return sampleRate_; }
    /// Seconds at pitch 1.
    float length() const { return length_; }

private:
    AudioClip(std::string name, std::vector<float> samples, int sampleRate, float length);

    std::string name_;
    std::vector<float> samples_;
    int sampleRate_;
    float length_;
};
