#pragma once

/// How a 3D voice fades with distance from the listener. Both match an OpenAL clamped distance
/// model with the reference distance at `minDistance` and rolloff factor 1.
enum class AudioRolloffMode {
    /// Full volume up to minDistance, then minDistance / distance; no further fade past maxDistance.
    Logarithmic,
    /// Full volume up to minDistance, then a straight fade to silence at maxDistance.
    Linear,
};

/// The 3D settings of one voice, handed to the backend as a whole.
struct VoiceSpatial {
    /// 0 is heard the same wherever the listener is (2D), 1 is fully positioned (3D); values
    /// between are a mix the backend may approximate.
    float blend = 0.0f;
    /// Metres. The backend treats a maxDistance below minDistance as minDistance.
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    AudioRolloffMode rolloff = AudioRolloffMode::Logarithmic;

    bool operator==(const VoiceSpatial&) const = default;
};
