// Copies of templates: independent of the template, awake when placed in an active spot, with
// references into the template's own hierarchy pointed at the copy.

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <string>

#include "platform/core/support/EngineFixture.h"
#include "support/Printers.h"

namespace {

// A turret-like behaviour: its muzzle is a child of its own object, its target lies outside.
class Gun : public Behaviour {
public:
    // Points inside the template, so a copy needs its own. The Ref tests false once its object is
    // destroyed.
    Ref<GameObject> muzzle;
    Ref<GameObject> target;
    // A reference to a component, to show that remapping covers components as well as objects.
    Ref<Gun> self;
    // MakeTemplate sets 3, so a copy that shows 3 took the template's value and not this default.
    int ammo = 10;
    int awakes = 0;

protected:
    void Awake() override { ++awakes; }
    // Runs on the copy, whose fields still hold the template's references. Remap turns a reference
    // into the template's hierarchy into its counterpart in the copy and returns others as they
    // are. A new Ref field needs a line here, or copies would keep pointing into the template.
    void OnCloned(const CloneMap& map) override {
        awakes = 0;  // a copy counts its own; this also shows OnCloned comes before the copy's Awake
        muzzle = map.Remap(muzzle);
        target = map.Remap(target);
        self = map.Remap(self);
    }
};

class CoreInstantiate : public EngineFixture {
public:
    // Template "Gun" > "Barrel" > "Muzzle", with a Gun on the root and a recorder on the barrel.
    GameObject* MakeTemplate(GameObject* parent = nullptr) {
        GameObject* root = Object("Gun", parent);
        root->SetLocalPosition({1, 0, 0});
        root->SetTag("Turret");
        root->SetLayer(4);
        GameObject* barrel = Object("Barrel", root);
        barrel->SetLocalPosition({0, 1, 0});
        barrel->SetLocalEulerAngles({0, 0, 180});
        // The only recorder in the template, so each "Barrel:" line in the log comes from the
        // template or from one of its copies.
        Record(barrel, "Barrel");
        GameObject* muzzle = Object("Muzzle", barrel);
        muzzle->SetLocalPosition({0, 0, 2});
        Gun* gun = root->AddComponent<Gun>();
        // Set after AddComponent, so on an active object Gun's Awake has already run by now.
        gun->muzzle = muzzle;
        gun->target = outside;
        gun->self = gun;
        gun->ammo = 3;
        return root;
    }

