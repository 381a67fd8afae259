#pragma once

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"

class Image;
class RectTransform;
class Text;

namespace Orvane::Playkit {

/// How an on/off switch of the frame's screens reads: a track, bright when on and grey when off,
/// with its knob at the right end when on and at the left when off, and "ON" or "OFF" on the
/// other side of the knob in the player's language.
class SwitchLook : public Behaviour {
public:
    // The labels, as keys of the language tables.
    static constexpr const char* kOnText = "ON";
    static constexpr const char* kOffText = "OFF";
    static constexpr glm::vec4 kOnColour{0.22f, 0.72f, 0.38f, 1.0f};
    static constexpr glm::vec4 kOffColour{0.55f, 0.57f, 0.62f, 1.0f};

    // Scene references.
    Ref<Image> track;
    Ref<RectTransform> knob;  // centred in the track, moved along x
    Ref<Text> state;          // "ON" or "OFF", centred in the track, moved opposite the knob
    /// How far the knob's centre moves from the track's centre (reference pixels).
    float knobTravel = 0.0f;
    /// How far the label's centre sits from the track's centre, on the side away from the knob.
    float labelShift = 0.0f;

    /// Shows `on`. O(1); the label is translated afresh.
    void Show(bool on);
    bool shown() const { return on_; }

protected:
    void OnEnable() override;

private:
    bool on_ = false;
    bool listening_ = false;
};

}  // namespace Orvane::Playkit
