// Each world's ground is drawn with its own texture, inside the fences and on the land around
// them, once the game has started and its dressing has run; and the painted textures tile without
// a seam and keep the ground's colour.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "content/GameScene.h"
#include "content/GroundPainter.h"
#include "content/WorldLook.h"
#include "platform/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/MeshRenderer.h"
#include "support/Frames.h"

namespace {

const std::filesystem::path kDefaultMap = std::filesystem::path(HOLDOUT_ASSETS_DIR) / "maps/default.json";
constexpr double kFrame = 1.0 / 60.0;
constexpr int kSize = 64;

std::string TextureOf(const GameObject* plane) {
    const auto* renderer = plane ? plane->GetComponent<MeshRenderer>() : nullptr;
    return renderer ? renderer->material().mainTexture : "(no plane)";
}

TEST(GroundLook, EveryWorldKeepsItsOwnGroundTextureOnceTheGameHasStarted) {
    Engine engine;
    Prefs::SetInt("Tutorial", 10);
    ASSERT_EQ(GameScene::Register(engine.scenes(), kDefaultMap), "");
    ASSERT_TRUE(engine.scenes().LoadNow(GameScene::kName));
    StepFrames(engine, 10, kFrame);  // the dressing runs at the first frame
    Scene& scene = engine.scenes().active();
    const GameObject* scenery = scene.FindByName("Scenery");
    ASSERT_NE(scenery, nullptr);
    std::vector<const GameObject*> land;
    for (int i = 0; i < scenery->childCount(); ++i) {
        if (scenery->GetChild(i)->name() == "Land") land.push_back(scenery->GetChild(i));
    }
    std::set<std::string> seen;
    for (size_t w = 0; w < land.size(); ++w) {
        SCOPED_TRACE(testing::Message() << "world " << w + 1);
        const std::string own = WorldLook::Of(w).groundTexture();
        EXPECT_EQ(TextureOf(scene.FindByPath("World" + std::to_string(w) + "/Floor")), own);
        EXPECT_EQ(TextureOf(land[w]), own);
        EXPECT_TRUE(seen.insert(own).second) << own << " is another world's too";
    }
    Prefs::DeleteAll();
}

// The mean of the absolute differences between texel rows (or columns) `a` and `b`, channels
// averaged.
double RowStep(const std::vector<uint8_t>& rgba, int a, int b, bool columns) {
    double sum = 0.0;
    for (int i = 0; i < kSize; ++i) {
        const int ta = columns ? i * kSize + a : a * kSize + i, tb = columns ? i * kSize + b : b * kSize + i;
        for (int c = 0; c < 3; ++c) {
            sum += std::abs(static_cast<int>(rgba[static_cast<size_t>(ta) * 4 + static_cast<size_t>(c)]) -
                            static_cast<int>(rgba[static_cast<size_t>(tb) * 4 + static_cast<size_t>(c)]));
        }
    }
    return sum / (kSize * 3);
}

TEST(GroundLook, EveryPaintedTextureTilesWithoutASeamAndKeepsTheGroundsColour) {
    for (size_t s = 0; s < WorldLook::kSurfaces; ++s) {
        const auto surface = static_cast<WorldLook::Surface>(s);
        SCOPED_TRACE(WorldLook::TextureOf(surface));
        const std::vector<uint8_t> rgba = GroundPainter::Paint(surface, kSize);
        ASSERT_EQ(rgba.size(), static_cast<size_t>(kSize * kSize * 4));
        for (bool columns : {false, true}) {
            double inside = 0.0;
            for (int i = 0; i + 1 < kSize; ++i) inside += RowStep(rgba, i, i + 1, columns);
            inside /= kSize - 1;
            // Across the edge where the texture meets its next copy, no sharper step than inside it.
            EXPECT_LE(RowStep(rgba, kSize - 1, 0, columns), 2.0 * inside + 1.0)
                << (columns ? "columns" : "rows") << ": " << inside << " between neighbours inside";
        }
        for (int c = 0; c < 3; ++c) {
            double mean = 0.0;
            for (size_t i = static_cast<size_t>(c); i < rgba.size(); i += 4) mean += rgba[i];
            mean /= kSize * kSize;
            EXPECT_NEAR(mean, 128.0, 3.0) << "channel " << c;
        }
    }
}

TEST(GroundLook, PaintsOnlyPowersOfTwo) {
    for (int size : {0, 8, 100, -64}) {
        EXPECT_TRUE(GroundPainter::Paint(WorldLook::Surface::Meadow, size).empty()) << size;
    }
}

}  // namespace
