// What a player sees in the window: the pictograms and prices on the pads, and the woods that
// keep the map's edge out of view. The game runs in a 540 x 960 window; the hero is moved about
// the way a bug report's script moves him, and the frame is read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/WindowFrontEnd.h"
#include "content/AnimatorControllers.h"
#include "content/MapData.h"
#include "content/Shapes.h"
#include "game/enemies/Enemy.h"
#include "game/player/PlayerController.h"
#include "game/world/ShopPlane.h"
#include "platform/Engine.h"
#include "platform/anim/Animator.h"
#include "platform/backend/gl/GlRenderer.h"
#include "platform/backend/gl/PngWriter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Text.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    const uint8_t* At(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};

class Screens : public testing::Test {
protected:
    static void SetUpTestSuite() {
        AppOptions options;
        options.mapFile = HOLDOUT_ASSETS_DIR "/maps/default.json";
        frontEnd_ = std::make_unique<WindowFrontEnd>(options);
        if (!frontEnd_->Start()) {
            frontEnd_.reset();
            return;
        }
        // Past the loading screen, into play.
        for (int i = 0; i < 360; ++i) frontEnd_->Step(kFrame);
    }
    static void TearDownTestSuite() { frontEnd_.reset(); }

    void SetUp() override {
        // The tests run with a display of their own: a window that does not start is a fault (a shader, GL).
        if (!frontEnd_) FAIL() << "the window did not start; see the log above";
    }

    static Scene& scene() { return frontEnd_->engine().scenes().active(); }

    // Puts the hero at (x, z) and lets the camera catch up with him.
    static void MoveHero(float x, float z) {
        Rigidbody* body = PlayerController::instance ? PlayerController::instance->rb.get() : nullptr;
        ASSERT_NE(body, nullptr);
        for (int i = 0; i < 90; ++i) {
            body->SetPosition({x, body->position().y, z});
            frontEnd_->Step(kFrame);
        }
    }

    // Draws the game as it stands, without moving it on.
    static Picture Draw(const std::string& keepAs) {
        GlRenderer& renderer = frontEnd_->renderer();
        renderer.Render(frontEnd_->engine());
        Picture picture{renderer.viewport().x, renderer.viewport().y, renderer.ReadPixels()};
        if (const char* dir = std::getenv("HOLDOUT_SCREEN_DIR")) {
            PngWriter::Save(std::filesystem::path(dir) / (keepAs + ".png"), picture.width, picture.height, picture.rgb);
        }
        return picture;
    }

    static inline std::unique_ptr<WindowFrontEnd> frontEnd_;
};

// The on-screen box (x0, y0, x1, y1; rows from the top) of a square lying on the ground.
struct Box {
    int x0, y0, x1, y1;
    bool Holds(const Box& inner, int margin) const {
        return inner.x0 >= x0 - margin && inner.y0 >= y0 - margin && inner.x1 <= x1 + margin && inner.y1 <= y1 + margin;
    }
};

Box OnScreen(const GameObject& pad, float half, int height) {
    const Camera* camera = Camera::main();
    Box box{1 << 20, 1 << 20, -(1 << 20), -(1 << 20)};
    for (float dx : {-half, half}) {
        for (float dz : {-half, half}) {
            const glm::vec3 point = camera->WorldToScreenPoint(pad.position() + glm::vec3(dx, 0.0f, dz));
            const int x = static_cast<int>(point.x), y = height - 1 - static_cast<int>(point.y);
            box = {std::min(box.x0, x), std::min(box.y0, y), std::max(box.x1, x), std::max(box.y1, y)};
        }
    }
    return box;
}

// The box round every pixel that differs between two pictures; x1 < x0 when none does.
Box Changed(const Picture& a, const Picture& b, int& count) {
    Box box{a.width, a.height, -1, -1};
    count = 0;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            const uint8_t *p = a.At(x, y), *q = b.At(x, y);
            if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) < 24) continue;
            ++count;
            box = {std::min(box.x0, x), std::min(box.y0, y), std::max(box.x1, x), std::max(box.y1, y)};
        }
    }
    return box;
}

