/*
 * Synthesises the game's effects and two music loops as sample buffers, with no sound files read
 * here. Render turns one note into samples and MixInto lays them over a growing mix at a given
 * time; the effect recipes and both loops are built from these two. The finished buffers become
 * shared audio clips, made on the first request and kept for the rest of the run. Render starts
 * from the same state on each call, so a recipe gives the same sound each time.
 */
#include "content/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "game/shared/Sounds.h"
#include "platform/audio/AudioClip.h"

namespace {

using Wave = SoundSynth::Wave;
using Note = SoundSynth::Note;

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// One cycle of the wave as a level between -1 and 1. The triangle starts at its peak: 1 at phase
// 0, -1 at 0.5, then up again. Noise has no cycle and is made in Render, so it gives silence here.
float Oscillator(Wave wave, float phase) {  // phase in [0, 1)
    switch (wave) {
        case Wave::Sine:
            return std::sin(kTwoPi * phase);
        case Wave::Square:
            return phase < 0.5f ? 0.7f : -0.7f;  // squares sound louder: tamed
        case Wave::Triangle:
            return 4.0f * std::abs(phase - 0.5f) - 1.0f;
        case Wave::Saw:
            return 0.8f * (2.0f * phase - 1.0f);
        case Wave::Noise:
            return 0.0f;
    }
    return 0.0f;
}

// The mix: recorded over a minute of fighting, the loudest shot peaks a few dB over the music's own
// peak, not 14 dB over it, so the music still carries the fight. Effects are taken down by the
// one level, the music brought up by the other.
constexpr float kEffectsLevel = 0.32f;  // -10 dB
constexpr float kMusicLevel = 2.0f;     // +6 dB

// Clamps after the gain, so a raised peak is flattened rather than leaving the range: 0.6 at level
// 2.0 would be 1.2 and becomes 1.
std::vector<float> Scaled(std::vector<float> samples, float level) {
    for (float& sample : samples) sample = std::clamp(sample * level, -1.0f, 1.0f);
    return samples;
}

// Semitones above A4 (440 Hz).
float Pitch(float semitones) { return 440.0f * std::pow(2.0f, semitones / 12.0f); }

// Each pair is a start time in seconds and a note. The mix begins empty and ends with the note
// that finishes last, so notes may overlap or leave gaps.
std::vector<float> Join(std::initializer_list<std::pair<float, Note>> notes) {
    std::vector<float> mix;
    for (const auto& [at, note] : notes) SoundSynth::MixInto(mix, SoundSynth::Render(note), at);
    return mix;
}

// A noise burst whose cut-off closes from 6000 to 800 Hz, over a square-wave thump that drops to
// 35% of its pitch and stops a little sooner. For the pistol the thump falls from 320 to 112 Hz in
// 0.072 of the 0.09 seconds.
std::vector<float> Shot(float bodyHz, float seconds, float noise) {
    return Join({{0.0f, Note{Wave::Noise, 6000.0f, 800.0f, seconds, noise, 0.001f}},
                 {0.0f, Note{Wave::Square, bodyHz, bodyHz * 0.35f, seconds * 0.8f, 0.35f, 0.001f}}});
}

// The recipe for one effect index, before the effects level is applied. An index without a case
// gives an empty buffer.
std::vector<float> EffectSamples(int index) {
    switch (index) {
        case Sounds::kShot + 0:
            return Shot(320.0f, 0.09f, 0.55f);  // pistol
        case Sounds::kShot + 1:
            return Shot(420.0f, 0.06f, 0.45f);  // rifle: short and bright
        case Sounds::kShot + 2:
            return Shot(160.0f, 0.22f, 0.75f);  // shotgun: long and heavy
        case Sounds::kShot + 3:
            return Shot(520.0f, 0.05f, 0.4f);  // machine gun
        case Sounds::kShot + 4:
            return Shot(110.0f, 0.30f, 0.8f);  // heavy gun
        case Sounds::kShot + 5:
            return Join({{0.0f, Note{Wave::Saw, 1500.0f, 300.0f, 0.12f, 0.4f}}});  // energy gun
        case Sounds::kWeaponChosen + 0:
        case Sounds::kWeaponChosen + 1:
        case Sounds::kWeaponChosen + 2:
        case Sounds::kWeaponChosen + 3:
        case Sounds::kWeaponChosen + 4:
        case Sounds::kWeaponChosen + 5: {
            // Weapon chosen: two rising blips, a little higher for each weapon.
            const float base = static_cast<float>(index - Sounds::kWeaponChosen) * 2.0f;
            // Each weapon is two semitones above the one before, and the second blip is a fifth (7
            // semitones) above the first, starting as it ends. The sixth weapon plays 10 and then
            // 17.
            return Join({{0.0f, Note{Wave::Square, Pitch(base), Pitch(base), 0.06f, 0.3f}},
                         {0.06f, Note{Wave::Square, Pitch(base + 7.0f), Pitch(base + 7.0f), 0.09f, 0.3f}}});
        }
        case Sounds::kRescued:  // a bright arpeggio: a bright arpeggio
            // C, E, G and the C above. Notes start every 0.09 seconds but last 0.12 or more, so
            // each runs into the next.
            return Join({{0.0f, Note{Wave::Triangle, Pitch(3), Pitch(3), 0.12f, 0.5f}},
                         {0.09f, Note{Wave::Triangle, Pitch(7), Pitch(7), 0.12f, 0.5f}},
                         {0.18f, Note{Wave::Triangle, Pitch(10), Pitch(10), 0.12f, 0.5f}},
                         {0.27f, Note{Wave::Triangle, Pitch(15), Pitch(15), 0.25f, 0.5f}}});
        case Sounds::kHired:
            return Join({{0.0f, Note{Wave::Sine, Pitch(0), Pitch(0), 0.1f, 0.5f}},
                         {0.1f, Note{Wave::Sine, Pitch(5), Pitch(5), 0.16f, 0.5f}}});
        case Sounds::kConfirm:
            return Join({{0.0f, Note{Wave::Sine, Pitch(12), Pitch(12), 0.07f, 0.45f}}});  // confirm
        case Sounds::kGemPaid:                                                            // a glassy sparkle
            return Join({{0.0f, Note{Wave::Sine, Pitch(19), Pitch(21), 0.08f, 0.35f}},
                         {0.03f, Note{Wave::Sine, Pitch(24), Pitch(24), 0.08f, 0.25f}}});
        case Sounds::kPadDone:  // a short fanfare
            // G, C, E climbing; the last note sounds together with a triangle C an octave below
            // the middle one, which gives the ending its weight.
            return Join({{0.0f, Note{Wave::Square, Pitch(-2), Pitch(-2), 0.12f, 0.3f}},
                         {0.12f, Note{Wave::Square, Pitch(3), Pitch(3), 0.12f, 0.3f}},
                         {0.24f, Note{Wave::Square, Pitch(7), Pitch(7), 0.3f, 0.3f}},
                         {0.24f, Note{Wave::Triangle, Pitch(-9), Pitch(-9), 0.3f, 0.4f}}});
        case Sounds::kPickup:  // a coin
            return Join({{0.0f, Note{Wave::Square, Pitch(14), Pitch(14), 0.05f, 0.3f}},
                         {0.05f, Note{Wave::Square, Pitch(19), Pitch(19), 0.1f, 0.3f}}});
        case Sounds::kPanel:
            // The cut-off opens from 400 to 3000 Hz, and the slow attack of 0.08 seconds swells
            // the noise in instead of striking it.
            return Join({{0.0f, Note{Wave::Noise, 400.0f, 3000.0f, 0.2f, 0.6f, 0.08f}}});  // panel: a whoosh
        default:
            return {};
    }
}

std::vector<float> MusicSamples() {
    constexpr float kBeat = 0.5f;  // 120 beats a minute, 16 beats
    // A minor, F major, C major, G major: the bass walks in eighths, chords ring on each bar.
    const float roots[4] = {-24.0f, -28.0f, -21.0f, -26.0f};
    // Semitones from each bar's root to its third: 3 makes the first chord minor, 4 makes the
    // others major.
    const float thirds[4] = {3.0f, 4.0f, 4.0f, 4.0f};
    // Full length from the start, 16 * 0.5 = 8 seconds, so the notes are added into silence
    // already there.
    std::vector<float> mix(static_cast<size_t>(16.0f * kBeat * SoundSynth::kSampleRate), 0.0f);
    for (int bar = 0; bar < 4; ++bar) {
        const float start = static_cast<float>(bar) * 4.0f * kBeat;
        const float root = roots[bar];
        for (int eighth = 0; eighth < 8; ++eighth) {
            // Every second eighth jumps an octave up. Notes last 0.225 of their 0.25 seconds,
            // which leaves a short gap between them.
            const float octave = eighth % 2 == 1 ? 12.0f : 0.0f;
            SoundSynth::MixInto(mix,
                                SoundSynth::Render({Wave::Triangle, Pitch(root + octave), Pitch(root + octave),
                                                    kBeat * 0.45f, 0.28f, 0.004f}),
                                start + static_cast<float>(eighth) * kBeat * 0.5f);
        }
        // Root, third and fifth an octave above the bass root. In the first bar, root -24 gives
        // -12, -9 and -5: A, C and E. The slow attack of 0.2 seconds keeps the chord behind the
        // bass.
        for (float interval : {12.0f, 12.0f + thirds[bar], 19.0f}) {
            SoundSynth::MixInto(mix,
                                SoundSynth::Render({Wave::Sine, Pitch(root + interval), Pitch(root + interval),
                                                    4.0f * kBeat * 0.95f, 0.08f, 0.2f}),
                                start);
        }
        // Short noise ticks fall halfway between beats, the second and fourth louder. A sine
        // dropping from 110 to 45 Hz serves as the drum on the first and third beats.
        for (int beat = 0; beat < 4; ++beat) {
            SoundSynth::MixInto(mix,
                                SoundSynth::Render({Wave::Noise, 9000.0f, 5000.0f, 0.04f, beat % 2 ? 0.12f : 0.07f}),
                                start + (static_cast<float>(beat) + 0.5f) * kBeat);
            if (beat % 2 == 0) {
                SoundSynth::MixInto(mix, SoundSynth::Render({Wave::Sine, 110.0f, 45.0f, 0.15f, 0.45f, 0.002f}),
                                    start + static_cast<float>(beat) * kBeat);
            }
        }
    }
    // The last notes end before 8 seconds, so this cuts nothing now; it holds the loop to its
    // length if a later note runs over, since MixInto would lengthen the mix.
    mix.resize(static_cast<size_t>(16.0f * kBeat * SoundSynth::kSampleRate));  // the loop length exactly
    return mix;
}

// A brisker loop for the menus: C, A minor, F and G as rising arpeggios over a bass on every beat.
std::vector<float> MenuMusicSamples() {
    constexpr float kBeat = 0.4f;  // 150 beats a minute, 16 beats
    const float roots[4] = {-21.0f, -24.0f, -28.0f, -26.0f};
    const float chords[4][3] = {{0.0f, 4.0f, 7.0f}, {0.0f, 3.0f, 7.0f}, {0.0f, 4.0f, 7.0f}, {0.0f, 4.0f, 7.0f}};
    std::vector<float> mix(static_cast<size_t>(16.0f * kBeat * SoundSynth::kSampleRate), 0.0f);
    for (int bar = 0; bar < 4; ++bar) {
        const float start = static_cast<float>(bar) * 4.0f * kBeat;
        for (int step = 0; step < 16; ++step) {
            // Three chord notes, then the same three an octave up, repeating every six steps: a
            // major chord runs 0, 4, 7, 12, 16, 19. Each bar starts the pattern afresh, so its 16
            // steps break off at step 15 on the upper root.
            const float note = roots[bar] + 24.0f + chords[bar][step % 3] + (step % 6 >= 3 ? 12.0f : 0.0f);
            SoundSynth::MixInto(
                mix, SoundSynth::Render({Wave::Square, Pitch(note), Pitch(note), kBeat * 0.22f, 0.05f, 0.003f}),
                start + static_cast<float>(step) * kBeat * 0.25f);
        }
        for (int beat = 0; beat < 4; ++beat) {
            SoundSynth::MixInto(
                mix, SoundSynth::Render({Wave::Triangle, Pitch(roots[bar]), Pitch(roots[bar]), kBeat * 0.8f, 0.3f}),
                start + static_cast<float>(beat) * kBeat);
        }
    }
    mix.resize(static_cast<size_t>(16.0f * kBeat * SoundSynth::kSampleRate));  // the loop length exactly
    return mix;
}

}  // namespace

