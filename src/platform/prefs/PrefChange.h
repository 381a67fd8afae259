#pragma once

#include <string_view>

#include "platform/prefs/PrefValue.h"

/// One change for the file: the key's new value, or its removal when `value` is null. Points into
/// the store's memory; valid during one commit.
struct PrefChange {
    std::string_view key;
    const PrefValue* value;
};
