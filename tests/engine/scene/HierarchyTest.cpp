/*
 * Checks the object tree: world poses worked out through parents, move notices taken per channel,
 * cloning, searches, waking and component removal. Each test builds a tree, changes it and
 * compares names, positions or references; the largest one takes a plain recursive walk as its
 * reference. The component types at the top are the subjects for cloning and searching, while
 * probes write their hooks to a shared trace. Expected search results follow sibling order, so the
 * order in which objects are made and moved matters.
 */
#include "engine/scene/FindFirstWhere.h"
#include "engine/scene/Probe.h"

namespace {

using HierarchyTest = EngineTest;

// Has no tie to Behaviour, so searches and references must reach a component through a second,
// unrelated base class.
struct Powered {
    virtual ~Powered() = default;
    virtual void drive(float torque) = 0;
};

struct Wheel : Behaviour, Powered {
    float torque = 0;
    void drive(float value) override { torque = value; }
};

// Has a field for each way a clone can treat a value: pointed at the copy's own objects, left
// alone, copied in part or left empty.
struct Motor : Behaviour {
    Ref<Powered> wheel;
    Ref<SceneObject> outside;
    std::vector<Ref<Transform>> parts;
    // A clone keeps the persistent listeners, aimed at its own objects, and drops those joined
    // with add.
    Event<float> output;
    Transient<std::vector<int>> cache;
    // Shows the parent as onCreate sees it, so a clone attached only after its hooks ran would be
    // noticed.
    Ref<Transform> parentAtCreation;

