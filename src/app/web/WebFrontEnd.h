#pragma once

#include <memory>
#include <string>

#include "app/AppOptions.h"

class AlAudio;
class Engine;
class GameRun;
class GlRenderer;
class WebCanvas;
class WebInput;
class WebStorage;

/// The game in a page: the canvas and its WebGL2 context, the page's touch, mouse and keys, the
/// desktop's GL renderer and OpenAL sound, the saves kept in IndexedDB. The browser calls `Frame`
/// once per animation frame; the game runs on the real time between frames, as a window played by
/// hand does.
class WebFrontEnd {
public:
    /// `options.dataDir` is the folder the page mounted on IndexedDB.
    explicit WebFrontEnd(AppOptions options);
    ~WebFrontEnd();
    WebFrontEnd(const WebFrontEnd&) = delete;
    WebFrontEnd& operator=(const WebFrontEnd&) = delete;

    /// Opens the canvas, GL and sound and loads the scene; false (logged) when one cannot start.
    bool Start();
    /// Brings `zombies` pooled zombies into play and lets them walk to the base for 15 s of game
    /// time undrawn, as the window's benchmark does. After `Start`.
    void BringCrowd(int zombies);
    /// One animation frame at `nowSeconds` of the page's clock: the engine frame, drawn.
    void Frame(double nowSeconds);
    /// The game's state as a snapshot line, as headless runs write them.
    std::string SnapshotLine() const;
    /// Seconds of game time since the scene loaded.
    double gameTime() const;
    /// The page is hidden or being closed (`hidden`): the game pauses and the saves are written
    /// back; or it shows again and the game goes on.
    void SetHidden(bool hidden);

private:
    void StartMusic();

    AppOptions options_;
    double last_ = -1.0;  // the page's clock at the previous frame
    std::unique_ptr<WebCanvas> canvas_;
    std::unique_ptr<GlRenderer> renderer_;
    std::unique_ptr<WebInput> input_;
    std::unique_ptr<WebStorage> storage_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<GameRun> run_;
};
