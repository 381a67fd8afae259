#pragma once

#include <string_view>

#include "platform/anim/Animator.h"

// What the files of PlayerController share.
namespace PlayerControllerShared {

/// Sets an animator bool only when it changes.
inline void SetBoolIfChanged(Animator& animator, std::string_view name, bool value) {
    if (animator.GetBool(name) != value) animator.SetBool(name, value);
}

}  // namespace PlayerControllerShared
