#pragma once
#include <cstdint>
class RandomGenerator {
public:
    explicit RandomGenerator(uint64_t seed);
};