// Renders one note as volume * rise * tail * wave. Both frequencies must be above zero, as the
// glide raises their ratio to a power; for noise they steer the filter's cut-off instead of a
// pitch. The buffer holds at least one sample, even for a note of no length.
std::vector<float> SoundSynth::Render(const Note& note) {
    const int count = std::max(1, static_cast<int>(note.seconds * static_cast<float>(kSampleRate)));
    std::vector<float> samples(static_cast<size_t>(count));
    // At least one sample long, so an attack of 0 does not divide zero by zero at the first
    // sample.
    const float attack = std::max(note.attack, 1.0f / kSampleRate);
    float phase = 0.0f, low = 0.0f;
    uint32_t noise = 0x2545F491u;
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(kSampleRate);
        // Runs from 0 to just under 1. A glide from 440 to 110 Hz passes 220 halfway, not 275.
        const float along = static_cast<float>(i) / static_cast<float>(count);
        // Pitch glides evenly in octaves, as the ear hears it.
        const float hertz = note.startHz * std::pow(note.endHz / note.startHz, along);
        float value;
        if (note.wave == Wave::Noise) {
            // A linear congruential generator that relies on unsigned wrap-around. The upper 24
            // bits, divided by 2^23 and less 1, give white noise in [-1, 1).
            noise = noise * 1664525u + 1013904223u;
            const float white = static_cast<float>(noise >> 8) / static_cast<float>(1u << 23) - 1.0f;
            // A one-pole low-pass: the cut-off sets how bright the burst is.
            const float keep = std::exp(-kTwoPi * hertz / static_cast<float>(kSampleRate));
            low = low * keep + white * (1.0f - keep);
            // Filtering takes level out of the noise; doubling restores some of it, and the clamp
            // catches the peaks.
            value = std::clamp(low * 2.0f, -1.0f, 1.0f);
        } else {
            value = Oscillator(note.wave, phase);
            // The phase is summed step by step, so a changing pitch bends the wave without a jump.
            // Dropping the whole part keeps it in the [0, 1) that Oscillator expects.
            phase += hertz / static_cast<float>(kSampleRate);
            phase -= std::floor(phase);
        }
        const float rise = std::min(t / attack, 1.0f);
        // A squared fade, quick at first and gentle at the end: a quarter of the level is left
        // halfway, and nearly nothing at the last sample, so the note ends without a click.
        const float tail = (1.0f - along) * (1.0f - along);
        samples[static_cast<size_t>(i)] = note.volume * rise * tail * value;
    }
    return samples;
}

