// Parenting, sibling order, lookups by path and component searches through the hierarchy.

#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "platform/core/support/EngineFixture.h"
#include "support/Printers.h"
#include "support/VectorNear.h"

namespace {

// Checks the object tree from three sides: poses carried through parents, order and lookup among
// children, and component searches by type and activity. The pose tests compare world values
// before and after a change of parent, or against matrices multiplied out here, so the engine's
// remembered matrices are held to an independent answer. Several tests run a table whose steps
// build on one another, and there the order of the rows matters. Refused calls are also checked
// for leaving the tree as it was.
constexpr float kTolerance = 1e-4f;

// Same rotation (q and -q are the same turn).
void ExpectSameRotation(glm::quat actual, glm::quat expected, const std::string& what) {
    // For unit quaternions the dot product is the cosine of half the angle between them, so this
    // tolerance accepts turns up to about 1.6 degrees apart.
    EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, kTolerance) << what;
}

// The parent's local pose; it equals the world pose except in the case that adds a grandparent.
struct ParentPose {
    const char* name;
    glm::vec3 position;
    glm::vec3 euler;
    glm::vec3 scale;
};

void PrintTo(const ParentPose& c, std::ostream* os) { *os << c.name; }

// The unevenly scaled parent is left unturned, while the child under it is turned, which is enough
// to skew the child's axes.
const ParentPose kParents[] = {
    {"Identity", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
    {"Moved", {3, -1, 7}, {0, 0, 0}, {1, 1, 1}},
    {"Yawed", {1, 0, 2}, {0, 90, 0}, {1, 1, 1}},
    {"TurnedAndScaled", {-2, 4, 1}, {30, 45, 60}, {2, 2, 2}},
    {"ScaledUnevenly", {0, 1, 0}, {0, 0, 0}, {2, 0.5f, 4}},
    {"UnderATurnedGrandparent", {5, 0, 0}, {0, 180, 0}, {0.5f, 0.5f, 0.5f}},
};

class CoreSetParent : public EngineFixture, public ::testing::WithParamInterface<ParentPose> {
public:
    // Creates the parent with the pose of the current case, below a grandparent if the case asks
    // for one.
    GameObject* MakeParent() {
        const ParentPose& pose = GetParam();
        GameObject* parent = Object("Parent");
        // The case is picked by its name, so renaming it in the table without changing this line
        // would quietly drop the grandparent.
        if (std::string(pose.name) == "UnderATurnedGrandparent") {
            GameObject* grand = Object("Grand");
            grand->SetLocalEulerAngles({0, 0, 90});
            grand->SetLocalPosition({1, 2, 3});
            // Attached before the pose is set, so the values from the table stay local to the
            // turned grandparent.
            parent->SetParent(grand, false);
        }
        parent->SetLocalPosition(pose.position);
        parent->SetLocalEulerAngles(pose.euler);
        parent->SetLocalScale(pose.scale);
        return parent;
    }
    // Starts as a root, so its local pose is its world pose. The scale is the same on all axes but
    // not 1, so that a lost factor shows up.
    GameObject* MakeChild() {
        GameObject* child = Object("Child");
        child->SetLocalPosition({1, 2, 3});
        child->SetLocalEulerAngles({10, 20, 0});
        child->SetLocalScale({1.5f, 1.5f, 1.5f});
        return child;
    }
};

TEST_P(CoreSetParent, KeepingTheWorldPoseLeavesTheObjectWhereItWas) {
    GameObject* parent = MakeParent();
    GameObject* child = MakeChild();
    const glm::vec3 position = child->position();
    const glm::quat rotation = child->rotation();
    // A point away from the child's origin depends on position, rotation and scale together.
    const glm::vec3 corner = child->TransformPoint({1, 1, 1});

    // Keeping the world pose means rewriting the local one: under a parent scaled by 2, the
    // child's local scale of 1.5 has to become 0.75.
    child->SetParent(parent, true);
    ASSERT_EQ(child->parent(), parent);
    EXPECT_THAT(child->position(), VectorNear(glm::vec3(position))) << "position";
    ExpectSameRotation(child->rotation(), rotation, "rotation");
    EXPECT_THAT(child->lossyScale(), VectorNear(glm::vec3(glm::vec3(1.5f)))) << "scale";
    // Under uneven scale a turned child is skewed, and no position, rotation and scale can undo
    // that. Its corner then moves even though the three values above are kept, so the point is
    // compared for even scales only.
    if (GetParam().scale.x == GetParam().scale.z && GetParam().scale.x == GetParam().scale.y) {
        EXPECT_THAT(child->TransformPoint({1, 1, 1}), VectorNear(glm::vec3(corner))) << "a point on the child";
    }

    // At the root local and world are the same again, so an error made on the way in or out would
    // remain in the local values.
    child->SetParent(nullptr, true);
    EXPECT_THAT(child->position(), VectorNear(glm::vec3(position))) << "position back at the root";
    ExpectSameRotation(child->rotation(), rotation, "rotation back at the root");
    EXPECT_THAT(child->localScale(), VectorNear(glm::vec3(glm::vec3(1.5f)))) << "scale back at the root";
}

TEST_P(CoreSetParent, KeepingTheLocalPoseMovesTheObjectWithTheParent) {
    GameObject* parent = MakeParent();
    GameObject* child = MakeChild();
    const glm::vec3 localPosition = child->localPosition();
    const glm::quat localRotation = child->localRotation();

    child->SetParent(parent, false);
    // The local values stay and the world ones follow from them: under the parent at (3, -1, 7),
    // the child's (1, 2, 3) ends up at (4, 1, 10).
    EXPECT_THAT(child->localPosition(), VectorNear(glm::vec3(localPosition))) << "local position";
    ExpectSameRotation(child->localRotation(), localRotation, "local rotation");
    EXPECT_THAT(child->position(), VectorNear(glm::vec3(parent->TransformPoint(localPosition)))) << "world position";
    // The parent's rotation goes on the left; swapped, the product would turn about the wrong
    // axes.
    ExpectSameRotation(child->rotation(), parent->rotation() * localRotation, "world rotation");
    // Going out and back must return the same point even under the uneven parent, so the inverse
    // has to undo the skew as well.
    EXPECT_THAT(child->InverseTransformPoint(child->TransformPoint({4, 5, 6})), VectorNear(glm::vec3{4, 5, 6}))
        << "inverse";
}

// World writes go through the parent's inverse, which must follow the parent as it moves on; the
// world scale, kept with the world matrix, follows an ancestor's scale.
TEST_P(CoreSetParent, WorldWritesLandWhereAskedAfterTheParentMoves) {
    GameObject* parent = MakeParent();
    GameObject* child = MakeChild();
    child->SetParent(parent, false);
    // Writing once before the move makes the parent's inverse be used early, so one kept too long
    // would spoil the second write.
    child->SetPosition({4, 5, 6});
    EXPECT_THAT(child->position(), VectorNear(glm::vec3{4, 5, 6})) << "first write";

    // The change is made at the highest ancestor: the grandparent where there is one, so that it
    // must reach the child through two levels.
    GameObject* top = parent->parent() ? parent->parent() : parent;
    top->SetLocalPosition(top->localPosition() + glm::vec3(2, 0, -3));
    top->SetLocalEulerAngles(top->localEulerAngles() + glm::vec3(0, 30, 0));
    EXPECT_THAT(child->InverseTransformPoint(child->TransformPoint({4, 5, 6})), VectorNear(glm::vec3{4, 5, 6}))
        << "inverse after the move";
    child->SetPosition({-1, 0, 8});
    EXPECT_THAT(child->position(), VectorNear(glm::vec3{-1, 0, 8})) << "write after the move";

    // World scale is the product of the local scales, axis by axis: the uneven parent gives (3,
    // 0.75, 6), and (6, 1.5, 12) once the top has doubled.
    EXPECT_THAT(child->lossyScale(), VectorNear(glm::vec3(GetParam().scale * 1.5f))) << "scale before the top grows";
    top->SetLocalScale(top->localScale() * 2.0f);
    EXPECT_THAT(child->lossyScale(), VectorNear(glm::vec3(GetParam().scale * 3.0f))) << "scale after the top grew";
}

INSTANTIATE_TEST_SUITE_P(Core, CoreSetParent, ::testing::ValuesIn(kParents),
                         [](const ::testing::TestParamInfo<ParentPose>& tested) {
                             return std::string(tested.param.name);
                         });

using CoreHierarchy = EngineFixture;

std::vector<std::string> ChildNames(const GameObject& parent) {
    std::vector<std::string> names;
    for (int i = 0; i < parent.childCount(); ++i) names.push_back(parent.GetChild(i)->name());
    return names;
}

// The index given is the place the child has after the move, counted with the child itself taken
// out first. Moving c from 2 to 3 in a, b, c, d would therefore put it last, behind d.
TEST_F(CoreHierarchy, SiblingIndexMoves) {
    GameObject* parent = Object("P");
    for (const char* name : {"a", "b", "c", "d"}) Object(name, parent);
    GameObject* c = parent->GetChild(2);

    struct Move {
        int index;
        std::vector<std::string> order;
    };
    // Every row starts from the order the row before it left, so rows cannot be reordered without
    // working out the results again.
    const Move moves[] = {
        {0, {"c", "a", "b", "d"}},  {3, {"a", "b", "d", "c"}},  {1, {"a", "c", "b", "d"}},
        {99, {"a", "b", "d", "c"}}, {-5, {"c", "a", "b", "d"}},  // out of range: clamped
    };
    for (const Move& move : moves) {
        c->SetSiblingIndex(move.index);
        EXPECT_EQ(ChildNames(*parent), move.order) << "to " << move.index;
    }
    c->SetAsLastSibling();
    EXPECT_EQ(c->GetSiblingIndex(), 3);
    c->SetAsFirstSibling();
    EXPECT_EQ(c->GetSiblingIndex(), 0);
    // With four children the last valid index is 3. Reading out of range gives null, whereas
    // moving out of range clamps.
    EXPECT_EQ(parent->GetChild(4), nullptr);
    EXPECT_EQ(parent->GetChild(-1), nullptr);

    // Roots have an order too, and re-parenting appends.
    GameObject* second = Object("Second");
    EXPECT_EQ(second->GetSiblingIndex(), 1);
    second->SetAsFirstSibling();
    EXPECT_EQ(scene().GetRoot(0), second);
    // The order is c, a, b, d here, so this takes a away; putting it back appends it behind d
    // instead of restoring its old place.
    parent->GetChild(1)->SetParent(second);
    second->GetChild(0)->SetParent(parent);
    EXPECT_EQ(ChildNames(*parent), (std::vector<std::string>{"c", "b", "d", "a"}));
}

TEST_F(CoreHierarchy, ParentingUnderItselfOrADescendantIsRefused) {
    GameObject* a = Object("A");
    GameObject* b = Object("B", a);
    GameObject* c = Object("C", b);
    // In debug builds the call runs in a child process that must die with this message. In builds
    // with NDEBUG it runs right here and goes on, so the checks below also show that the refused
    // call changed nothing.
    EXPECT_DEBUG_DEATH(a->SetParent(c), "cannot put 'A' under its own descendant 'C'");
    EXPECT_DEBUG_DEATH(a->SetParent(a), "cannot put 'A' under its own descendant 'A'");
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(c->parent(), b);
    EXPECT_TRUE(c->IsChildOf(*a));
    EXPECT_FALSE(a->IsChildOf(*c));
}

// Find walks down from the object's own children and reaches inactive ones, and an empty path
// gives the object itself. FindByPath starts at a root, while FindByName searches the whole scene
// and by default leaves out the inactive.
TEST_F(CoreHierarchy, FindByPath) {
    GameObject* hud = Object("HUD");
    GameObject* money = Object("Money", hud);
    GameObject* label = Object("Label", money);
    Object("Label", hud);  // same name elsewhere
    GameObject* off = Object("Off", hud);
    off->SetActive(false);
    GameObject* deep = Object("Deep", off);

    struct Lookup {
        std::string path;
        GameObject* expected;
    };
    const Lookup lookups[] = {
        {"Money/Label", label},  {"Money", money},         {"Off/Deep", deep}, {"", hud},
        {"Money/Nope", nullptr}, {"Label/Money", nullptr}, {"Nope", nullptr},
    };
    for (const Lookup& lookup : lookups) EXPECT_EQ(hud->Find(lookup.path), lookup.expected) << lookup.path;

    EXPECT_EQ(scene().FindByPath("HUD/Money/Label"), label);
    EXPECT_EQ(scene().FindByPath("HUD"), hud);
    EXPECT_EQ(scene().FindByPath("Money/Label"), nullptr) << "paths start at a root";
    // Deep was never switched off itself; it counts as inactive because its parent Off is.
    EXPECT_EQ(scene().FindByName("Deep"), nullptr) << "inactive";
    EXPECT_EQ(scene().FindByName("Deep", true), deep);
    // Money was created before the second Label, so going depth first meets Money's label first. A
    // search level by level would return the one directly under HUD.
    EXPECT_EQ(scene().FindByName("Label"), label) << "depth first";
}

TEST_F(CoreHierarchy, ChildAtFollowsIndicesInTurn) {
    GameObject* rig = Object("Rig");
    GameObject* model = Object("Model", rig);
    // Takes index 0 under Model, so that Body is a second child and the path {0, 1} tells the two
    // levels apart.
    Object("Armature", model);
    GameObject* body = Object("Body", model);
    GameObject* effects = Object("Effects", rig);

    struct Lookup {
        const char* what;
        // Only a view of the numbers, which live as long as the table they are written in. A
        // Lookup copied out of this test would be left pointing at nothing.
        std::initializer_list<int> path;
        GameObject* expected;
    };
    const Lookup lookups[] = {
        {"empty path", {}, rig},
        {"first child", {0}, model},
        {"second child of the first", {0, 1}, body},
        {"second child", {1}, effects},
        {"past the last child", {2}, nullptr},
        {"past the end further down", {0, 2}, nullptr},
        {"below a leaf", {0, 1, 0}, nullptr},
        {"negative", {-1}, nullptr},
        {"negative further down", {0, -1}, nullptr},
    };
    // An empty path stays at the start, and a bad index at any depth, negative or too large, gives
    // null.
    for (const Lookup& lookup : lookups) EXPECT_EQ(rig->GetChildAt(lookup.path), lookup.expected) << lookup.what;
}

struct Marker : Behaviour {
    // Must be set to something other than 0, which the search test uses to mean that no marker was
    // found.
    int id = 0;
};

// Searches down and up both begin with the object itself. An object counts as active only if its
// ancestors are too, so switching off Mid hides Leaf as well.
TEST_F(CoreHierarchy, ComponentSearchesHonourIncludeInactive) {
    // Root > Mid(inactive) > Leaf, each with a marker; Root also has Side > SideLeaf with one.
    GameObject* root = Object("Root");
    GameObject* mid = Object("Mid", root);
    GameObject* leaf = Object("Leaf", mid);
    GameObject* side = Object("Side", root);
    GameObject* sideLeaf = Object("SideLeaf", side);
    mid->AddComponent<Marker>()->id = 2;
    leaf->AddComponent<Marker>()->id = 3;
    sideLeaf->AddComponent<Marker>()->id = 5;
    mid->SetActive(false);

    // Turns a result into a number, 0 for null, so that pointers and counts fit in one table.
    auto id = [](const Marker* m) { return m ? m->id : 0; };
    struct Search {
        const char* what;
        int found;
        int expected;
    };
    // The searches run while this table is being filled, with Mid still inactive. From the root
    // the plain search has to pass over 2 and 3 and land on 5; with inactive ones included it
    // stops at Mid's 2.
    const Search searches[] = {
        {"children of root, active only", id(root->GetComponentInChildren<Marker>()), 5},
        {"children of root, with inactive", id(root->GetComponentInChildren<Marker>(true)), 2},
        {"children of inactive mid", id(mid->GetComponentInChildren<Marker>()), 0},
        {"children of inactive mid, with inactive", id(mid->GetComponentInChildren<Marker>(true)), 2},
        {"parents of leaf, active only", id(leaf->GetComponentInParent<Marker>()), 0},
        {"parents of leaf, with inactive", id(leaf->GetComponentInParent<Marker>(true)), 3},
        {"parents of side leaf", id(sideLeaf->GetComponentInParent<Marker>()), 5},
        {"parents of side", id(side->GetComponentInParent<Marker>()), 0},
        {"all under root, active only", static_cast<int>(root->GetComponentsInChildren<Marker>().size()), 1},
        {"all under root, with inactive", static_cast<int>(root->GetComponentsInChildren<Marker>(true).size()), 3},
        {"scene, active only", static_cast<int>(scene().FindObjectsOfType<Marker>().size()), 1},
        {"scene, with inactive", static_cast<int>(scene().FindObjectsOfType<Marker>(true).size()), 3},
        {"first in scene", id(scene().FindObjectOfType<Marker>()), 5},
    };
    for (const Search& search : searches) EXPECT_EQ(search.found, search.expected) << search.what;

    // Once Mid is active again, Leaf's search up finds its own marker first.
    mid->SetActive(true);
    // Nothing was set on Leaf itself: activating Mid alone brings it back into the search.
    EXPECT_EQ(id(leaf->GetComponentInParent<Marker>()), 3);
    leaf->SetActive(false);
    EXPECT_EQ(id(leaf->GetComponentInParent<Marker>()), 2) << "skips the inactive leaf, finds the active parent";
}

// A small class tree for the lookups: Derived can be found as Base but not the other way round,
// and Other stands apart.
struct Base : Component {};
struct Derived : Base {};
struct Other : Component {};
struct Labelled {
    virtual ~Labelled() = default;
    // Read back through a looked-up pointer; if that pointer were not moved to the Labelled part,
    // the read would hit other memory.
    int label = 7;
};
// Labelled comes second, so its part of the object does not start where the component does.
struct LabelledPart : Component, Labelled {};

TEST_F(CoreHierarchy, ComponentLookupsByTypeFollowTheClassTree) {
    // The lookups remember the answer for each concrete class; asking in turn about different
    // classes, and about the same classes twice, must not mix the answers up.
    GameObject* baseOnly = Object("BaseOnly");
    Base* base = baseOnly->AddComponent<Base>();
    GameObject* mixed = Object("Mixed");
    Other* other = mixed->AddComponent<Other>();
    // Added before the plain Base, so a lookup of Base on this object must return the derived one,
    // the first that fits.
    Derived* derived = mixed->AddComponent<Derived>();
    Base* secondBase = mixed->AddComponent<Base>();
    LabelledPart* part = mixed->AddComponent<LabelledPart>();

    struct Lookup {
        const char* what;
        // Plain addresses let results of different types share a table, and they show whether the
        // lookup gave the exact start of the part asked for.
        const void* found;
        const void* expected;
    };
    // The first round makes the lookups work out their answers, the second asks again once they
    // are remembered.
    for (int round = 0; round < 2; ++round) {
        const Lookup lookups[] = {
            {"a derived class as its base", mixed->GetComponent<Base>(), derived},
            {"the derived class itself", mixed->GetComponent<Derived>(), derived},
            {"a base as the derived class", baseOnly->GetComponent<Derived>(), nullptr},
            {"the base class itself", baseOnly->GetComponent<Base>(), base},
            {"an unrelated class", mixed->GetComponent<Other>(), other},
            {"a class nothing has", baseOnly->GetComponent<Other>(), nullptr},
            {"a second base of a component", mixed->GetComponent<Labelled>(), static_cast<Labelled*>(part)},
            {"a second base on an object without it", baseOnly->GetComponent<Labelled>(), nullptr},
        };
        for (const Lookup& lookup : lookups) {
            EXPECT_EQ(lookup.found, lookup.expected) << lookup.what << ", round " << round;
        }
        // Matches come in the order they were added, with the unrelated Other and LabelledPart
        // left out.
        EXPECT_EQ(mixed->GetComponents<Base>(), (std::vector<Base*>{derived, secondBase})) << "round " << round;
    }
    EXPECT_EQ(mixed->GetComponent<Labelled>()->label, 7);
}

TEST_F(CoreHierarchy, TransformVersionChangesWheneverTheWorldPoseMay) {
    // Root > Child > Leaf, and a separate New parent. Each step reads the leaf's pose (as physics
    // does), makes one change, and says whether the leaf's version must move.
    GameObject* root = Object("Root");
    GameObject* child = Object("Child", root);
    GameObject* leaf = Object("Leaf", child);
    GameObject* newParent = Object("New");
    struct Change {
        const char* what;
        std::function<void()> make;
        bool leafMoves;
    };
    // The changes add up. The old root is moved after Child has left it for the new parent, and
    // only then should the move leave the leaf's version alone.
    const Change changes[] = {
        {"nothing but a read", [] {}, false},
        {"the leaf's own position",
         [&] {
             leaf->SetLocalPosition({1, 0, 0});
         },
         true},
        {"the root's rotation",
         [&] {
             root->SetLocalEulerAngles({0, 30, 0});
         },
         true},
        {"the child's scale",
         [&] {
             child->SetLocalScale({2, 2, 2});
         },
         true},
        // The child is dirty after the first move and marking stops there; the leaf still moves on.
        {"the root twice without a read between",
         [&] {
             root->SetPosition({0, 0, 5});
             root->SetPosition({0, 0, 6});
         },
         true},
        {"the child reparented keeping its local pose", [&] { child->SetParent(newParent, false); }, true},
        {"the new parent moved",
         [&] {
             newParent->SetPosition({3, 0, 0});
         },
         true},
        {"the old root moved",
         [&] {
             root->SetPosition({9, 0, 0});
         },
         false},
    };
    for (const Change& change : changes) {
        // The read brings the leaf up to date, so the next change has to mark it afresh; without
        // it the leaf might still be marked from the step before.
        leaf->position();
        const uint64_t before = leaf->transformVersion();
        change.make();
        // The version is compared for being different and not for a given distance, as one step
        // may move it more than once.
        EXPECT_EQ(leaf->transformVersion() != before, change.leafMoves) << change.what;
    }
}

TEST_F(CoreHierarchy, WorldPoseFollowsAncestorsLeavingAndReturningToTheOrigin) {
    // Root > Group > Leaf, the two holders at the origin as the game's crowds are. Each step reads
    // the leaf's world pose first (so that anything remembered from the last step would be used),
    // changes the holders, and compares the leaf with the chain of local poses worked out here.
    GameObject* root = Object("Root");
    GameObject* group = Object("Group", root);
    GameObject* leaf = Object("Leaf", group);
    GameObject* elsewhere = Object("Elsewhere");
    elsewhere->SetLocalPosition({0, 0, -4});
    leaf->SetLocalPosition({1, 2, 3});
    leaf->SetLocalEulerAngles({0, 40, 0});
    struct Step {
        const char* what;
        std::function<void()> make;
    };
    // Holders leave the origin and come back by position, rotation, scale and parent in turn. A
    // shortcut for holders that do nothing must be dropped on leaving and may be taken up again on
    // return.
    const Step steps[] = {
        {"both holders at the origin", [] {}},
        {"the group moved off it",
         [&] {
             group->SetLocalPosition({5, 0, 0});
         }},
        {"the group back on it",
         [&] {
             group->SetLocalPosition({0, 0, 0});
         }},
        {"the root turned",
         [&] {
             root->SetLocalEulerAngles({0, 90, 0});
         }},
        {"the root turned back", [&] { root->SetLocalRotation(glm::quat(1, 0, 0, 0)); }},
        {"the root scaled",
         [&] {
             root->SetLocalScale({2, 2, 2});
         }},
        {"the root scaled back",
         [&] {
             root->SetLocalScale({1, 1, 1});
         }},
        {"the group moved under a moved holder", [&] { group->SetParent(elsewhere, false); }},
        {"the group back under the root", [&] { group->SetParent(root, false); }},
    };
    for (const Step& step : steps) {
        leaf->position();
        leaf->rotation();
        step.make();
        glm::mat4 chain(1.0f);
        // The parent is looked up after the change, so the chain follows the group to Elsewhere
        // and back. Root and Elsewhere have no parents, which makes three links the whole way to
        // the world.
        for (const GameObject* link : {group->parent(), group, leaf}) {
            // Each link scales first, then rotates, then translates, and parents multiply from the
            // left. In the second step the leaf stands at local (1, 2, 4) after the first step's
            // write, and the group's (5, 0, 0) brings it to (6, 2, 4).
            chain = chain * glm::translate(glm::mat4(1.0f), link->localPosition()) *
                    glm::mat4_cast(link->localRotation()) * glm::scale(glm::mat4(1.0f), link->localScale());
        }
        EXPECT_THAT(leaf->position(), VectorNear(glm::vec3(chain[3]))) << "position, " << step.what;
        // Columns of the matrix hold the axes and the origin: the third is local z, which is
        // forward. Normalizing removes the root's scale.
        EXPECT_THAT(leaf->forward(), VectorNear(glm::normalize(glm::vec3(chain[2])))) << "facing, " << step.what;
        // The length of the x column stands for all three axes, which is enough because the scales
        // used in this test are even.
        EXPECT_THAT(leaf->lossyScale(), VectorNear(glm::vec3(glm::length(glm::vec3(chain[0])))))
            << "scale, " << step.what;

        // Writes of world values land where asked, whichever way the holders stand.
        const glm::vec3 position = leaf->position();
        const glm::quat rotation = leaf->rotation();
        // These writes change the leaf's local pose for the steps that follow. The chain stays
        // right because it is built from the local values as they are at that moment.
        leaf->SetPosition(position + glm::vec3(0, 0, 1));
        leaf->SetRotation(EulerToQuat({0, 10, 0}) * rotation);
        EXPECT_THAT(leaf->position(), VectorNear(position + glm::vec3(0, 0, 1))) << "position written, " << step.what;
        ExpectSameRotation(leaf->rotation(), EulerToQuat({0, 10, 0}) * rotation,
                           std::string("rotation written, ") + step.what);
    }
}

// The tag search leaves out inactive objects, so three tagged ones give two.
TEST_F(CoreHierarchy, TagsLayersAndLookAt) {
    GameObject* a = Object("A");
    a->SetTag("Enemy");
    Object("B")->SetTag("Enemy");
    GameObject* off = Object("C");
    off->SetTag("Enemy");
    off->SetActive(false);
    EXPECT_EQ(scene().FindObjectsWithTag("Enemy").size(), 2u);
    EXPECT_TRUE(a->CompareTag("Enemy"));

    a->SetLayer(9);
    // With NDEBUG these calls go through without dying, and the layer must then still be 9.
    EXPECT_DEBUG_DEATH(a->SetLayer(32), "layer 32 of 'A' is outside 0..31");
    EXPECT_DEBUG_DEATH(a->SetLayer(-1), "layer -1 of 'A' is outside 0..31");
    EXPECT_EQ(a->layer(), 9) << "out-of-range layers are refused";

    a->SetPosition({1, 0, 1});
    // Looking from (1, 0, 1) to (4, 0, 1) gives a direction along +x, at a right angle to up, so
    // both axes can be checked exactly.
    a->LookAt({4, 0, 1});
    EXPECT_THAT(a->forward(), VectorNear(glm::vec3{1, 0, 0})) << "forward";
    EXPECT_THAT(a->up(), VectorNear(glm::vec3{0, 1, 0})) << "up";
    // The direction is now parallel to the usual up, which alone no longer settles the roll, so
    // only forward is checked.
    a->LookAt({1, 5, 1});  // straight up: still a valid turn
    EXPECT_THAT(a->forward(), VectorNear(glm::vec3{0, 1, 0})) << "forward up";
    // There is no direction to turn to here, and normalizing a zero vector would put NaNs in the
    // rotation; the facing from the previous call has to stay.
    a->LookAt(a->position());  // same point: nothing changes
    EXPECT_THAT(a->forward(), VectorNear(glm::vec3{0, 1, 0})) << "unchanged";
}

}  // namespace