    void onCreate() { parentAtCreation = transform()->parent(); }
};

// Serves the search by interface, which needs a class whose only instance is already gone when the
// first search runs.
struct Pump : Behaviour, Powered {
    void drive(float) override {}
};

// Must not be added anywhere before that test's first search, since it stands for a class first
// met afterwards.
struct Fan : Behaviour, Powered {
    void drive(float) override {}
};

template <class T> Trace namesOf(const std::vector<Ref<T>>& found) {
    Trace names;
    for (const Ref<T>& entity : found) names.push_back(entity->name());
    return names;
}

TEST_F(HierarchyTest, WorldPosesFollowTheParentAtOnce) {
    const auto parent = SceneObject::create("parent")->transform();
    const auto child = SceneObject::create("child", parent)->transform();
    child->setLocalPosition({0, 0, 1});
    EXPECT_TRUE(isNear(child->position(), {0, 0, 1}));

    parent->setPose({10, 0, 0}, Quat::euler(0, 90, 0));
    parent->setLocalScale({2, 2, 2});
    // The child's local (0, 0, 1) is doubled to (0, 0, 2), turned by the yaw of 90 degrees to (2,
    // 0, 0) and moved by 10 along x.
    EXPECT_TRUE(isNear(child->position(), {12, 0, 0}));
    EXPECT_TRUE(isNear(child->inverseTransformPoint(child->transformPoint({1, 2, 3})), {1, 2, 3}));

    // Detaching keeps the world pose, so what was inherited becomes local: position (12, 0, 0) and
    // scale 2.
    child->setParent(nullptr);
    EXPECT_TRUE(isNear(child->localPosition(), {12, 0, 0}));
    EXPECT_TRUE(isNear(child->localScale(), {2, 2, 2}));
    child->setParent(parent);
    EXPECT_THROW(parent->setParent(child), std::logic_error);

    // A NaN position is dropped with one warning that names the object, and the earlier position
    // stays.
    child->setPosition({math::kNaN, 0, 0});
    EXPECT_EQ(takeLog(LogLevel::Warning, "\"child\""), 1);
    EXPECT_TRUE(isNear(child->position(), {12, 0, 0}));
}

TEST_F(HierarchyTest, ADeepChainPlacesItsLastChildWhereItIsAsked) {
    // Deeper than a bone's chain, each link turned, scaled and moved its own way.
    Ref<Transform> last = SceneObject::create("link 0")->transform();
    // Offsets, turns and scales repeat at different periods, so neighbouring links differ. Nine
    // links, 4 to 36 in fours, scale by 1.05, which multiplies to about 1.55 at the end.
    for (int i = 1; i < 40; ++i) {
        last = SceneObject::create(fmt::format("link {}", i), last)->transform();
        last->setLocalPose({0.1f * float(i % 3), 0.2f, -0.05f * float(i % 5)}, Quat::euler(float(7 * i % 40), 11, 3));
        last->setLocalScale(Vec3::one() * (i % 4 == 0 ? 1.05f : 1.0f));
    }
    for (const Vec3 target : {Vec3(3, -2, 7), Vec3(-40, 5, 0.5f)}) {
        last->setPosition(target);
        EXPECT_TRUE(isNear(last->position(), target));
        EXPECT_TRUE(isNear(last->inverseTransformPoint(last->transformPoint({1, 2, 3})), {1, 2, 3}));
    }
}

TEST_F(HierarchyTest, WatchersHearOfEachMoveOnce) {
    const auto parent = SceneObject::create("parent")->transform();
    const auto child = SceneObject::create("child", parent)->transform();
    child->watch(MoveChannel::Physics);
    child->watch(MoveChannel::Render);
    std::vector<Transform*> moved;
    for (int round = 0; round < 2; ++round) {
        // The child moves twice a round, through its parent and by itself, yet is listed once. The
        // parent is not watched, so it is missing.
        parent->translate({1, 0, 0});
        child->translate({1, 0, 0});
        Transform::takeMoved(MoveChannel::Physics, moved);
        EXPECT_THAT(moved, testing::ElementsAre(child.get()));
    }
    Transform::takeMoved(MoveChannel::Physics, moved);
    EXPECT_TRUE(moved.empty());
    // Nobody took from Render during the rounds, so four moves wait there as one entry; taking
    // from Physics did not use them up.
    Transform::takeMoved(MoveChannel::Render, moved);
    EXPECT_EQ(moved.size(), 1u);
}

// A taken move leaves the world to whoever reads it next: nothing in between reads it here, and each later move,
// of the watched one itself or of anything above it, is still heard once.
TEST_F(HierarchyTest, MovesTakenUnreadAreStillHeardNextTime) {
    const auto root = SceneObject::create("root")->transform();
    const auto mid = SceneObject::create("mid", root)->transform();
    const auto leaf = SceneObject::create("leaf", mid)->transform();
    const auto other = SceneObject::create("other", mid)->transform();
    leaf->watch(MoveChannel::Physics);
    other->watch(MoveChannel::Physics);
    std::vector<Transform*> moved;
    const auto taken = [&] {
        Transform::takeMoved(MoveChannel::Physics, moved);
        return moved;
    };
    root->setLocalPosition({1, 0, 0});
    EXPECT_THAT(taken(), testing::ElementsAre(leaf.get(), other.get()));
    leaf->setLocalPosition({0, 1, 0});
    EXPECT_THAT(taken(), testing::ElementsAre(leaf.get()));
    mid->setLocalPosition({0, 0, 1});
    EXPECT_THAT(taken(), testing::ElementsAre(leaf.get(), other.get()));
    // The list follows who moved first: other by itself, then leaf through root. Root moves other
    // a second time, which adds no second entry.
    other->setLocalPosition({0, 2, 0});
    root->setLocalPosition({2, 0, 0});
    EXPECT_THAT(taken(), testing::ElementsAre(other.get(), leaf.get()));
    EXPECT_TRUE(taken().empty());
    root->setLocalScale({2, 2, 2});
    EXPECT_THAT(taken(), testing::ElementsAre(leaf.get(), other.get()));
    // Below root the offsets add up to (0, 1, 1) for leaf and (0, 2, 1) for other; root doubles
    // them and adds (2, 0, 0).
    EXPECT_TRUE(isNear(leaf->position(), {2, 2, 2}));
    EXPECT_TRUE(isNear(other->position(), {2, 4, 2}));
}

TEST_F(HierarchyTest, CloningRemapsWhatIsInsideAndKeepsWhatIsOutside) {
    const auto garage = SceneObject::create("garage");
    int heard = 0;
    Resources::defineTemplate("Cars/Test", [&] {
        const auto car = SceneObject::create("car");
        const auto motor = car->add<Motor>();
        const auto wheel = SceneObject::create("wheel", car)->add<Wheel>();
        motor->wheel = wheel;
        motor->outside = garage;
        motor->parts = {wheel->transform()};
        motor->cache.push_back(1);
        motor->output.addPersistent(wheel, &Wheel::drive);
        motor->output.add([&](float) { ++heard; });
        return car;
    });
    const auto original = Resources::loadTemplate("Cars/Test")->get<Motor>();
    EXPECT_FALSE(Find::first<Motor>(Inactive::Include));

    // Cloning a component copies its whole object with the children, and hands back the matching
    // component of the copy.
    const auto motor = clone(original, garage);
    const auto wheel = motor->getInChildren<Wheel>();
    EXPECT_EQ(motor->wheel, wheel);
    EXPECT_EQ(motor->parts.at(0), wheel->transform());
    EXPECT_EQ(motor->outside, garage);
    EXPECT_EQ(motor->parentAtCreation, garage->transform());
    EXPECT_TRUE(motor->cache.empty());

    motor->output.raise(5);
    EXPECT_EQ(wheel->torque, 5);
    EXPECT_EQ(original->getInChildren<Wheel>()->torque, 0);
    EXPECT_EQ(heard, 0);
}

TEST_F(HierarchyTest, AnUncopyableComponentRefusesTheWholeClone) {
    struct Unique : Behaviour {
        std::unique_ptr<int> owned;
    };
    const auto root = SceneObject::create("root");
    SceneObject::create("child", root)->add<Unique>();
    EXPECT_THROW(clone(root), std::logic_error);
    // Only the original root is left: a refused clone leaves no half-built copy in the scene.
    EXPECT_EQ(Scenes::active().roots().size(), 1u);
}

TEST_F(HierarchyTest, SearchesGoDepthFirstInSiblingOrder) {
    const auto a = makeProbe("a"), b = makeProbe("b");
    const auto b1 = makeProbe("b1", b), a1 = makeProbe("a1", a), a2 = makeProbe("a2", a);
    makeProbe("leaf", a1);
    // Makes sibling order differ from creation order, so the results below show which one counts.
    a2->transform()->setFirstSibling();
    b1->object()->setActive(false);

    EXPECT_EQ(namesOf(Find::all<Probe>()), (Trace{"a", "a2", "a1", "leaf", "b"}));
    EXPECT_EQ(namesOf(b->getAllInChildren<Behaviour>(Inactive::Include)), (Trace{"b", "b1"}));
    // A path may start at any object, but a leading slash ties it to a root, which a1 is not. The
    // third fails because b1 is inactive.
    EXPECT_TRUE(Find::byName("a1/leaf"));
    EXPECT_FALSE(Find::byName("/a1/leaf"));
    EXPECT_FALSE(Find::byName("b/b1"));
    EXPECT_EQ(Find::byName("b1", Inactive::Include), b1->object());

    // The first that a test accepts, in the same order, inactive ones only when asked.
    const auto startsWith = [](char letter) {
        return [letter](const Probe& probe) { return probe.object()->name().starts_with(letter); };
    };
    EXPECT_EQ(Find::firstWhere<Probe>(startsWith('l')), a1->object()->transform()->children()[0]->get<Probe>());
    EXPECT_EQ(Find::firstWhere<Probe>([](const Probe& probe) { return probe.object()->name().size() == 2; }), a2);
    EXPECT_FALSE(Find::firstWhere<Probe>([](const Probe& probe) { return probe.object()->name() == "b1"; }));
    EXPECT_EQ(
        Find::firstWhere<Probe>([](const Probe& probe) { return probe.object()->name() == "b1"; }, Inactive::Include),
        b1);
    EXPECT_FALSE(Find::firstWhere<Probe>(startsWith('z'), Inactive::Include));
}

} // namespace

