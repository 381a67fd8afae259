#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

/// JSON reading that never throws: failures come back as a message naming the source and why.
namespace Json {

/// Either a parsed value or, when `error` is not empty, why there is none.
struct Result {
    nlohmann::json value;  // null on failure
    std::string error;     // "maps/default.json:3:14: syntax error ..."; empty on success

    explicit operator bool() const { return error.empty(); }
};

/// Parses `text`; `sourceName` names it in the error message (a file name, "command line").
Result Parse(std::string_view text, std::string_view sourceName);
/// Reads and parses the file at `path`.
Result ParseFile(const std::filesystem::path& path);

}  // namespace Json
