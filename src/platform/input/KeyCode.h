#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

/// The keys the game and its scripts read: WASD and the arrows steer, Esc opens the settings,
/// F12 saves a screenshot, letters and digits for debug keys and scripted runs.
enum class KeyCode {
    None,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Escape,
    Space,
    Return,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    F12,
};

/// Number of key codes, `None` included; key codes index arrays of this size.
inline constexpr size_t kKeyCodeCount = static_cast<size_t>(KeyCode::F12) + 1;

/// The key named `name` as scripts write it ("A", "7", "Alpha7", "Escape", "Space", "Return",
/// "UpArrow", "F12"); case-insensitive; nullopt for an unknown name.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);
/// The name of `key` ("A", "Alpha7", "Escape"); "None" for `KeyCode::None`.
std::string_view KeyCodeName(KeyCode key);
