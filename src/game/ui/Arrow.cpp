#include "game/ui/Arrow.h"

#include "platform/prefs/Prefs.h"

void Arrow::SetTutorialInt(int i) {
    if (Prefs::GetInt("Tutorial", -1) >= i) return;
    Prefs::SetInt("Tutorial", i);
    isVisible = true;
}

void Arrow::Disable() { isVisible = false; }