struct PadCase {
    const char* name;   // of the test
    const char* pad;    // the pad object
    const char* marks;  // the child that says what the pad is for, or what it costs
    float half;         // half the pad's side
};

void PrintTo(const PadCase& c, std::ostream* os) { *os << c.pad << "/" << c.marks; }

class PadMarks : public Screens, public testing::WithParamInterface<PadCase> {};

// Each mark (pictogram, currency or price) is drawn on its own pad, and big enough to read:
// hiding it changes the picture there and nowhere else.
TEST_P(PadMarks, AreDrawnOnTheirPad) {
    const PadCase& c = GetParam();
    GameObject* pad = scene().FindByName(c.pad, true);
    ASSERT_NE(pad, nullptr);
    // The hero stands a few steps nearer the camera, so he does not hide the pad.
    MoveHero(pad->position().x, pad->position().z - 3.0f);
    GameObject* mark = nullptr;
    for (int i = 0; i < pad->childCount(); ++i) {
        if (pad->GetChild(i)->name() == c.marks) mark = pad->GetChild(i);
    }
    ASSERT_NE(mark, nullptr) << c.marks;
    const Picture shown = Draw(std::string("pad-") + c.name);
    mark->SetActive(false);
    const Picture hidden = Draw(std::string("pad-") + c.name + "-hidden");
    mark->SetActive(true);

    int count = 0;
    const Box changed = Changed(shown, hidden, count);
    const Box padBox = OnScreen(*pad, c.half, shown.height);
    ASSERT_GE(changed.x1, changed.x0) << "nothing of " << c.marks << " was drawn";
    EXPECT_TRUE(padBox.Holds(changed, 4))
        << "drawn at (" << changed.x0 << ", " << changed.y0 << ")-(" << changed.x1 << ", " << changed.y1
        << "), the pad is at (" << padBox.x0 << ", " << padBox.y0 << ")-(" << padBox.x1 << ", " << padBox.y1 << ")";
    EXPECT_GE(count, 150) << "too small to read";
}

INSTANTIATE_TEST_SUITE_P(Pads, PadMarks,
                         testing::Values(PadCase{"TowerPrice", "TowerMoney0", "PriceLabel", 1.3f},
                                         PadCase{"TowerCurrency", "TowerMoney0", "Currency", 1.3f},
                                         PadCase{"TowerIcon", "TowerMoney0", "Icon", 1.3f},
                                         PadCase{"GemTowerCurrency", "TowerGem0", "Currency", 1.3f},
                                         PadCase{"WorldGate", "WorldPad1", "Icon", 1.3f},
                                         PadCase{"WorldPrice", "WorldPad1", "PriceLabel", 1.3f},
                                         PadCase{"Miner", "MinerPad", "Icon", 1.0f},
                                         PadCase{"Builder", "BuilderPad", "Icon", 1.0f},
                                         PadCase{"Soldier", "SoldierPad", "Icon", 1.0f},
                                         PadCase{"WeaponUpgrade", "WeaponUpgradePad", "Icon", 0.9f},
                                         PadCase{"PlayerUpgrade", "PlayerUpgradePad", "Icon", 0.9f}),
                         [](const testing::TestParamInfo<PadCase>& param) { return std::string(param.param.name); });

// A priced pad half paid shows it: a band over the left half of the pad, nothing elsewhere.
TEST_F(Screens, APadFillsAsItIsPaid) {
    GameObject* pad = scene().FindByName("TowerMoney0", true);
    ASSERT_NE(pad, nullptr);
    ShopPlane* shop = pad->GetComponent<ShopPlane>();
    ASSERT_NE(shop, nullptr);
    MoveHero(pad->position().x, pad->position().z - 3.0f);
    const int fullPrice = shop->price;
    const Picture unpaid = Draw("pad-unpaid");
    shop->price = fullPrice / 2;
    frontEnd_->Step(kFrame);
    const Picture halfPaid = Draw("pad-half-paid");
    shop->price = fullPrice;
    frontEnd_->Step(kFrame);

    int count = 0;
    const Box changed = Changed(unpaid, halfPaid, count);
    const Box padBox = OnScreen(*pad, 1.3f, unpaid.height);
    ASSERT_GE(changed.x1, changed.x0) << "the pad did not fill";
    EXPECT_TRUE(padBox.Holds(changed, 4));
    const int middle = (padBox.x0 + padBox.x1) / 2;
    EXPECT_LE(changed.x1, middle + 6) << "more than half the pad filled";
    EXPECT_LE(changed.x0, padBox.x0 + 10) << "the fill does not start at the pad's left edge";
}

