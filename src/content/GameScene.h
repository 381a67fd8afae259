#pragma once

#include <filesystem>
#include <string>

class SceneManager;

/// The game scene, built from a map file.
class GameScene {
public:
    static constexpr const char* kName = "Game";

    /// Reads and checks `mapFile`; when it holds everything the game needs, registers the scene
    /// "Game" whose builder builds it, its frame opening `startScreen` (see `FrameRootPrefab`).
    /// Returns the error ("<file>: world 3 has no base"), or an empty text once registered.
    /// Nothing is registered on an error.
    static std::string Register(SceneManager& scenes, const std::filesystem::path& mapFile,
                                const std::string& startScreen = {});
    /// Registers the frame's template demo as the scene "Game" instead, so that every front end
    /// shows it unchanged; its frame opens `startScreen` too.
    static void RegisterTemplateDemo(SceneManager& scenes, const std::string& startScreen = {});
};
