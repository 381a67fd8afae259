#include "platform/anim/AnimatorSystem.h"
void AnimatorSystem::Advance(float, float) {}