// Adds `sound` to `mix` from `atSeconds`, taking a negative time as 0 and lengthening the mix with
// silence where needed. Each addition is clamped at once, so order matters when the mix is loud:
// 0.9 + 0.4 stops at 1, and adding -0.5 then gives 0.5, not 0.8.
void SoundSynth::MixInto(std::vector<float>& mix, const std::vector<float>& sound, float atSeconds) {
    const auto start = static_cast<size_t>(std::max(0.0f, atSeconds) * static_cast<float>(kSampleRate));
    if (mix.size() < start + sound.size()) mix.resize(start + sound.size(), 0.0f);
    for (size_t i = 0; i < sound.size(); ++i) mix[start + i] = std::clamp(mix[start + i] + sound[i], -1.0f, 1.0f);
}

// Clips are made in index order, so position i holds effect i. The first call renders them all;
// later calls return the same vector.
const std::vector<std::shared_ptr<const AudioClip>>& SoundSynth::Effects() {
    static const std::vector<std::shared_ptr<const AudioClip>> clips = [] {
        std::vector<std::shared_ptr<const AudioClip>> made;
        for (int i = 0; i < kEffectCount; ++i) {
            made.push_back(AudioClip::FromSamples("Effect" + std::to_string(i), Scaled(EffectSamples(i), kEffectsLevel),
                                                  kSampleRate));
        }
        return made;
    }();
    return clips;
}

// The first call renders the whole 8-second loop, so it costs far more than those after it.
const std::shared_ptr<const AudioClip>& SoundSynth::Music() {
    static const std::shared_ptr<const AudioClip> music =
        AudioClip::FromSamples("Music", Scaled(MusicSamples(), kMusicLevel), kSampleRate);
    return music;
}

const std::shared_ptr<const AudioClip>& SoundSynth::MenuMusic() {
    static const std::shared_ptr<const AudioClip> music =
        AudioClip::FromSamples("MenuMusic", MenuMusicSamples(), kSampleRate);
    return music;
}
