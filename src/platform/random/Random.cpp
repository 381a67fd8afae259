#include "platform/random/Random.h"
RandomGenerator::RandomGenerator(uint64_t) {}
