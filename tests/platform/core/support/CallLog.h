#pragma once

#include <sstream>
#include <string>
#include <utility>
#include <vector>

// The ordered record of "name:hook" lines that the behaviours of one test write.
struct CallLog {
    std::vector<std::string> lines;

    void Add(std::string line) { lines.push_back(std::move(line)); }
    // The lines recorded since the last call; forgets them.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

// "A:Awake A:OnEnable | A:Start" as a list of lines; "|" marks the start of a frame.
inline std::vector<std::string> Lines(const std::string& spaced) {
    std::vector<std::string> out;
    std::istringstream words(spaced);
    for (std::string word; words >> word;) out.push_back(word);
    return out;
}
