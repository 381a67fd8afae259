// A small scene around the real hero: the world registry with one base and the palette, the HUD
// (joystick, health bar, loading cover), a top-down camera, the sound player and the pop-ups,
// driven by scripted touches.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/HeroPrefab.h"
#include "content/HudPrefab.h"
#include "content/ZombiePrefab.h"
#include "game/enemies/Enemy.h"
#include "game/player/Bullet.h"
#include "game/player/PlayerController.h"
#include "game/player/Shot.h"
#include "game/player/SoundManager.h"
#include "game/ui/PopUpScript.h"
#include "game/world/GamePlay.h"
#include "platform/Engine.h"
#include "platform/audio/AudioClip.h"
#include "platform/backend/headless/ScriptedInput.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "support/Frames.h"
#include "support/Printers.h"

namespace hero_test {

inline constexpr glm::vec3 kBase{10.0f, 0.0f, 20.0f};
inline constexpr glm::vec4 kDeadColour{0.1f, 0.1f, 0.1f, 1.0f};
inline constexpr glm::vec4 kHeroColour{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 kFlashColour{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr int kBullets = 8;

class HeroFixture : public testing::Test {
protected:
    /// Screen height in pixels the scene is loaded with.
    virtual int ScreenHeight() const { return 1920; }
    /// Extra objects for one test, made while the scene loads.
    std::function<void(Scene&)> extra;

    void SetUp() override {
        engine.input().SetBackend(&input);
        input.SetScreenSize(1080, ScreenHeight());
    }

    /// Loads the scene and, unless asked not to, lets the loading cover go.
    void Load(bool passLoading = true) {
        engine.scenes().Register("Hero", [this](Scene& scene) { Build(scene); });
        ASSERT_TRUE(engine.scenes().LoadNow("Hero"));
        hero = PlayerController::instance.get();
        ASSERT_NE(hero, nullptr);
        if (passLoading) {
            while (!hero->startGame) Frame(1.0 / 60.0);
        }
    }

    void Frame(double seconds = 0.02) { engine.Frame(seconds); }
    void Steps(int count) { StepFrames(engine, count, 0.02); }
    /// Runs frames of 0.02 s until `seconds` of game time have passed.
    void RunFor(float seconds) { Steps(FramesIn(seconds, 0.02)); }

    GamePlay& game() const { return *GamePlay::instance; }
    glm::vec3 heroPosition() const { return hero->gameObject().position(); }
    float heroYaw() const { return hero->gameObject().eulerAngles().y; }
    glm::vec4 bodyColour() const {
        return parts.body->GetComponent<MeshRenderer>()->material().GetColor(Material::kBaseColor);
    }
    bool Leg(const char* name) const { return hero->handAnim->GetBool(name); }
    glm::vec2 knobScreen() const { return hud.knob->GetComponent<RectTransform>()->screenPosition(); }
    GameObject* bar() const { return hud.healthBars->GetChild(0); }

    /// A plain object tagged "Enemy" in the registry's zombie list (enough for aiming).
    GameObject* Dummy(glm::vec3 position, bool active = true) {
        GameObject* zombie = engine.scenes().active().CreateObject("Dummy");
        zombie->SetTag("Enemy");
        zombie->SetPosition(position);
        zombie->SetActive(active);
        game().zombies.emplace_back(zombie);
        return zombie;
    }

    Engine engine;
    ScriptedInput input;
    HeroPrefab::Parts parts;
    HudPrefab::Parts hud;
    PlayerController* hero = nullptr;
    SoundManager* sound = nullptr;

private:
    void Build(Scene& scene) {
        GameObject* registry = scene.CreateObject("GamePlay");
        auto* gamePlay = registry->AddComponent<GamePlay>();
        GameObject* bases = scene.CreateObject("Bases");
        scene.CreateObject("Base0", bases)->SetPosition(kBase);
        gamePlay->basesGrandParent = bases;
        const glm::vec4 palette[] = {kDeadColour, {0, 1, 0, 1}, {1, 1, 0, 1}, kHeroColour, kFlashColour};
        for (const glm::vec4& colour : palette) {
            Material material("Stickman");
            material.SetColor(Material::kBaseColor, colour);
            gamePlay->stickmanMaterials.push_back(material);
        }

        hud = HudPrefab::Build(scene, 1, 0);
        gamePlay->healthBarParent = hud.healthBars;

        GameObject* camera = scene.CreateObject("Main Camera");
        camera->SetTag("MainCamera");
        camera->SetPosition(kBase + glm::vec3(0.0f, 15.0f, -10.0f));
        camera->LookAt(kBase);
        camera->AddComponent<Camera>();

        GameObject* soundPlayer = scene.CreateObject("SoundManager");
        sound = soundPlayer->AddComponent<SoundManager>();
        for (int i = 0; i < 16; ++i)
            sound->audioClips.push_back(AudioClip::OfLength("Effect" + std::to_string(i), 0.5f));
        scene.CreateObject("PopUps")->AddComponent<PopUpScript>();

        parts = HeroPrefab::Build(scene, {0.0f, 0.0f, 0.0f}, kHeroColour, kBullets);
        PlayerController& controller = *parts.controller;
        controller.joystickParent = hud.joystick;
        controller.joystick = hud.knob;
        controller.loadingPanel = hud.loadingPanel;
        // The weapon rules would point it at the chosen weapon's muzzle.
        controller.bulletPosition = parts.weaponsParent->GetChild(0)->GetChild(0);
        for (Button* button : hud.upgradeButtons) controller.playerUpgradeButtons.emplace_back(button);

        if (extra) extra(scene);
    }
};

}  // namespace hero_test
