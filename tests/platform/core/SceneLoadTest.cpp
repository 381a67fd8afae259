// Loading and reloading scenes by name: teardown, statics back to their start, survivors.

#include <gtest/gtest.h>

#include "platform/core/StaticReset.h"
#include "platform/core/support/EngineFixture.h"

namespace {

// Game-style statics: a singleton pointer and a counter that a reload must clear.
struct Scoreboard {
    inline static int kills = 0;
    inline static Recorder* instance = nullptr;
    inline static StaticReset resetStatics{[] {
        kills = 0;
        instance = nullptr;
    }};
};

class CoreSceneLoad : public EngineFixture {
public:
    // Scene "S": object A with a recorder, which registers itself as the scoreboard.
    void RegisterScene() {
        engine.scenes().Register("S", [this](Scene&) {
            log.Add("built");
            Scoreboard::instance = Recorded("A");
        });
    }
};

TEST_F(CoreSceneLoad, ReloadTearsDownResetsStaticsAndKeepsSurvivors) {
    RegisterScene();
    ASSERT_TRUE(engine.scenes().LoadNow("S"));
    Recorder* keeper = Recorded("Keep");
    SceneManager::DontDestroyOnLoad(&keeper->gameObject());
    Ref<Recorder> first(Scoreboard::instance);
    Scoreboard::kills = 7;
    Scoreboard::instance->Once("Update", [](Recorder&) { SceneManager::LoadScene("S"); });
    log.Take();

    Frames(2);
    EXPECT_EQ(log.Take(), Lines("| Keep:Start A:Start Keep:FixedUpdate A:FixedUpdate Keep:Update A:Update"
                                "   Keep:LateUpdate A:LateUpdate"
                                "   A:OnDisable A:OnDestroy built A:Awake A:OnEnable"
                                " | A:Start Keep:FixedUpdate A:FixedUpdate Keep:Update A:Update"
                                "   Keep:LateUpdate A:LateUpdate"));
    EXPECT_FALSE(first);
    EXPECT_EQ(Scoreboard::kills, 0);
    ASSERT_NE(Scoreboard::instance, nullptr) << "set again by the new scene";
    EXPECT_EQ(engine.scenes().active().FindByName("A"), &Scoreboard::instance->gameObject());
    EXPECT_EQ(engine.scenes().active().FindByName("Keep"), nullptr);
    EXPECT_EQ(engine.scenes().persistent().FindByName("Keep"), &keeper->gameObject());
    EXPECT_EQ(engine.scenes().active().name(), "S");
}

TEST_F(CoreSceneLoad, SurvivorMovedFromAStartStillStartsItsDisabledBehaviours) {
    RegisterScene();
    ASSERT_TRUE(engine.scenes().LoadNow("S"));
    GameObject* manager = Object("Manager");
    Record(manager, "M")->Once("Start", [](Recorder& self) { SceneManager::DontDestroyOnLoad(&self.gameObject()); });
    Recorder* later = Record(manager, "Later");
    later->SetEnabled(false);
    Frames(1);
    ASSERT_TRUE(engine.scenes().LoadNow("S"));
    later->SetEnabled(true);
    log.Take();
    Frames(1);
    EXPECT_EQ(log.Take(), Lines("| Later:Start A:Start M:FixedUpdate Later:FixedUpdate A:FixedUpdate"
                                "   M:Update Later:Update A:Update M:LateUpdate Later:LateUpdate A:LateUpdate"));
}

TEST_F(CoreSceneLoad, UnknownSceneChangesNothing) {
    RegisterScene();
    ASSERT_TRUE(engine.scenes().LoadNow("S"));
    Scene* before = &engine.scenes().active();
    Scoreboard::kills = 3;
    log.Take();
    EXPECT_FALSE(engine.scenes().LoadNow("Nope"));
    SceneManager::LoadScene("Nope");
    Frames(1);
    EXPECT_EQ(&engine.scenes().active(), before);
    EXPECT_EQ(Scoreboard::kills, 3);
    EXPECT_EQ(log.Take(), Lines("| A:Start A:FixedUpdate A:Update A:LateUpdate"));
}

TEST_F(CoreSceneLoad, TeardownCodeMayStillUseTheActiveScene) {
    RegisterScene();
    ASSERT_TRUE(engine.scenes().LoadNow("S"));
    // Unity-style code that looks the scene up, or leaves something behind, while being destroyed.
    Scoreboard::instance->On("OnDestroy", [this](Recorder&) {
        log.Add(SceneManager::GetActiveScene().FindByName("A") ? "found" : "none");
        CreateObject("Straggler");
    });
    log.Take();
    ASSERT_TRUE(engine.scenes().LoadNow("S"));
    const auto lines = log.Take();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "A:OnDisable");
    EXPECT_EQ(lines[1], "A:OnDestroy");
    EXPECT_EQ(engine.scenes().active().FindByName("Straggler", true), nullptr)
        << "nothing of the old scene reaches the new one";
    EXPECT_EQ(engine.scenes().active().rootCount(), 1);
}

}  // namespace

// A scene that is torn down before its load ended (a builder that gave up half way) must free
// every component it queued, behaviour or not, without touching them again.
TEST_F(CoreSceneLoad, SceneDroppedBeforeItsLoadEndedFreesWhatItQueued) {
    struct Marker : Component {};
    auto scene = std::make_unique<Scene>("HalfBuilt");
    scene->BeginLoad();
    for (const char* name : {"First", "Second"}) {
        GameObject* object = scene->CreateObject(name);
        object->AddComponent<Marker>();
        Record(object, name);
    }
    scene.reset();
    EXPECT_TRUE(log.Take().empty());  // nothing woke, so nothing is told it goes
}
