#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

/// Opens a web page in the desktop's browser. Only http and https addresses made of plain URL
/// characters are opened, through the desktop's opener started with an argument vector (no shell
/// ever sees the address); anything else is refused with one log line.
class UrlOpener {
public:
    /// Starts a program with these arguments (argv[0] is the program); true when it started.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    /// True when `url` may be opened.
    static bool IsAllowed(std::string_view url);
    /// Opens `url` when allowed; false when refused or when the opener could not start.
    static bool Open(std::string_view url);
    /// Replaces how the opener is started (tests record instead); an empty one restores the default.
    static void SetLauncher(Launcher launcher);

    static constexpr const char* kOpener = "xdg-open";
};
