#pragma once

class GamePlay;
class Scene;

// The start every units scene shares: the game's collision layers, the GamePlay object and its
// Canvas3D with, for titles, miners, builders and soldiers, one label per world (an icon and a
// count Text as children 0 and 1).
GamePlay& SetUpGamePlay(Scene& scene, int worlds);
