#include "platform/audio/AudioSystem.h"
void AudioSystem::Update() {}
