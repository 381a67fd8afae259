#pragma once

#include <memory>
#include <vector>

#include "game/shared/Sounds.h"

class AudioClip;

/// The game's sounds, made from notes at start so that no sound files are needed: tones, noise
/// bursts and pitch sweeps, each shaped by a quick attack and a fading tail, mixed into mono float
/// samples.
class SoundSynth {
public:
    static constexpr int kSampleRate = 22050;
    static constexpr int kEffectCount = Sounds::kCount;

    enum class Wave { Sine, Square, Triangle, Saw, Noise };

    /// One sound: its pitch glides from `startHz` to `endHz` (for noise: the brightness), it rises
    /// over `attack` seconds and fades to silence by the end of `seconds`.
    struct Note {
        Wave wave = Wave::Sine;
        float startHz = 440.0f;
        float endHz = 440.0f;
        float seconds = 0.1f;
        float volume = 0.5f;
        float attack = 0.005f;
    };

    /// The samples of `note`; it starts and ends at silence, so it never clicks. O(samples).
    static std::vector<float> Render(const Note& note);
    /// Adds `sound` into `mix` from `atSeconds` on, growing `mix` as needed; the sum is clipped to
    /// [-1, 1].
    static void MixInto(std::vector<float>& mix, const std::vector<float>& sound, float atSeconds);

    /// The game's 19 effects in the order of its sound player: shots of the six weapons (0 to 5),
    /// weapon chosen (6 to 11), hostage rescued (12), hired (13), confirm (14), gem paid (15), pad
    /// done (16), pickup (17), panel (18). Built once and shared.
    static const std::vector<std::shared_ptr<const AudioClip>>& Effects();
    /// A calm eight-second loop of bass, chords and a soft beat that joins itself without a seam.
    /// Built once and shared.
    static const std::shared_ptr<const AudioClip>& Music();
    /// A brisker eight-second loop of arpeggios for the menus. Built once and shared.
    static const std::shared_ptr<const AudioClip>& MenuMusic();
};
