/*
 * Pins down what UI components do with awkward values, without any input or frames: each test
 * builds an engine, adds one component to an object in the active scene and reads its state
 * straight back.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

TEST(UiImage, FillAmountIsClampedToWhole) {
    Engine engine;
    auto* image = engine.scenes().active().CreateObject("Bar")->AddComponent<Image>();
    EXPECT_EQ(image->fillAmount(), 1.0f);
    const std::pair<float, float> cases[] = {
        {0.25f, 0.25f},
        {-0.5f, 0.0f},
        {1.7f, 1.0f},
        {0.0f, 0.0f},
        {std::numeric_limits<float>::infinity(), 1.0f},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f},
    };
    for (const auto& [given, kept] : cases) {
        image->SetFillAmount(given);
        EXPECT_EQ(image->fillAmount(), kept) << given;
    }
}

TEST(UiText, PlainTextLeavesOutTheRichTags) {
    struct Case {
        std::string text;
        std::string shown;
    };
    // Only complete, well-formed tags go: color needs a value, b takes none and a closing tag
    // takes none. Anything else in angle brackets is shown as typed.
    const Case cases[] = {
        {"<color=#ff0000>25</color>/30", "25/30"},
        {"<b>Level <size=60>3</size></b>", "Level 3"},
        {"<i>x</i> <3 <br> a < b > c", "x <3 <br> a < b > c"},
        {"<color>no value</color=red>", "<color>no value</color=red>"},
        {"<b=1>unclosed <b", "<b=1>unclosed <b"},
        {"", ""},
    };
    Engine engine;
    auto* label = engine.scenes().active().CreateObject("Label")->AddComponent<Text>();
    for (const Case& c : cases) {
        label->text = c.text;
        label->kind = TextKind::Rich;
        EXPECT_EQ(label->plainText(), c.shown) << c.text;
        label->kind = TextKind::Plain;
        EXPECT_EQ(label->plainText(), c.text);
    }
}

TEST(UiButton, CopiesStartWithoutListeners) {
    Engine engine;
    Scene& scene = engine.scenes().active();
    GameObject* original = scene.CreateObject("Close");
    auto* button = original->AddComponent<Button>();
    // Set away from the value new buttons have, so that a copy made from defaults would be
    // noticed.
    button->interactable = false;
    button->onClick.AddListener([] {});
    const auto* copy = scene.Instantiate(*original)->GetComponent<Button>();
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->interactable);
    EXPECT_EQ(copy->onClick.listenerCount(), 0);
}

}  // namespace
