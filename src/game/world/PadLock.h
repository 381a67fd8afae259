#pragma once

#include <cstdint>

#include "platform/core/Behaviour.h"

class GameObject;
namespace Orvane::Playkit {
class I18nElement;
}

/// The lock drawn on a pad that the tutorial keeps shut: a padlock and the reason over the pad
/// while its rule (`TutorialHolds`, by the pad's tag) keeps it shut. It only shows the lock; the
/// same rule, where the pad is used, makes stepping on it do nothing.
class PadLock : public Behaviour {
public:
    Ref<GameObject> mark;                      // (scene) the padlock and its reason, over the pad
    Ref<Orvane::Playkit::I18nElement> reason;  // (scene) the reason's translated text, in the mark

protected:
    void Update() override;

private:
    // What the lock was last set from: the store's stamp (0 before the first look) and the arrow.
    uint64_t prefsSeen_ = 0;
    bool arrowSeen_ = false;
};
