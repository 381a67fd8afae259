#pragma once

#include <memory>
#include <vector>

class AudioClip;

/// The game's own sound effects, one per index of the sound player (shots 0 to 5, weapon chosen 6
/// to 11, hostage rescued 12, hired 13, confirm 14, gem paid 15, pad done 16, pickup 17, panel
/// 18). Short synthesised tones, a few hundred samples each.
class SoundClips {
public:
    static constexpr int kCount = 19;

    /// Built once and shared.
    static const std::vector<std::shared_ptr<const AudioClip>>& All();
};
