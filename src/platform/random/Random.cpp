/*
 * Passes every call to the generator of the engine current at that moment. Callers share one
 * sequence, so an extra draw in one place shifts the results that others get afterwards.
 */
#include "platform/random/Random.h"

#include "platform/Engine.h"

namespace {
RandomGenerator& Generator() { return Engine::Current().random(); }
}  // namespace

void Random::InitState(uint64_t seed) { Generator().Seed(seed); }
float Random::value() { return Generator().Value(); }
float Random::Range(float min, float max) { return Generator().Range(min, max); }
int Random::Range(int min, int max) { return Generator().Range(min, max); }
glm::quat Random::rotation() { return Generator().Rotation(); }
glm::vec2 Random::insideUnitCircle() { return Generator().InsideUnitCircle(); }
glm::vec3 Random::onUnitSphere() { return Generator().OnUnitSphere(); }
