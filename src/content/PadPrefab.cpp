#include "content/PadPrefab.h"

#include "content/Colours.h"
#include "content/LabelPrefab.h"
#include "content/Layers.h"
#include "content/Shapes.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"

namespace {

constexpr float kPadThickness = 0.04f;
constexpr float kRewardPadSize = 2.0f;
constexpr float kPricedPadSize = 2.6f;  // the hero pays while nearer than 2 units to its centre

GameObject* TriggerBox(Scene& scene, std::string name, GameObject* parent, glm::vec3 localPosition, std::string tag,
                       float size) {
    GameObject* pad = Shapes::Empty(scene, std::move(name), parent, localPosition);
    pad->SetTag(std::move(tag));
    pad->SetLayer(Layers::kPad);
    auto* box = pad->AddComponent<BoxCollider>();
    box->SetSize({size, 1.0f, size});
    box->SetTrigger(true);
    return pad;
}

void Square(Scene& scene, GameObject* pad, float size, glm::vec4 colour) {
    Shapes::Solid(scene, "Square", pad, PrimitiveType::Box, {0.0f, kPadThickness * 0.5f, 0.0f},
                  {size, kPadThickness, size}, colour);
}

}  // namespace

GameObject* PadPrefab::Trigger(Scene& scene, std::string name, GameObject* parent, glm::vec3 localPosition,
                               std::string tag, float size, glm::vec4 colour) {
    GameObject* pad = TriggerBox(scene, std::move(name), parent, localPosition, std::move(tag), size);
    Square(scene, pad, size, colour);
    return pad;
}

GameObject* PadPrefab::Reward(Scene& scene, std::string name, GameObject* parent, glm::vec3 localPosition,
                              std::string tag) {
    GameObject* pad = TriggerBox(scene, std::move(name), parent, localPosition, std::move(tag), kRewardPadSize);
    LabelPrefab::WorldFill(scene, "Fill", pad, {0.0f, kPadThickness + 0.01f, 0.0f}, kRewardPadSize * 0.8f);
    Square(scene, pad, kRewardPadSize, Colours::kPad);
    return pad;
}

GameObject* PadPrefab::Priced(Scene& scene, std::string name, GameObject* parent, glm::vec3 localPosition, int price,
                              bool gems) {
    GameObject* pad = Shapes::Empty(scene, std::move(name), parent, localPosition);
    LabelPrefab::WorldText(scene, "PriceLabel", pad, {0.0f, kPadThickness + 0.02f, 0.0f}, std::to_string(price), 0.6f,
                           LabelPrefab::Facing::Ground);
    Square(scene, pad, kPricedPadSize, gems ? Colours::kGem : Colours::kCoin);
    return pad;
}