// A label standing over the world (here a hiring count, white) runs a dark rim round its letters,
// so that it reads on the white snow: the rim is what taking it away changes, and it is dark.
TEST_F(Screens, ALabelOverTheWorldHasADarkRim) {
    GameObject* label = scene().FindByPath("Canvas3D/MinerCounts/MinerCount0/Count");
    ASSERT_NE(label, nullptr);
    Text* text = label->GetComponent<Text>();
    ASSERT_NE(text, nullptr);
    MoveHero(label->position().x, label->position().z - 3.0f);
    const Picture rimmed = Draw("count-rimmed");
    const glm::vec4 rim = text->outlineColor;
    text->outlineColor.a = 0.0f;
    const Picture plain = Draw("count-plain");
    text->outlineColor = rim;

    int count = 0;
    const Box changed = Changed(rimmed, plain, count);
    ASSERT_GE(changed.x1, changed.x0) << "no rim was drawn";
    EXPECT_GE(count, 60) << "pixels of rim";
    long darker = 0, lighter = 0;
    for (int y = changed.y0; y <= changed.y1; ++y) {
        for (int x = changed.x0; x <= changed.x1; ++x) {
            const uint8_t *p = rimmed.At(x, y), *q = plain.At(x, y);
            const int shift = (p[0] + p[1] + p[2]) - (q[0] + q[1] + q[2]);
            if (shift <= -24) ++darker;
            if (shift >= 24) ++lighter;
        }
    }
    EXPECT_GT(darker, 10 * lighter) << darker << " pixels darker, " << lighter << " lighter";
}

struct EdgeCase {
    const char* name;
    float x, z;  // where the hero stands, in the first world's frame
};

void PrintTo(const EdgeCase& c, std::ostream* os) { *os << "(" << c.x << ", " << c.z << ")"; }

class WorldEdges : public Screens, public testing::WithParamInterface<EdgeCase> {};

// At a wall the camera looks past it; what it sees there must be the land beyond, never the
// empty backdrop the frame is cleared to.
TEST_P(WorldEdges, ShowLandBeyondTheWalls) {
    const EdgeCase& c = GetParam();
    MoveHero(c.x, c.z);
    const Picture picture = Draw(std::string("edge-") + c.name);
    const glm::ivec3 backdrop = glm::ivec3(glm::round(GlRenderer::kBackdrop * 255.0f));
    int empty = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const uint8_t* p = picture.At(x, y);
            empty += std::abs(p[0] - backdrop[0]) + std::abs(p[1] - backdrop[1]) + std::abs(p[2] - backdrop[2]) <= 3;
        }
    }
    EXPECT_LE(empty, picture.width * picture.height / 200) << empty << " pixels of bare backdrop";
}

INSTANTIATE_TEST_SUITE_P(Walls, WorldEdges,
                         testing::Values(EdgeCase{"LeftWall", -19.0f, 0.0f}, EdgeCase{"RightWall", 19.0f, 10.0f},
                                         EdgeCase{"BackCorner", -19.0f, -21.0f},
                                         EdgeCase{"FrontLeftCorner", -19.0f, 15.0f}),
                         [](const testing::TestParamInfo<EdgeCase>& param) { return std::string(param.param.name); });

