// The humanoid kit's plaza as its NPCs find it: their meshes, their groups, and nothing left once the scene goes.
#include "content/kits/KitScenes.h"
#include "content/kits/PelvraContent.h"
#include "engine/scene/TemplateUse.h"
#include "game/boot/Cenas.h"
#include "game/kits/pelvra/HumanoidCore.h"
#include "game/kits/pelvra/npc/NpcBehaviour.h"
#include "game/kits/pelvra/npc/Waypoint.h"
#include "support/GameTest.h"

namespace {

using Pelvra::Npc::NpcBehaviour;

class KitHumanoidNpcsTest : public GameTest {};

/// The nearest a path's segments come to a point, on the level.
float clearance(const NavPath& path, Vec3 point) {
    float nearest = INFINITY;
    for (size_t i = 1; i < path.corners.size(); ++i) {
        const Vec3 a = path.corners[i - 1].flat(), b = path.corners[i].flat(), p = point.flat();
        const float t = math::clamp(dot(p - a, b - a) / std::max((b - a).lengthSquared(), 1e-6f), 0.f, 1.f);
        nearest = std::min(nearest, distance(a + (b - a) * t, p));
    }
    return nearest;
}

TEST_F(KitHumanoidNpcsTest, TownsfolkPatrolAMeshThatKeepsOffTheFurnitureAndTheWater) {
    Startup::run(KelsaBoot::k_CenaDoMenu);
    frame();
    Scenes::loadNow(content::kitScene::kHumanoid);
    frame(2);
    const std::vector<Ref<NpcBehaviour>> npcs = Find::all<NpcBehaviour>();
    ASSERT_EQ(npcs.size(), 3u);
    for (const Ref<NpcBehaviour>& npc : npcs) {
        EXPECT_EQ(npc->aiType, NpcBehaviour::AITarget::Waypoints);
        EXPECT_TRUE(npc->waypointAi.nextWaypoint) << npc->object()->name();
        EXPECT_TRUE(npc->hasNavMeshPath) << npc->object()->name();
        EXPECT_TRUE(npc->object()->hasTag("Npc"));
        EXPECT_EQ(npc->humanoidCore->humanoidType, Pelvra::Player::HumanoidCore::Type::Npc);
    }
    EXPECT_EQ(Find::all<Pelvra::Npc::WaypointGroup>().size(), 2u);

    // The planter on the west round goes round, and so do the benches and the ledges.
    NavPath path;
    ASSERT_TRUE(Navigation::findPath({-13, 0, -26}, {-12, 0, -6}, path, NpcBehaviour::NavMeshAreaMask));
    EXPECT_EQ(path.status, NavPath::Status::Complete);
    EXPECT_GT(clearance(path, {-12, 0, -14}), 0.65f + 0.3f);
    ASSERT_TRUE(Navigation::findPath({-10, 0, 4}, {0, 0, 4}, path, NpcBehaviour::NavMeshAreaMask));
    EXPECT_GT(clearance(path, {-6, 0, 4}), 1.25f) << "the low wall";
    // The pool's own mesh was taken away at the start, so nobody walks on its water.
    EXPECT_FALSE(Navigation::nearestPoint({14, -0.3f, -2}, 1));

    Scenes::loadNow(KelsaBoot::k_CenaDoMenu);
    frame(3);
    EXPECT_FALSE(Resources::templateInUse(std::string(content::pelvra::kNpcPath) + "/seu-ze"));
    EXPECT_FALSE(Navigation::nearestPoint({10, 0, -24}, 2)) << "the plaza's mesh went with it";
}

} // namespace
