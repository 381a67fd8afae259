#include "game/ui/Arrow1.h"

void Arrow1::SetWorldTutorial() { isVisible = true; }

void Arrow1::Disable() { isVisible = false; }