// In a fight the hero's shots, their hits and the zombies' deaths are drawn as effects over the
// scene: after a kill there are sparks and bursts on screen.
TEST_F(Screens, AFightShowsItsEffects) {
    MoveHero(0.0f, 0.0f);
    ASSERT_GT(frontEnd_->SpawnZombies(30), 0);
    const auto kills = [] {
        int dead = 0;
        for (const Enemy* zombie : scene().FindObjectsOfType<Enemy>()) dead += zombie->dead ? 1 : 0;
        return dead;
    };
    int effects = 0;
    for (int frame = 0; frame < 60 * 40 && effects == 0; ++frame) {
        const int before = kills();
        frontEnd_->Step(kFrame);
        if (kills() > before) {
            Draw("fight");
            effects = frontEnd_->renderer().stats().billboards;
        }
    }
    EXPECT_GT(effects, 0) << "no zombie fell, or nothing was drawn for it";
}

// The first world's ground is drawn with its texture: against the same ground drawn plain, a good
// part of the picture differs (the grass's stripes and patches), while its mean colour stays the
// ground's own.
TEST_F(Screens, TheGroundIsDrawnWithItsWorldsTexture) {
    MoveHero(0.0f, -8.0f);
    const Picture textured = Draw("ground-textured");
    std::vector<std::pair<Material*, std::string>> grounds;
    for (GameObject* plane : {scene().FindByPath("World0/Floor"), scene().FindByName("Land")}) {
        ASSERT_NE(plane, nullptr);
        Material& material = plane->GetComponent<MeshRenderer>()->material();
        grounds.emplace_back(&material, material.mainTexture);
        material.mainTexture.clear();
    }
    const Picture plain = Draw("ground-plain");
    for (auto& [material, texture] : grounds) material->mainTexture = texture;

    int changed = 0;
    Changed(textured, plain, changed);
    EXPECT_GT(changed, textured.width * textured.height / 20) << changed << " pixels show the texture";
    for (int c = 0; c < 3; ++c) {
        double withTexture = 0.0, without = 0.0;
        for (size_t i = static_cast<size_t>(c); i < textured.rgb.size(); i += 3) {
            withTexture += textured.rgb[i];
            without += plain.rgb[i];
        }
        const double pixels = static_cast<double>(textured.width) * textured.height;
        EXPECT_NEAR(withTexture / pixels, without / pixels, 6.0) << "channel " << c;
    }
}

// Drawing each shape's instances as one plain draw (as the page does under SwiftShader) gives the
// picture the instanced draws give: zombies, their shadows and the fight's effects all on screen.
TEST_F(Screens, UnrolledInstancesDrawTheSamePicture) {
    MoveHero(0.0f, 0.0f);
    ASSERT_GT(frontEnd_->SpawnZombies(30), 0);
    GlRenderer& renderer = frontEnd_->renderer();
    for (int frame = 0; frame < 60 * 40 && renderer.stats().billboards == 0; ++frame) {
        frontEnd_->Step(kFrame);
        Draw("unrolled-instanced");
    }
    ASSERT_GT(renderer.stats().billboards, 0) << "no effect to draw";
    const Picture instanced = Draw("unrolled-instanced");
    const RenderStats drawn = renderer.stats();
    renderer.SetUnrolledInstances(true);
    const Picture unrolled = Draw("unrolled");
    const RenderStats unrolledDrawn = renderer.stats();
    renderer.SetUnrolledInstances(false);
    EXPECT_EQ(unrolledDrawn.instances, drawn.instances);
    EXPECT_EQ(unrolledDrawn.billboards, drawn.billboards);
    int count = 0;
    const Box box = Changed(instanced, unrolled, count);
    EXPECT_EQ(count, 0) << "pixels differ within x " << box.x0 << ".." << box.x1 << ", y " << box.y0 << ".." << box.y1;
}

