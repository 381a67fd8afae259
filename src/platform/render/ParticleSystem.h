#pragma once

#include <string>

#include "platform/core/Component.h"

/// An effect the renderer draws at its object (sparks, a muzzle flash, a burst of coins), named by
/// `effect`. It plays on game time: frozen at time scale 0. A non-looping effect stops by itself
/// `duration` seconds after `Play`; deactivating the object or disabling the component stops it.
class ParticleSystem final : public Component {
public:
    ParticleSystem() = default;
    explicit ParticleSystem(std::string effectName) : effect(std::move(effectName)) {}

    /// Starts the effect from its beginning; does nothing while it plays or while the component
    /// is not live (disabled, or on an inactive object).
    void Play();
    /// Stops at once.
    void Stop();
    /// Played and neither stopped nor, when not looping, past its duration.
    bool isPlaying() const;
    /// Game seconds since the last `Play` while playing (a looping effect keeps counting); 0 when
    /// stopped.
    float timeSincePlay() const;

    /// What the renderer draws, e.g. "MuzzleFlash".
    std::string effect;
    /// Seconds of one pass of the effect.
    float duration = 5.0f;
    bool loop = true;
    /// Plays each time the component goes live (object activated, component enabled).
    bool playOnAwake = true;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    double Elapsed() const;

    bool playing_ = false;
    double startTime_ = 0.0;
};