TEST_F(HierarchyTest, ASearchThatFindsThousandsMeetsThemAsAWalkDoes) {
    // Past a few thousand the order comes from one walk of the scenes rather than from comparing pairs: moved,
    // reparented and switched-off objects keep the order a walk meets them in.
    std::vector<Ref<SceneObject>> groups;
    // A group has itself, 60 items and 9 leaves (items 0, 7, up to 56), so 40 groups make 2800
    // objects.
    for (int group = 0; group < 40; ++group) {
        groups.push_back(SceneObject::create(fmt::format("g{}", group)));
        for (int item = 0; item < 60; ++item) {
            const Ref<SceneObject> made = SceneObject::create(fmt::format("g{}.{}", group, item), groups.back());
            if (item % 7 == 0) SceneObject::create(fmt::format("g{}.{}.leaf", group, item), made);
        }
    }
    for (int group = 0; group < 40; ++group) {
        const Ref<Transform> from = groups[size_t(group)]->transform();
        from->children()[size_t(group % 13)]->setFirstSibling();
        // As 7 and 40 share no factor, each group gives one child and receives one: group 1 gives
        // to 7, while 0 and 20 give to themselves.
        Ref<Transform>(from->children()[5])->setParent(groups[size_t((group * 7) % 40)]->transform());
        Ref<Transform>(from->children()[9])->object()->setActive(false);
    }
    groups[3]->transform()->setLastSibling();
    groups[17]->transform()->setFirstSibling();

    std::vector<Ref<Transform>> walked;
    // The lambda is handed to itself because it cannot name itself, and the recursion needs the
    // written return type. A node is noted before its children, and inactive ones are not skipped.
    const auto walk = [&](const auto& self, Transform& node) -> void {
        walked.push_back(&node);
        for (Transform* child : node.children()) self(self, *child);
    };
    for (const Ref<SceneObject>& root : Scenes::active().roots()) walk(walk, *root->transform());
    ASSERT_GT(walked.size(), 2048u);
    EXPECT_EQ(Find::all<Transform>(Inactive::Include), walked);
}

