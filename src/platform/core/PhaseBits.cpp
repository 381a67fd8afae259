#include "platform/core/PhaseBits.h"

void PhaseBits::Resize(size_t slots) {
    const size_t words = (slots + 63) / 64;
    for (std::vector<uint64_t>& phase : words_) {
        phase.resize(words, 0);
        // Slots cut off at the end of the last word run in nothing, should they come back.
        if (slots % 64 != 0) phase.back() &= (uint64_t{1} << (slots % 64)) - 1;
    }
}

uint8_t PhaseBits::Get(size_t slot) const {
    uint8_t hooks = 0;
    for (size_t phase = 0; phase < kPhases; ++phase) {
        if ((words_[phase][slot / 64] >> (slot % 64)) & 1) hooks |= static_cast<uint8_t>(1u << phase);
    }
    return hooks;
}

void PhaseBits::Set(size_t slot, uint8_t hooks) {
    const uint64_t mask = uint64_t{1} << (slot % 64);
    for (size_t phase = 0; phase < kPhases; ++phase) {
        uint64_t& word = words_[phase][slot / 64];
        word = (hooks >> phase) & 1 ? word | mask : word & ~mask;
    }
}
