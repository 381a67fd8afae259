// Destruction asked for during a frame waits for the end of that frame, then runs OnDisable and
// OnDestroy once each, and the object's references turn null.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/support/EngineFixture.h"

namespace {

// Checks when destroyed objects and components go away and which last calls they get. Each table
// case builds recorders that write their hooks to the fixture's shared log and arms a destroy
// request inside one of those hooks; the test then runs the frames and compares the log with the
// expected lines. The separate tests ask from outside a frame and look at the state in between, at
// a single component, at a move to the persistent scene and at the engine's own teardown.
struct DestroyCase {
    const char* name;
    // Makes the objects (A, B, ... in creation order) and arms the destroy request.
    std::function<void(EngineFixture&)> arrange;
    // A second frame shows who is still called once the destroyed are gone.
    int frames;
    // Lines after the objects woke; "|" starts a frame.
    std::string expected;
    // Objects that must be gone after the frames, by name.
    std::vector<std::string> gone;
};

void PrintTo(const DestroyCase& c, std::ostream* os) { *os << c.name; }

// EngineFixture is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class CoreDestroy : public EngineFixture, public ::testing::WithParamInterface<DestroyCase> {};

TEST_P(CoreDestroy, IsDeferredToTheEndOfTheFrame) {
    const DestroyCase& c = GetParam();
    c.arrange(*this);
    std::vector<Ref<GameObject>> watched;
    // The references are taken before the frames run, while the names can still be found, so that
    // they can be seen to turn null.
    for (const std::string& name : c.gone) watched.emplace_back(scene().FindByName(name, true));
    // Drops the lines written while the case was arranged, such as Awake and OnEnable.
    log.Take();
    Frames(c.frames);
    EXPECT_EQ(log.Take(), Lines(c.expected));
    for (size_t i = 0; i < watched.size(); ++i) {
        EXPECT_FALSE(watched[i]) << c.gone[i] << " still exists";
        EXPECT_EQ(scene().FindByName(c.gone[i], true), nullptr) << c.gone[i];
    }
}

const DestroyCase kCases[] = {
    {"ItselfInUpdate",
     [](EngineFixture& f) {
         // A asks in its own Update and still gets LateUpdate; its teardown follows B's
         // LateUpdate, the last call of the frame.
         f.Recorded("A")->Once("Update", [](Recorder& self) { Destroy(&self.gameObject()); });
         f.Recorded("B");
     },
     2,
     "| A:Start B:Start A:FixedUpdate B:FixedUpdate A:Update B:Update A:LateUpdate B:LateUpdate A:OnDisable A:OnDestroy"
     " | B:FixedUpdate B:Update B:LateUpdate",
     {"A"}},

    {"AnotherLaterInOrder",
     [](EngineFixture& f) {
         Recorder* b = nullptr;
         Recorder* a = f.Recorded("A");
         b = f.Recorded("B");
         // The request comes before B's first FixedUpdate, yet B keeps all its calls for that
         // frame.
         a->Once("FixedUpdate", [b](Recorder&) { Destroy(&b->gameObject()); });
     },
     2,
     "| A:Start B:Start A:FixedUpdate B:FixedUpdate A:Update B:Update A:LateUpdate B:LateUpdate B:OnDisable B:OnDestroy"
     " | A:FixedUpdate A:Update A:LateUpdate",
     {"B"}},

    {"ParentWithChildren",
     [](EngineFixture& f) {
         Recorder* p = f.Recorded("P");
         Recorder* c = f.Recorded("C", &p->gameObject());
         f.Recorded("G", &c->gameObject());
         // Only P is named, and its descendants go with it. OnDisable runs through the whole
         // subtree before the first OnDestroy.
         f.Recorded("Other")->Once("LateUpdate", [p](Recorder&) { Destroy(&p->gameObject()); });
     },
     1,
     "| P:Start C:Start G:Start Other:Start P:FixedUpdate C:FixedUpdate G:FixedUpdate Other:FixedUpdate"
     "  P:Update C:Update G:Update Other:Update P:LateUpdate C:LateUpdate G:LateUpdate Other:LateUpdate"
     "  P:OnDisable C:OnDisable G:OnDisable P:OnDestroy C:OnDestroy G:OnDestroy",
     {"P", "C", "G"}},

    {"AskedTwiceAndThroughTheParentToo",
     [](EngineFixture& f) {
         Recorder* p = f.Recorded("P");
         Recorder* c = f.Recorded("C", &p->gameObject());
         // Requests are carried out in the order they were made: C goes first on its own, then P,
         // whose teardown no longer includes C. The repeated request adds no second pair of calls.
         c->Once("Update", [p](Recorder& self) {
             Destroy(&self.gameObject());
             Destroy(&self.gameObject());
             Destroy(&p->gameObject());
         });
     },
     1,
     "| P:Start C:Start P:FixedUpdate C:FixedUpdate P:Update C:Update P:LateUpdate C:LateUpdate"
     "  C:OnDisable C:OnDestroy P:OnDisable P:OnDestroy",
     {"P", "C"}},

    {"OnDestroyThatDestroysAnotherInTheSameFlush",
     [](EngineFixture& f) {
         Recorder* a = f.Recorded("A");
         Recorder* b = f.Recorded("B");
         // This request is made while the flush is running and is served by that same flush. Were
         // it left for later, B would write lines in the second frame, which is expected to be
         // empty.
         a->Once("OnDestroy", [b](Recorder&) { Destroy(&b->gameObject()); });
         a->Once("Update", [](Recorder& self) { Destroy(&self.gameObject()); });
     },
     2,
     "| A:Start B:Start A:FixedUpdate B:FixedUpdate A:Update B:Update A:LateUpdate B:LateUpdate"
     "  A:OnDisable A:OnDestroy B:OnDisable B:OnDestroy |",
     {"A", "B"}},

    {"OnlyOneComponent",
     [](EngineFixture& f) {
         Recorder* a = f.Recorded("A");
         f.Record(&a->gameObject(), "A2");
         // Passes the component and not its object, so A2 on the same object lives on and the case
         // lists nothing as gone.
         a->Once("Update", [](Recorder& self) { Destroy(&self); });
     },
     2,
     "| A:Start A2:Start A:FixedUpdate A2:FixedUpdate A:Update A2:Update A:LateUpdate A2:LateUpdate A:OnDisable "
     "A:OnDestroy"
     " | A2:FixedUpdate A2:Update A2:LateUpdate",
     {}},

    {"DisabledBehaviourGetsOnDestroyButNoOnDisable",
     [](EngineFixture& f) {
         Recorder* a = f.Recorded("A");
         // OnDisable is written here, before the log is emptied, and the teardown does not repeat
         // it. OnDestroy is still due because A has been awake.
         a->SetEnabled(false);
         f.Recorded("B")->Once("Update", [a](Recorder&) { Destroy(&a->gameObject()); });
     },
     1,
     "| B:Start B:FixedUpdate B:Update B:LateUpdate A:OnDestroy",
     {"A"}},

    {"NeverActiveObjectGetsNothing",
     [](EngineFixture& f) {
         GameObject* off = f.Object("Off");
         // Must come before the recorder is added: on an inactive object it never wakes, and a
         // behaviour that never woke gets no OnDestroy either.
         off->SetActive(false);
         f.Record(off, "Off");
         f.Recorded("B")->Once("Update", [off](Recorder&) { Destroy(off); });
     },
     1,
     "| B:Start B:FixedUpdate B:Update B:LateUpdate",
     {"Off"}},
};

INSTANTIATE_TEST_SUITE_P(Core, CoreDestroy, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DestroyCase>& tested) {
                             return std::string(tested.param.name);
                         });