// A shape is left out only when all of it would fit inside one pixel: it could light that pixel
// or none, for all its triangles. One a few pixels across is drawn.
TEST_F(Screens, OnlyShapesUnderAPixelAcrossAreLeftOut) {
    struct SizeCase {
        const char* name;
        float side;  // of a box beside the hero, some thirty pixels a unit away
        bool drawn;
    };
    for (const SizeCase& c : {SizeCase{"a speck", 0.01f, false}, SizeCase{"a pebble", 0.2f, true}}) {
        SCOPED_TRACE(c.name);
        Draw("sizes");
        const RenderStats before = frontEnd_->renderer().stats();
        GameObject* box = scene().CreateObject("SizeProbe");
        box->AddComponent<MeshRenderer>(PrimitiveType::Box);
        box->SetPosition(PlayerController::instance->gameObject().position() + glm::vec3(0.0f, 1.0f, 0.0f));
        box->SetLocalScale(glm::vec3(c.side));
        Draw("sizes");
        const RenderStats after = frontEnd_->renderer().stats();
        scene().Destroy(box);
        frontEnd_->Step(kFrame);
        EXPECT_EQ(after.instances - before.instances, c.drawn ? 1 : 0);
        EXPECT_EQ(after.culled - before.culled, c.drawn ? 0 : 1);
    }
}

// Characters are drawn by mesh programs of their own (without the ground's pattern, and without
// fog when wholly nearer than it begins): a box a character carries looks as a scenery box of its
// colour does beside it, near by and deep in the fog.
TEST_F(Screens, ACharacterIsShadedAsTheSceneryBesideIt) {
    struct DistanceCase {
        const char* name;
        float distance;  // ahead of the camera
    };
    GameObject& eye = Camera::main()->gameObject();
    const glm::vec3 cameraAt = eye.position();
    const glm::quat cameraFacing = eye.rotation();
    int nearFromSky = 0;
    for (const DistanceCase& c : {DistanceCase{"near by", 20.0f}, DistanceCase{"in the fog", 85.0f}}) {
        SCOPED_TRACE(c.name);
        // High above the map, looking level: nothing but the sky behind the probes.
        eye.SetPosition({0.0f, 60.0f, 0.0f});
        eye.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        GameObject* character = Shapes::Empty(scene(), "FogProbeCharacter", nullptr, {-1.5f, 60.0f, c.distance});
        character->AddComponent<Animator>(AnimatorControllers::Zombie());
        GameObject* scenery = Shapes::Empty(scene(), "FogProbeScenery", nullptr, {1.5f, 60.0f, c.distance});
        for (GameObject* holder : {character, scenery}) {
            Shapes::Solid(scene(), "Probe", holder, PrimitiveType::Box, glm::vec3(0.0f), glm::vec3(2.0f),
                          {0.8f, 0.3f, 0.2f, 1.0f});
        }
        const Picture picture = Draw(std::string("fog-") + c.name);
        glm::ivec3 seen[2];
        for (int i = 0; i < 2; ++i) {
            // The middle of the face turned to the camera.
            const glm::vec3 face = (i == 0 ? character : scenery)->position() - glm::vec3(0.0f, 0.0f, 1.0f);
            const glm::vec3 point = Camera::main()->WorldToScreenPoint(face);
            const uint8_t* pixel =
                picture.At(static_cast<int>(point.x), picture.height - 1 - static_cast<int>(point.y));
            seen[i] = glm::ivec3(pixel[0], pixel[1], pixel[2]);
        }
        scene().Destroy(character);
        scene().Destroy(scenery);
        eye.SetPosition(cameraAt);
        eye.SetRotation(cameraFacing);
        frontEnd_->Step(kFrame);
        for (int channel = 0; channel < 3; ++channel) {
            EXPECT_NEAR(seen[0][channel], seen[1][channel], 2) << "channel " << channel;
        }
        // The far pair is well into the fog, so that the case is one.
        const glm::ivec3 backdrop = glm::ivec3(glm::round(GlRenderer::kBackdrop * 255.0f));
        const glm::ivec3 gap = glm::abs(seen[1] - backdrop);
        const int fromSky = gap.x + gap.y + gap.z;
        if (c.distance < 45.0f) {
            nearFromSky = fromSky;
        } else {
            EXPECT_LT(fromSky * 2, nearFromSky) << "sky " << nearFromSky << " near, " << fromSky << " in the fog";
        }
    }
}

}  // namespace
