/*
 * Applies the collision layers, creates the GamePlay component and builds a label tree that is
 * walked by index: kind, then world, then icon or count. The canvas is handed to GamePlay once
 * that tree is complete; the caller fills in the groups its own scene needs.
 */
#include "game/units/support/GamePlaySetup.h"

#include <string>

#include "content/Shapes.h"
#include "game/shared/Layers.h"
#include "game/world/GamePlay.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Text.h"

GamePlay& SetUpGamePlay(Scene& scene, int worlds) {
    Layers::Apply();
    auto* game = Shapes::Empty(scene, "GamePlay", nullptr)->AddComponent<GamePlay>();

    GameObject* canvas3D = Shapes::Empty(scene, "Canvas3D", nullptr);
    for (const char* kind : {"Titles", "Miners", "Builders", "Soldiers"}) {
        GameObject* labels = Shapes::Empty(scene, kind, canvas3D);
        for (int w = 0; w < worlds; ++w) {
            GameObject* perWorld = Shapes::Empty(scene, kind + std::to_string(w), labels);
            Shapes::Empty(scene, "Icon", perWorld);
            Shapes::Empty(scene, "Count", perWorld)->AddComponent<Text>();
        }
    }
    game->canvas3D = canvas3D;
    return *game;
}
