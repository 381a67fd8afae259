#include "platform/sdk/UrlOpener.h"

#include <spdlog/spdlog.h>

#include <cctype>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;
#endif

namespace {

#ifdef __EMSCRIPTEN__
// In the page the browser itself opens the address, in a tab of its own; argv is {opener, url}.
// A tab opened without a link back to the game tells nothing of whether it opened.
bool SpawnDetached(const std::vector<std::string>& argv) {
    if (argv.size() < 2) return false;
    EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, argv[1].c_str());
    return true;
}
#else

// Openers started earlier and not yet reaped.
std::vector<pid_t> running;

bool SpawnDetached(const std::vector<std::string>& argv) {
    // The opener may wait for the browser, so the game never waits for it; it is reaped later.
    std::erase_if(running, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
    running.push_back(pid);
    return true;
}
#endif

UrlOpener::Launcher& CurrentLauncher() {
    static UrlOpener::Launcher launcher = SpawnDetached;
    return launcher;
}

// The characters of a URL that no program along the way treats as special: letters, digits and
// the URL punctuation, without quotes, spaces, '$', '`', ';', '|', '\\', '<', '>' and controls.
bool IsPlainUrlChar(char c) {
    if (std::isalnum(static_cast<unsigned char>(c))) return true;
    static constexpr std::string_view kPunctuation = "-._~:/?#[]@&=+,%";
    return kPunctuation.find(c) != std::string_view::npos;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

}  // namespace

bool UrlOpener::IsAllowed(std::string_view url) {
    std::string_view rest;
    if (StartsWithNoCase(url, "https://")) {
        rest = url.substr(8);
    } else if (StartsWithNoCase(url, "http://")) {
        rest = url.substr(7);
    } else {
        return false;
    }
    if (rest.empty() || rest.front() == '/') return false;  // no host
    for (char c : url) {
        if (!IsPlainUrlChar(c)) return false;
    }
    return true;
}

bool UrlOpener::Open(std::string_view url) {
    if (!IsAllowed(url)) {
        spdlog::warn("refused to open a page that is not a plain http or https address");
        return false;
    }
    const bool started = CurrentLauncher()({kOpener, std::string(url)});
    if (!started) spdlog::warn("could not start {} to open a page", kOpener);
    return started;
}

void UrlOpener::SetLauncher(Launcher launcher) { CurrentLauncher() = launcher ? std::move(launcher) : SpawnDetached; }
