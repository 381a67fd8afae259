/*
 * Registers the listener with the engine's audio system while it is enabled.
 */
#include "platform/audio/AudioListener.h"

#include "platform/Engine.h"
#include "platform/audio/AudioSystem.h"

void AudioListener::OnEnable() { Engine::Current().audio().AddListener(*this); }

void AudioListener::OnDisable() { Engine::Current().audio().RemoveListener(*this); }
