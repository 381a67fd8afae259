// The page's entry point: the options come from the page's address (`?seed=7`; `zombies=100` for
// the benchmark; `script=` a script's JSON, for tests), the saves from the folder the page mounted
// on IndexedDB, the assets from the packed files.
#include <emscripten.h>
#include <emscripten/html5.h>
#include <spdlog/spdlog.h>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "app/AppOptions.h"
#include "app/web/WebFrontEnd.h"

namespace {

constexpr const char* kDataDir = "/data";      // mounted on IndexedDB by the page
constexpr const char* kAssetsDir = "/assets";  // packed beside the game

std::unique_ptr<WebFrontEnd> game;

constexpr const char* kScriptFile = "/tmp/holdout-script.json";

// The text after `name=` in the page's query, decoded, or nullopt.
std::optional<std::string> QueryText(const char* name) {
    char* text = reinterpret_cast<char*>(static_cast<uintptr_t>(EM_ASM_INT(
        {
            const value = new URLSearchParams(location.search).get(UTF8ToString($0));
            return value == null ? 0 : allocateUTF8(value);
        },
        name)));
    if (!text) return std::nullopt;
    std::string value(text);
    free(text);
    return value;
}

// The number after `name=` in the page's query, or nullopt.
std::optional<uint64_t> QueryNumber(const char* name) {
    const std::optional<std::string> text = QueryText(name);
    if (!text) return std::nullopt;
    const std::string& value = *text;
    uint64_t number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (error != std::errc() || end != value.data() + value.size()) return std::nullopt;
    return number;
}

void Frame() {
    const double start = emscripten_get_now();
    game->Frame(start / 1000.0);
    // What the page's tests and benchmarks read: frames drawn, the game's clock, and the time the
    // frame took on the page's thread (the game and the GL calls, not the browser's drawing).
    EM_ASM(
        {
            if (!Module.holdoutFrames) performance.mark('holdout-first-frame');
            Module.holdoutFrames = (Module.holdoutFrames || 0) + 1;
            Module.holdoutGameTime = $0;
            Module.holdoutFrameMs = (Module.holdoutFrameMs || 0) + $1;
        },
        game->gameTime(), emscripten_get_now() - start);
}

// The script of `?script=`, written where the run reads scripts from; false when it cannot be.
bool WriteScript(const std::string& json) {
    std::ofstream out(kScriptFile, std::ios::binary | std::ios::trunc);
    out << json;
    return static_cast<bool>(out);
}

EM_BOOL Visibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    game->SetHidden(event->hidden);
    return EM_FALSE;
}

const char* Unload(int, const void*, void*) {
    game->SetHidden(true);
    return nullptr;  // no question to the player: everything is saved
}

}  // namespace

/// The game's state as one JSON line (the headless runs' snapshot), for the page's tests. The text
/// stays valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* holdout_snapshot() {
    static std::string line;
    line = game ? game->SnapshotLine() : std::string("{}");
    return line.c_str();
}

int main() {
    AppOptions options;
    options.dataDir = kDataDir;
    options.assetsDir = kAssetsDir;
    // A player's game is not a replay: each start draws its own seed unless the address names one.
    options.seed = QueryNumber("seed").value_or(std::random_device{}());
    if (const std::optional<std::string> script = QueryText("script")) {
        if (WriteScript(*script)) options.scriptFile = kScriptFile;
    }
    game = std::make_unique<WebFrontEnd>(options);
    if (!game->Start()) {
        EM_ASM({
            Module.holdoutFailed = true;
            const status = document.getElementById('status');
            if (status) status.textContent = "The game could not start here: the browser's console says why.";
        });
        return kExitInternalError;
    }
    if (const std::optional<uint64_t> zombies = QueryNumber("zombies")) game->BringCrowd(static_cast<int>(*zombies));
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, Visibility);
    emscripten_set_beforeunload_callback(nullptr, Unload);
    emscripten_set_main_loop(Frame, 0, EM_FALSE);
    return kExitOk;
}
