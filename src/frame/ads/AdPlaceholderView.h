#pragma once

#include "platform/core/Behaviour.h"

class Button;
class Text;

namespace Orvane::Playkit {

class AdsManager;

/// What the simulated ad network draws: the full-screen "ad" card with its countdown and its
/// skip or close button, the banner's text, and the mediation debugger's panel. Follows the
/// network every frame; the buttons act on the network as a player's presses would, and Esc does
/// what a press on the shown close button would.
class AdPlaceholderView : public Behaviour {
public:
    // Scene references.
    Ref<AdsManager> ads;
    Ref<GameObject> card;
    Ref<Text> tTitle;      // "AD", the format and the network
    Ref<Text> tCountdown;  // seconds left, or what pressing close gives
    Ref<Button> bClose;    // skip or close
    Ref<Text> tClose;
    Ref<Button> bCard;  // a press on the ad itself
    Ref<Text> tBanner;
    Ref<Button> bBanner;
    Ref<GameObject> debugger;
    Ref<Text> tDebugger;
    Ref<Button> bDebuggerClose;

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;
};

}  // namespace Orvane::Playkit
