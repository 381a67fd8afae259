#pragma once

#include <string>
#include <utility>
#include <variant>

/// One stored preference: an int, a float or a text.
using PrefValue = std::variant<int, float, std::string>;

/// A key with its value, as read from the file.
using PrefRow = std::pair<std::string, PrefValue>;
