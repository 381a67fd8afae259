#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <ios>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/core/GameObject.h"

// How GoogleTest prints glm values (positions, directions, colours, rotations) in failure messages
// and test names: as their numbers, not as bytes. Include it in every test that compares or
// carries them, so that every test source prints them alike.
namespace glm {

template <length_t L, typename T, qualifier Q>
void PrintTo(const vec<L, T, Q>& v, std::ostream* os) {
    const std::streamsize saved = os->precision(7);
    *os << '(';
    for (length_t i = 0; i < L; ++i) *os << (i == 0 ? "" : ", ") << +v[i];  // + prints bytes as numbers
    *os << ')';
    os->precision(saved);
}

template <typename T, qualifier Q>
void PrintTo(const qua<T, Q>& q, std::ostream* os) {
    const std::streamsize saved = os->precision(7);
    *os << "quat(w " << q.w << ", x " << q.x << ", y " << q.y << ", z " << q.z << ')';
    os->precision(saved);
}

}  // namespace glm

/// A game object prints by its name, so that a failed check that two pointers are the same object
/// says which objects they were instead of two addresses.
inline void PrintTo(const GameObject* object, std::ostream* os) {
    if (object) {
        *os << "object \"" << object->name() << '"';
    } else {
        *os << "no object";
    }
}
inline void PrintTo(GameObject* object, std::ostream* os) { PrintTo(static_cast<const GameObject*>(object), os); }

/// A test name made of `words`: the words capitalised and run together, a comma or a decimal
/// point as '_', a minus sign as "Minus", everything else dropped. "weapon 2 at level 3" gives
/// "Weapon2AtLevel3"; "length 0.5, pitch 2" gives "Length0_5_Pitch2".
inline std::string NameFromWords(std::string_view words) {
    std::string name;
    bool wordStart = true;
    for (const char c : words) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u)) {
            name += wordStart ? static_cast<char>(std::toupper(u)) : c;
            wordStart = false;
        } else {
            if (c == ',' || c == '.') name += '_';
            if (c == '-') name += "Minus";
            wordStart = true;
        }
    }
    return name;
}

/// Names each case of a parameterised suite after its printed value (its `PrintTo`), as
/// `NameFromWords` does.
struct PrintedName {
    template <class Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
        return NameFromWords(::testing::PrintToString(info.param));
    }
};

/// Names each case of a suite over frame lengths (in seconds) by its frame rate: 1 / 60 names
/// "At60FramesPerSecond".
struct FrameRateName {
    std::string operator()(const ::testing::TestParamInfo<double>& info) const {
        return "At" + std::to_string(static_cast<int>(1.0 / info.param + 0.5)) + "FramesPerSecond";
    }
};
