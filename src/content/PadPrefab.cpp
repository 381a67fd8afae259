/*
 * Assembles ground pads from an empty root with a coloured slab, flat labels and pictograms as
 * children. Trigger and Reward share a helper that makes a tagged trigger box, while Priced starts
 * from a bare object with neither tag nor collider. Creation order is part of the result: what is
 * made first becomes child 0, and later labels are drawn over earlier ones. FillOf and Lock work
 * on a pad that is already built.
 */
#include "content/PadPrefab.h"

#include "content/Colours.h"
#include "content/LabelPrefab.h"
#include "content/Shapes.h"
#include "frame/I18nElement.h"
#include "game/shared/Layers.h"
#include "game/world/PadLock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

constexpr float kPadThickness = 0.04f;
constexpr float kRewardPadSize = 2.0f;
// 0.04 + 0.015 = 0.055: over the fills at 0.045 (priced) and 0.05 (reward), under the price at
// 0.06.
constexpr float kIconHeight = kPadThickness + 0.015f;
constexpr glm::vec4 kPaid{1.0f, 1.0f, 1.0f, 0.45f};   // the paid share, a lighter band across the pad
constexpr glm::vec4 kInk{0.12f, 0.13f, 0.17f, 1.0f};  // pictograms and prices: dark on the bright pads

// The box sits on the unscaled root, not on the slab, so its size is in the pad's own units:
// `size` across and 1 high, though the slab is only 0.04 thick.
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
    // A box is placed by its centre, so raising it by half its thickness rests its underside at
    // the pad's own height.
    Shapes::Solid(scene, "Square", pad, PrimitiveType::Box, {0.0f, kPadThickness * 0.5f, 0.0f},
                  {size, kPadThickness, size}, colour);
}

// The pictogram `icon` (none when empty) in the middle of a pad `size` units across.
void Pictogram(Scene& scene, GameObject* pad, std::string_view icon, float size) {
    if (icon.empty()) return;
    LabelPrefab::WorldIcon(scene, "Icon", pad, {0.0f, kIconHeight, 0.0f}, icon, size * 0.7f,
                           LabelPrefab::Facing::Ground, kInk);
}

}  // namespace

GameObject* PadPrefab::Trigger(Scene& scene, std::string name, GameObject* parent, glm::vec3 localPosition,
                               std::string tag, float size, glm::vec4 colour, std::string_view icon) {
    GameObject* pad = TriggerBox(scene, std::move(name), parent, localPosition, std::move(tag), size);
    Square(scene, pad, size, colour);
    Pictogram(scene, pad, icon, size);
    return pad;
}

GameObject* PadPrefab::Reward(Scene& scene, std::string name, GameObject* parent, glm::vec3 localPosition,
                              std::string tag, std::string_view icon) {
    GameObject* pad = TriggerBox(scene, std::move(name), parent, localPosition, std::move(tag), kRewardPadSize);
    // Made before the slab so that it is child 0. At 2.0 * 0.8 = 1.6 units it leaves a 0.2 rim of
    // the pad on each side.
    LabelPrefab::WorldFill(scene, "Fill", pad, {0.0f, kPadThickness + 0.01f, 0.0f}, kRewardPadSize * 0.8f);
    Square(scene, pad, kRewardPadSize, Colours::kPad);
    Pictogram(scene, pad, icon, kRewardPadSize);
    return pad;
}

GameObject* PadPrefab::Priced(Scene& scene, std::string name, GameObject* parent, glm::vec3 localPosition, int price,
                              bool gems, std::string_view buys) {
    // The near half of the pad holds the price, the far half the pictogram of what it buys.
    const float row = buys.empty() ? 0.0f : -0.5f;
    // With `buys` the price row moves to z -0.5 and leaves the pictogram its place at 0.55;
    // without it the row stays in the middle. The label must be made first to be child 0.
    GameObject* pad = Shapes::Empty(scene, std::move(name), parent, localPosition);
    Text* label = LabelPrefab::WorldText(scene, "PriceLabel", pad, {0.75f, kPadThickness + 0.02f, row},
                                         std::to_string(price), 0.72f, LabelPrefab::Facing::Ground);
    label->color = kInk;
    // Left alignment in a box of fixed width keeps the first digit in place beside the currency
    // sign, so a longer price grows to the right.
    label->alignment = TextAnchor::MiddleLeft;
    label->rectTransform()->sizeDelta.x = 160.0f;
    Square(scene, pad, kPricedSize, gems ? Colours::kGem : Colours::kCoin);
    // Labels lie in one plane and are drawn in the order made: the fill goes under the marks.
    Image* fill = LabelPrefab::WorldFill(scene, "PaidFill", pad, {0.0f, kPadThickness + 0.005f, 0.0f}, kPricedSize);
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->color = kPaid;
    LabelPrefab::WorldIcon(scene, "Currency", pad, {-0.5f, kIconHeight, row}, gems ? "gem" : "coin", 0.75f,
                           LabelPrefab::Facing::Ground, kInk);
    if (!buys.empty()) {
        LabelPrefab::WorldIcon(scene, "Icon", pad, {0.0f, kIconHeight, 0.55f}, buys, 1.2f, LabelPrefab::Facing::Ground,
                               kInk);
    }
    return pad;
}

// Searches by name, since child 0 of a priced pad is its label. A pad from Trigger or Reward has
// no "PaidFill" and gives null.
Image* PadPrefab::FillOf(const GameObject& pad) {
    for (int i = 0; i < pad.childCount(); ++i) {
        if (pad.GetChild(i)->name() == "PaidFill") return pad.GetChild(i)->GetComponent<Image>();
    }
    return nullptr;
}

void PadPrefab::Lock(Scene& scene, GameObject& pad, float sideways) {
    // High over the pad, clear of its pictogram: a white padlock on a dark badge, and the reason
    // under it, read on any pad and any ground.
    GameObject* mark = Shapes::Empty(scene, "Lock", &pad, {sideways, 0.0f, 0.0f});
    const glm::vec3 badgeAt{0.0f, 1.5f, 0.0f};
    // Badge and padlock share one point, so the badge is made first to lie underneath; 0.8 against
    // 0.6 leaves a border of 0.1.
    auto* badge = LabelPrefab::Canvas(scene, "Badge", mark, badgeAt, glm::vec2(0.8f), LabelPrefab::Facing::Camera)
                      ->AddComponent<Image>();
    badge->color = Colours::kPlate;
    badge->raycastTarget = false;
    LabelPrefab::WorldIcon(scene, "Padlock", mark, badgeAt, "lock", 0.6f, LabelPrefab::Facing::Camera, Colours::kWhite);
    Text* reason =
        LabelPrefab::WorldText(scene, "Reason", mark, {0.0f, 0.75f, 0.0f}, "", 0.4f, LabelPrefab::Facing::Camera);
    reason->rectTransform()->sizeDelta.x = 460.0f;
    // The PadLock sits on the pad, outside the mark it is given, so the mark can be hidden without
    // touching the object that holds the component.
    auto* lock = pad.AddComponent<PadLock>();
    lock->mark = mark;
    lock->reason = reason->gameObject().AddComponent<Orvane::Playkit::I18nElement>();
}
