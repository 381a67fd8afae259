#pragma once

#include <filesystem>
#include <string>

class PrefStore;
class Scene;

/// The banner that tells the player in the window that progress is not being saved, and every
/// reason why (no data folder, a folder that cannot be used, commits that fail on a full disk).
/// It stands at the foot of the screen, over the game, in `scene` (the persistent scene, so that
/// it outlives scene loads), for as long as a reason holds.
class UnsavedNotice {
public:
    /// Every reason why `store`, meant for `dataDir` (empty: none could be found), saves nothing
    /// now, joined by "; "; empty while saving works.
    static std::string Reasons(const PrefStore& store, const std::filesystem::path& dataDir);
    /// Shows the banner with `reasons`, replacing the one shown; none when `reasons` is empty.
    static void Show(Scene& scene, const std::string& reasons);
};
