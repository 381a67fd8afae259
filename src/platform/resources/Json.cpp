#include "platform/resources/Json.h"

#include <algorithm>

#include "platform/resources/RegularFile.h"

namespace {
// "name:line:column: " for the byte nlohmann stopped at, counted from 1 as editors do; bytes
// count as columns.
std::string Where(std::string_view text, std::string_view sourceName, size_t byte) {
    if (byte == 0) return std::string(sourceName) + ": ";
    // nlohmann's byte is 1-based; text.size() + 1 means "at the end of the input".
    const size_t index = std::min(byte - 1, text.size());
    const std::string_view before = text.substr(0, index);
    const auto line = std::count(before.begin(), before.end(), '\n') + 1;
    const size_t lastNewline = before.rfind('\n');
    const size_t lineStart = lastNewline == std::string_view::npos ? 0 : lastNewline + 1;
    return std::string(sourceName) + ":" + std::to_string(line) + ":" + std::to_string(index - lineStart + 1) + ": ";
}

// nlohmann's message without its "[json.exception.parse_error.101] " lead and, for a parse error,
// without the "parse error at line 1, column 2: " that `Where` gives in our own form.
std::string Reason(const nlohmann::json::exception& error) {
    std::string_view message = error.what();
    if (const size_t idEnd = message.find("] "); message.starts_with('[') && idEnd != std::string_view::npos) {
        message.remove_prefix(idEnd + 2);
    }
    if (const size_t colon = message.find(": ");
        message.starts_with("parse error") && colon != std::string_view::npos) {
        message.remove_prefix(colon + 2);
    }
    return std::string(message);
}
}  // namespace

namespace Json {

Result Parse(std::string_view text, std::string_view sourceName) {
    try {
        return {nlohmann::json::parse(text), {}};
    } catch (const nlohmann::json::parse_error& error) {
        return {nullptr, Where(text, sourceName, error.byte) + Reason(error)};
    } catch (const nlohmann::json::exception& error) {
        return {nullptr, std::string(sourceName) + ": " + Reason(error)};
    } catch (const std::exception& error) {
        return {nullptr, std::string(sourceName) + ": " + error.what()};
    }
}

Result ParseFile(const std::filesystem::path& path) {
    std::string text;
    if (std::string error = RegularFile::Read(path, text); !error.empty()) return {nullptr, std::move(error)};
    return Parse(text, path.string());
}

}  // namespace Json
