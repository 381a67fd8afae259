/*
 * Passes one clock hold between objects: a null clock_ means nothing is held, so a move empties
 * its source and the id is released once.
 */
#include "platform/core/PauseHold.h"

#include <utility>

#include "platform/core/Clock.h"

PauseHold::PauseHold(PauseHold&& other) noexcept
    : clock_(std::exchange(other.clock_, nullptr)), id_(std::exchange(other.id_, 0)) {}

PauseHold& PauseHold::operator=(PauseHold&& other) noexcept {
    if (this != &other) {
        Release();
        clock_ = std::exchange(other.clock_, nullptr);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void PauseHold::Release() {
    if (clock_) clock_->ReleaseHold(id_);
    clock_ = nullptr;
}
