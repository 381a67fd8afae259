// When Awake, OnEnable and OnDisable run: at scene load, at activation, at AddComponent.

#include <gtest/gtest.h>

#include "platform/core/support/EngineFixture.h"

namespace {

using CoreLifecycle = EngineFixture;

TEST_F(CoreLifecycle, SceneLoadWakesOnlyAfterTheWholeSceneIsBuilt) {
    Load([this](Scene& s) {
        Recorder* a = Recorded("A");
        // A's Awake must already see B, built after it.
        a->Once("Awake", [&s, this](Recorder&) {
            GameObject* b = s.FindByName("B");
            // Asks for the component as well as the object: B must be complete, not merely
            // created.
            log.Add(b && b->GetComponent<Recorder>() ? "A:sawB" : "A:noB");
        });
        // Two different cases: an inactive object does not wake at all, while a disabled behaviour
        // on an active object gets Awake but no OnEnable.
        Recorded("Off")->gameObject().SetActive(false);
        Recorded("Disabled")->SetEnabled(false);
        Recorded("B");
        log.Add("built");
    });
    // Each behaviour gets Awake and OnEnable together before the next one wakes, so A is enabled
    // before B's Awake. An Awake may look up other objects but cannot count on them being awake.
    EXPECT_EQ(log.Take(), Lines("built A:Awake A:sawB A:OnEnable Disabled:Awake B:Awake B:OnEnable"));
}

TEST_F(CoreLifecycle, ActivationWakesTheSubtreeTopDownAndSkipsOnEnableOfDisabled) {
    GameObject* root = Object("Root");
    // Switched off first, so that adding the recorders below logs nothing.
    root->SetActive(false);
    Record(root, "Root");
    Record(root, "Off")->SetEnabled(false);
    GameObject* child = Object("Child", root);
    Record(child, "Child");
    GameObject* sleeper = Object("Sleeper", root);
    // Inactive by its own flag, so waking Root must leave it asleep; no "Sleeper" line may appear
    // in this test.
    sleeper->SetActive(false);
    Record(sleeper, "Sleeper");
    EXPECT_TRUE(log.Take().empty()) << "nothing wakes on an inactive object";

    root->SetActive(true);
    // Root's components come first, in the order they were added, then the child's.
    EXPECT_EQ(log.Take(), Lines("Root:Awake Root:OnEnable Off:Awake Child:Awake Child:OnEnable"));

    root->SetActive(false);
    // "Off" is awake but was never enabled, so it gets no OnDisable either.
    EXPECT_EQ(log.Take(), Lines("Root:OnDisable Child:OnDisable"));
    root->SetActive(true);
    EXPECT_EQ(log.Take(), Lines("Root:OnEnable Child:OnEnable")) << "Awake runs only once";
}

TEST_F(CoreLifecycle, ChildActivatedUnderInactiveParentWaitsForTheParent) {
    GameObject* parent = Object("P");
    parent->SetActive(false);
    GameObject* child = Object("C", parent);
    child->SetActive(false);
    Record(child, "C");
    // Sets the object's own flag only. It waits there until the parent is switched on, and then
    // Awake comes without a further call on the child.
    child->SetActive(true);
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(log.Take().empty());
    parent->SetActive(true);
    EXPECT_EQ(log.Take(), Lines("C:Awake C:OnEnable"));
}

TEST_F(CoreLifecycle, AddComponentWakesAtOnceOnlyOnAnActiveObject) {
    Recorded("Live");
    EXPECT_EQ(log.Take(), Lines("Live:Awake Live:OnEnable"));

    GameObject* off = Object("Off");
    off->SetActive(false);
    Record(off, "Off");
    EXPECT_TRUE(log.Take().empty());
    off->SetActive(true);
    EXPECT_EQ(log.Take(), Lines("Off:Awake Off:OnEnable"));
}

TEST_F(CoreLifecycle, EnableTogglesCallOnEnableAndOnDisableOnlyWhenLive) {
    Recorder* r = Recorded("R");
    log.Take();
    r->SetEnabled(false);
    r->SetEnabled(false);
    EXPECT_FALSE(r->isActiveAndEnabled());
    r->gameObject().SetActive(false);  // already disabled: no second OnDisable
    r->SetEnabled(true);               // object inactive: not live yet
    EXPECT_FALSE(r->isActiveAndEnabled());
    r->gameObject().SetActive(true);
    EXPECT_TRUE(r->isActiveAndEnabled());
    // Five changes but two lines: a callback runs only when "active and enabled" as a whole flips,
    // not for each flag that is set.
    EXPECT_EQ(log.Take(), Lines("R:OnDisable R:OnEnable"));
}

TEST_F(CoreLifecycle, SetParentUnderInactiveParentDeactivatesAndBackReactivates) {
    GameObject* off = Object("Off");
    off->SetActive(false);
    Recorder* r = Recorded("R");
    log.Take();
    // Changes no flag on the object itself; it goes inactive because its new parent is, which
    // counts as a disable like any other.
    r->gameObject().SetParent(off);
    EXPECT_FALSE(r->gameObject().activeInHierarchy());
    r->gameObject().SetParent(nullptr);
    EXPECT_TRUE(r->gameObject().activeInHierarchy());
    EXPECT_EQ(log.Take(), Lines("R:OnDisable R:OnEnable"));

    // An object that never woke wakes when moved under an active parent.
    GameObject* sleeper = Object("Sleeper", off);
    Record(sleeper, "S");
    EXPECT_TRUE(log.Take().empty());
    // R is back at the root and active, so the sleeper becomes active for the first time here and
    // gets Awake as well as OnEnable.
    sleeper->SetParent(&r->gameObject());
    EXPECT_EQ(log.Take(), Lines("S:Awake S:OnEnable"));
}

TEST_F(CoreLifecycle, AwakeThatDeactivatesItsObjectStopsTheRestOfTheActivation) {
    GameObject* root = Object("Root");
    root->SetActive(false);
    // Switches the object off in the middle of its own activation.
    Record(root, "First")->Once("Awake", [](Recorder& self) { self.gameObject().SetActive(false); });
    Record(root, "Second");
    Record(Object("Child", root), "Child");
    root->SetActive(true);
    EXPECT_FALSE(root->activeInHierarchy());
    // First gets no OnEnable, as its object is no longer active once Awake returns. Second and
    // Child are not reached, and stay unwoken for the next activation.
    EXPECT_EQ(log.Take(), Lines("First:Awake"));
    root->SetActive(true);
    // The second activation picks up where the first stopped: First has had its Awake and only
    // gets OnEnable, the others get both.
    EXPECT_EQ(log.Take(), Lines("First:OnEnable Second:Awake Second:OnEnable Child:Awake Child:OnEnable"));
}

// A behaviour that starts switched off, decided when it is made.
class BornDisabled : public Behaviour {
public:
    // Runs before the behaviour is woken, so the flag is already off when AddComponent would call
    // OnEnable.
    explicit BornDisabled(CallLog& log) : log_(&log) { SetEnabled(false); }

protected:
    void Awake() override { log_->Add("Born:Awake"); }
    void OnEnable() override { log_->Add("Born:OnEnable"); }

private:
    // Not owned; the log must outlive the behaviour.
    CallLog* log_;
};

TEST_F(CoreLifecycle, BehaviourDisabledInItsConstructorWakesWithoutOnEnable) {
    auto* born = Object("X")->AddComponent<BornDisabled>(log);
    EXPECT_FALSE(born->enabled());
    EXPECT_EQ(log.Take(), Lines("Born:Awake"));
    // The first enabling brings the OnEnable that was held back, without a second Awake.
    born->SetEnabled(true);
    EXPECT_EQ(log.Take(), Lines("Born:OnEnable"));
}

TEST_F(CoreLifecycle, PauseAndQuitReachLiveBehavioursOnly) {
    struct Listener : Behaviour {
        // Set after AddComponent returns; until then it is null, which is fine as long as nothing
        // pauses or quits in between.
        CallLog* log = nullptr;
        void OnApplicationPause(bool paused) override { log->Add(paused ? "pause" : "resume"); }
        void OnApplicationQuit() override { log->Add("quit"); }
    };
    Object("On")->AddComponent<Listener>()->log = &log;
    auto* off = Object("Off")->AddComponent<Listener>();
    // The disabled listener gets the log too, so a callback that wrongly reached it would show up
    // as an extra line.
    off->log = &log;
    off->SetEnabled(false);
    engine.Pause(true);
    engine.Pause(false);
    engine.Quit();
    // One line per event for two listeners, so only the enabled one was told.
    EXPECT_EQ(log.Take(), Lines("pause resume quit"));
}

}  // namespace