using CoreDestroyRequest = EngineFixture;

// Until the flush the request is only a mark: the child reports it through its ancestor, while
// references and lookup by name still work. One frame later the references are null and the scene
// has no roots.
TEST_F(CoreDestroyRequest, ObjectStaysUsableUntilTheFlushAndReportsTheRequest) {
    Recorder* parent = Recorded("P");
    Recorder* child = Recorded("C", &parent->gameObject());
    Ref<Recorder> childRef(child);
    Destroy(&parent->gameObject());
    EXPECT_TRUE(parent->gameObject().destroyRequested());
    EXPECT_TRUE(child->gameObject().destroyRequested()) << "asked for through an ancestor";
    EXPECT_TRUE(child->destroyRequested()) << "asked for through its object";
    EXPECT_TRUE(childRef);
    EXPECT_EQ(scene().FindByName("C"), &child->gameObject());
    engine.Frame(kStep);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(scene().rootCount(), 0);
}

TEST_F(CoreDestroyRequest, ComponentRemovedFromItsObject) {
    Recorder* a = Recorded("A");
    Recorder* a2 = Record(&a->gameObject(), "A2");
    // Taken now because a is gone after the frame, while its object stays.
    GameObject* object = &a->gameObject();
    Destroy(a);
    engine.Frame(kStep);
    EXPECT_EQ(object->componentCount(), 1);
    EXPECT_EQ(object->GetComponent<Recorder>(), a2);
}

// The request must follow the object into the other scene. Both the roots and the behaviour list
// of the persistent scene have to end up empty, or later frames would still walk a destroyed
// entry.
TEST_F(CoreDestroyRequest, ObjectDestroyedThenMovedToThePersistentSceneIsTornDownCleanly) {
    Recorder* r = Recorded("R");
    Ref<Recorder> ref(r);
    Destroy(&r->gameObject());
    SceneManager::DontDestroyOnLoad(&r->gameObject());
    Frames(2);
    EXPECT_FALSE(ref);
    EXPECT_EQ(engine.scenes().persistent().rootCount(), 0);
    EXPECT_EQ(engine.scenes().persistent().behaviourCount(), 0u);
}

TEST_F(CoreDestroyRequest, EngineTeardownDestroysWhatIsLeft) {
    // Declared outside the block so that it outlives the local engine, whose destruction writes
    // the last lines to it.
    CallLog teardown;
    {
        Engine local;
        GameObject* a = local.scenes().active().CreateObject("A");
        a->AddComponent<Recorder>(teardown, "A");
        GameObject* keep = local.scenes().active().CreateObject("Keep");
        keep->AddComponent<Recorder>(teardown, "Keep");
        SceneManager::DontDestroyOnLoad(keep);
        // Drops the wake-up lines, so only the teardown is left to compare.
        teardown.Take();
    }
    // No frame ever ran, so there is no Start to see. The active scene's A is finished completely
    // before Keep in the persistent scene begins.
    EXPECT_EQ(teardown.Take(), Lines("A:OnDisable A:OnDestroy Keep:OnDisable Keep:OnDestroy"));
}

}  // namespace
