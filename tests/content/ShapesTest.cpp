// Details fixed to a scaled shape: placed and sized as if beside it, whatever its scale.
#include <gtest/gtest.h>

#include <string>

#include "content/Shapes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "support/Printers.h"

namespace {

struct Piece {
    const char* name;
    glm::vec3 position;  // of the piece, in its parent
    glm::vec3 scale;     // of the piece
    glm::vec3 offset;    // of the detail from the piece's centre
    glm::vec3 size;      // of the detail
};

// GoogleTest finds this by argument type and prints the case's name on failure instead of the raw
// bytes of the struct.
void PrintTo(const Piece& piece, std::ostream* os) { *os << piece.name; }

class SolidOn : public testing::TestWithParam<Piece> {
protected:
    // The scene stays in its load for the whole test, and teardown hides the roots before ending
    // it.
    void SetUp() override { scene.BeginLoad(); }
    void TearDown() override {
        for (int i = 0; i < scene.rootCount(); ++i) scene.GetRoot(i)->SetActive(false);
        scene.EndLoad();
    }
    Scene scene{"Shapes"};
};

TEST_P(SolidOn, SitsWhereAndAsLargeAsAsked) {
    const Piece& piece = GetParam();
    GameObject* hand = Shapes::Empty(scene, "Hand", nullptr, {1.0f, 2.0f, 3.0f});
    GameObject* tool =
        Shapes::Solid(scene, "Tool", hand, PrimitiveType::Box, piece.position, piece.scale, glm::vec4(1.0f));
    GameObject* detail =
        Shapes::SolidOn(scene, "Detail", tool, PrimitiveType::Box, piece.offset, piece.size, glm::vec4(1.0f));
    // The hand has no turn or scale, so the offsets simply add up. For LongThinHandle z is 3 + 0.2
    // + 0.26 = 3.46. If the tool's scale of 0.55 leaked in, the detail would sit only 0.143 from
    // its centre.
    const glm::vec3 expected = hand->position() + piece.position + piece.offset;
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(detail->position()[axis], expected[axis], 1e-5f) << "axis " << axis;
        // The overall scale must equal the size asked for, so the local one has to undo the
        // parent's: 0.62 on a handle 0.06 thick needs about 10.33.
        EXPECT_NEAR(detail->lossyScale()[axis], piece.size[axis], 1e-5f) << "axis " << axis;
    }
}

// The unscaled case is the baseline, and the others stretch the axes unevenly. The last argument
// names each case, so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, SolidOn,
    testing::Values(
        Piece{"UnscaledPiece", {}, glm::vec3(1.0f), {0.0f, 0.5f, 0.0f}, glm::vec3(0.2f)},
        Piece{"LongThinHandle", {0.0f, 0.0f, 0.2f}, {0.06f, 0.06f, 0.55f}, {0.0f, 0.0f, 0.26f}, {0.06f, 0.62f, 0.08f}},
        Piece{"FlatHatBelowItsCentre",
              {0.0f, 0.3f, 0.0f},
              {0.36f, 0.14f, 0.36f},
              {0.0f, -0.03f, 0.17f},
              {0.52f, 0.03f, 0.52f}}),
    [](const testing::TestParamInfo<Piece>& param) { return std::string(param.param.name); });

}  // namespace