    // Initialised after the EngineFixture base is constructed, so the base must already be able to
    // create objects by then. MakeTemplate reads it, so it has to be valid whenever a template is
    // built.
    GameObject* outside = Object("Outside");
};

TEST_F(CoreInstantiate, CopyAtAPoseIsAwakeIndependentAndRemapped) {
    GameObject* original = MakeTemplate();
    Gun* originalGun = original->GetComponent<Gun>();
    // Empties the log, so the template's own wake-up is not counted below.
    log.Take();

    const glm::quat turn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    // The given pose replaces the root's local position (1, 0, 0); the parts below the root keep
    // their local poses.
    GameObject* copy = Instantiate(*original, {5, 0, 5}, turn);
    EXPECT_EQ(copy->parent(), nullptr);
    EXPECT_EQ(copy->name(), "Gun");
    EXPECT_EQ(copy->tag(), "Turret");
    EXPECT_EQ(copy->layer(), 4);
    EXPECT_EQ(copy->position(), glm::vec3(5, 0, 5));
    EXPECT_NEAR(std::abs(glm::dot(copy->rotation(), turn)), 1.0f, 1e-6f);
    // ASSERT, because the lines below use the parts of the copy without checking for null.
    ASSERT_NE(copy->Find("Barrel/Muzzle"), nullptr);
    EXPECT_EQ(copy->Find("Barrel")->localEulerAngles(), glm::vec3(0, 0, 180));
    EXPECT_EQ(log.Take(), Lines("Barrel:Awake Barrel:OnEnable")) << "only the copy wakes";

    Gun* gun = copy->GetComponent<Gun>();
    ASSERT_NE(gun, nullptr);
    ASSERT_NE(gun, originalGun);
    EXPECT_EQ(gun->ammo, 3);
    // One means that OnCloned reset the count and Awake followed. The template has woken once
    // itself, so without the reset a copied count would reach 2; with OnCloned after Awake it
    // would be 0.
    EXPECT_EQ(gun->awakes, 1);
    EXPECT_EQ(gun->muzzle.get(), copy->Find("Barrel/Muzzle")) << "points into the copy";
    EXPECT_EQ(gun->target.get(), outside) << "outside the template: unchanged";
    EXPECT_EQ(gun->self.get(), gun);
    EXPECT_EQ(originalGun->muzzle.get(), original->Find("Barrel/Muzzle"));

    // Independent: changing the copy leaves the template alone.
    gun->ammo = 0;
    copy->Find("Barrel")->SetLocalPosition({9, 9, 9});
    Destroy(copy->Find("Barrel/Muzzle"));
    // The frame lets the destruction finish before the references to the muzzle are checked.
    engine.Frame(kStep);
    EXPECT_EQ(originalGun->ammo, 3);
    EXPECT_EQ(original->Find("Barrel")->localPosition(), glm::vec3(0, 1, 0));
    EXPECT_NE(original->Find("Barrel/Muzzle"), nullptr);
    EXPECT_FALSE(gun->muzzle);
}

TEST_F(CoreInstantiate, CopyUnderAParentKeepsTheLocalPoseAndGoesLast) {
    GameObject* original = MakeTemplate();
    GameObject* pool = Object("Pool");
    Object("First", pool);
    pool->SetLocalPosition({0, 0, 10});
    // Given a parent instead of a pose, the copy keeps its local position: (1, 0, 0) under a pool
    // at (0, 0, 10) is (1, 0, 10) in the world.
    GameObject* copy = Instantiate(*original, pool);
    EXPECT_EQ(copy->parent(), pool);
    EXPECT_EQ(copy->GetSiblingIndex(), 1);
    EXPECT_EQ(copy->localPosition(), original->localPosition());
    EXPECT_EQ(copy->position(), glm::vec3(1, 0, 10));
}

TEST_F(CoreInstantiate, TemplateUnderAnInactiveRootSleepsWhileItsCopiesWake) {
    GameObject* prefabs = Object("Prefabs");
    // Switched off before the template is built below it; otherwise Gun and the recorder would
    // wake as they are added.
    prefabs->SetActive(false);
    GameObject* original = MakeTemplate(prefabs);
    EXPECT_EQ(original->GetComponent<Gun>()->awakes, 0);
    log.Take();

    // The copy goes to the root and not beside the template, so it does not inherit the inactive
    // parent. glm's quaternion constructor takes w first, so this is no rotation.
    GameObject* placed = Instantiate(*original, glm::vec3(0), glm::quat(1, 0, 0, 0));
    EXPECT_TRUE(placed->activeInHierarchy());
    EXPECT_EQ(placed->GetComponent<Gun>()->awakes, 1);
    GameObject* stored = Instantiate(*original, prefabs);
    EXPECT_FALSE(stored->activeInHierarchy());
    EXPECT_EQ(stored->GetComponent<Gun>()->awakes, 0);
    // Two copies but one pair of lines: only the placed one woke.
    EXPECT_EQ(log.Take(), Lines("Barrel:Awake Barrel:OnEnable"));

    Frames(1);
    EXPECT_EQ(log.Take(), Lines("| Barrel:Start Barrel:FixedUpdate Barrel:Update Barrel:LateUpdate"));
    EXPECT_EQ(original->GetComponent<Gun>()->awakes, 0) << "the template never wakes";
}

TEST_F(CoreInstantiate, CopiesKeepActiveAndEnabledFlags) {
    GameObject* original = MakeTemplate();
    original->Find("Barrel")->GetComponent<Recorder>()->SetEnabled(false);
    original->Find("Barrel/Muzzle")->SetActive(false);
    log.Take();
    GameObject* copy = Instantiate(*original);
    EXPECT_FALSE(copy->Find("Barrel")->GetComponent<Recorder>()->enabled());
    EXPECT_FALSE(copy->Find("Barrel/Muzzle")->activeSelf());
    EXPECT_EQ(log.Take(), Lines("Barrel:Awake")) << "disabled: Awake without OnEnable";

    // Here the template's own flag is off, and that flag is copied. A template that is inactive
    // only through its parent gives active copies, as the test above shows.
    original->SetActive(false);
    GameObject* inactive = Instantiate(*original);
    EXPECT_FALSE(inactive->activeSelf());
    EXPECT_EQ(inactive->GetComponent<Gun>()->awakes, 0);
}

TEST_F(CoreInstantiate, CopyMadeWhileLoadingWakesWithTheScene) {
    // The copy is created active at the root, yet stays asleep until the builder returns, so
    // "built" comes first. The template sits under an inactive object, so the Barrel lines belong
    // to the copy.
    Load([this](Scene& s) {
        outside = s.CreateObject("Outside");  // the first one went with the previous scene
        GameObject* prefabs = s.CreateObject("Prefabs");
        prefabs->SetActive(false);
        GameObject* original = MakeTemplate(prefabs);
        Instantiate(*original);
        log.Add("built");
    });
    EXPECT_EQ(log.Take(), Lines("built Barrel:Awake Barrel:OnEnable"));
}

TEST_F(CoreInstantiate, CopyOfAPersistentTemplateGoesIntoTheActiveScene) {
    GameObject* keeper = Object("Keeper");
    SceneManager::DontDestroyOnLoad(keeper);
    GameObject* original = MakeTemplate(keeper);
    GameObject* copy = Instantiate(*original);
    // Compares addresses: it must be the very same scene. The template lives with Keeper outside
    // the active scene, and the copy must not follow it there.
    EXPECT_EQ(&copy->scene(), &scene());
    EXPECT_EQ(&copy->GetComponent<Gun>()->gameObject().scene(), &scene());
}

}  // namespace

// A gate leaf is copied under itself to make its visible part: the copy must take the original's
// children once and must not copy itself.
TEST_F(CoreInstantiate, CopyUnderTheOriginalItselfCopiesTheChildrenOnce) {
    GameObject* original = MakeTemplate();
    // Template and new parent are the same object, so attaching the copy changes the child list
    // that is being copied.
    GameObject* copy = Instantiate(*original, original);

    ASSERT_EQ(original->childCount(), 2);
    EXPECT_EQ(original->GetChild(1), copy);
    // Just "Barrel". If the copy had been counted among the original's children, it would have a
    // second child here.
    ASSERT_EQ(copy->childCount(), 1);
    EXPECT_EQ(copy->GetChild(0)->name(), "Barrel");
    EXPECT_EQ(copy->GetChild(0)->childCount(), 1);
    EXPECT_EQ(copy->GetComponent<Gun>()->muzzle.get(), copy->Find("Barrel/Muzzle"));
}
