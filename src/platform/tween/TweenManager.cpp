#include "platform/tween/TweenManager.h"
void TweenManager::Advance(float, float) {}
