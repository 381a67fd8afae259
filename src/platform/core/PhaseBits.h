#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

/// Which slots of a scene's behaviour list run in each per-frame phase (FixedUpdate, Update,
/// LateUpdate, as the bits 1, 2 and 4 of a hook mask): one bit a slot and phase, 64 slots to a
/// word, so that a phase passes over a word of idle behaviours (coins lying still, pooled
/// zombies) with one test and finds the next running one with one instruction.
class PhaseBits {
public:
    static constexpr size_t kPhases = 3;

    /// Makes room for `slots` slots; new slots run in no phase.
    void Resize(size_t slots);
    /// The phases `slot` runs in now, as a hook mask.
    uint8_t Get(size_t slot) const;
    void Set(size_t slot, uint8_t hooks);

    /// Calls `visit(slot)` for every slot below `end` that runs in the phase `hook`, in slot order.
    /// A slot's bit is read just before its turn, so a call may start or stop any other slot, and
    /// may add slots (past `end`, not visited).
    template <class Visit>
    void ForEach(uint8_t hook, size_t end, Visit&& visit) const {
        const std::vector<uint64_t>& words = words_[static_cast<size_t>(std::countr_zero(hook))];
        for (size_t word = 0; word * 64 < end; ++word) {
            for (uint64_t bits = words[word]; bits != 0;) {
                const int bit = std::countr_zero(bits);
                const size_t slot = word * 64 + static_cast<size_t>(bit);
                if (slot >= end) return;
                visit(slot);
                bits = bit == 63 ? 0 : words[word] & (~uint64_t{0} << (bit + 1));
            }
        }
    }

private:
    std::array<std::vector<uint64_t>, kPhases> words_;
};