TEST_F(HierarchyTest, ASearchByInterfaceMeetsClassesThatCameLaterOrHadNoneAlive) {
    // A search keeps which classes answer to its type: a class met while none of it lives, or first met after the
    // search, must still be found once one does.
    destroyNow(SceneObject::create("gone")->add<Pump>()->object());
    SceneObject::create("motor")->add<Motor>();
    EXPECT_FALSE(Find::first<Powered>());
    const Ref<Fan> fan = SceneObject::create("fan")->add<Fan>();
    EXPECT_EQ(Find::first<Powered>(), Ref<Powered>(fan));
    const Ref<Pump> pump = SceneObject::create("pump")->add<Pump>();
    pump->transform()->setFirstSibling();
    EXPECT_EQ(Find::all<Powered>(), (std::vector<Ref<Powered>>{pump, fan}));
    EXPECT_EQ(namesOf(Find::all<Motor>()), (Trace{"motor"}));
}

TEST_F(HierarchyTest, ACloneUnderAnInactiveHolderWakesOnlyWhenMovedOut) {
    const auto holder = SceneObject::create("holder");
    holder->setActive(false);
    const Ref<Probe> original = makeProbe("original", holder);
    // The copy keeps the name, so the trace below says original for it; the real original stays
    // under the inactive holder and is silent.
    const Ref<Probe> copy = clone(original, holder.get());
    frame();
    EXPECT_EQ(takeTrace(), Trace());

    const auto world = SceneObject::create("world");
    // Leaving the inactive holder runs create and enable within setParent itself; start and update
    // wait for the next frame.
    copy->transform()->setParent(world->transform());
    EXPECT_EQ(takeTrace(), (Trace{"original.create", "original.enable"}));
    frame();
    EXPECT_EQ(takeTrace(), (Trace{"original.start", "original.update"}));
    EXPECT_FALSE(original->object()->activeInHierarchy());
}

TEST_F(HierarchyTest, ComponentsGoAtOnceByTypeAndByAFragmentOfTheirName) {
    struct ItemSlotGrande : Behaviour {};
    struct ItemSlotPequeno : Behaviour {};
    const auto root = SceneObject::create("root");
    const auto hidden = SceneObject::create("hidden", root);
    hidden->setActive(false);
    root->add<Wheel>();
    hidden->add<Wheel>();
    hidden->add<ItemSlotGrande>();
    root->add<ItemSlotPequeno>();
    const Ref<Motor> motor = hidden->add<Motor>();

    // Counts the object itself and everything below it, inactive children too: one wheel on each.
    EXPECT_EQ(destroyComponentsNow<Wheel>(*root), 2);
    EXPECT_FALSE(root->getInChildren<Wheel>(Inactive::Include));
    EXPECT_EQ(destroyComponentsNow(*root, "ItemSlot"), 2);
    EXPECT_FALSE(root->getInChildren<ItemSlotGrande>(Inactive::Include));
    EXPECT_FALSE(root->getInChildren<ItemSlotPequeno>(Inactive::Include));
    EXPECT_TRUE(motor);
    // The name would match, but an object keeps its transform, so nothing is removed or counted.
    EXPECT_EQ(destroyComponentsNow(*root, "Transform"), 0);
    EXPECT_TRUE(hidden->transform());
}
