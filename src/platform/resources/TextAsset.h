#pragma once

#include <string>

/// A text file from the assets folder, loaded whole.
struct TextAsset {
    std::string name;  // file name without extension: "default"
    std::string path;  // as asked for, relative to the assets folder, without extension: "Maps/default"
    std::string text;
};
