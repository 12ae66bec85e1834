/*
 * Exercises the road lanes, the street graph RedeDeRuas searches, and GpsDoMapa, which follows a
 * route on that graph as the player moves. The tests lay their own lanes or those of the town
 * plan; route() then asks the graph directly, while the GPS tests set a destination, move the
 * player and let time run, because the GPS reacts over several frames. A destination comes either
 * from the job, through Navegador, or from the player's own mark, and the two compete.
 */
#include "JobsTest.h"

#include "content/town/TownPlan.h"
#include "game/jobs/gps/FaixasSoDoGps.h"
#include "game/jobs/gps/GpsDoMapa.h"
#include "game/jobs/gps/LinhaDaRota.h"
#include "game/jobs/gps/RedeDeRuas.h"
#include "game/jobs/services/Navegador.h"

namespace {

using namespace KelsaMapa;
using KelsaTrabalhos::Navegador;

class GpsTest : public JobsTest {
protected:
    /// North from the player for 600 m, then east for 600 m.
    static Ref<GpsDoMapa> startOnACorner() {
        // The last northbound waypoint is linked by hand to the first eastbound one, which lies 10
        // m to its right.
        start([] {
            lane({0, 0, 0}, {0, 0, 600})->waypoints.back()->interConnectionWaypoint =
                lane({10, 0, 600}, {600, 0, 600})->waypoints.front();
        });
        return GpsDoMapa::Existente();
    }

    // An empty result means that no way was found; the travel time is dropped.
    static std::vector<Vec3> route(Vec3 from, Vec3 to) {
        std::vector<Vec3> points;
        float seconds = 0;
        RedeDeRuas::Atual()->Calcular(from, to, false, points, seconds);
        return points;
    }

    // The short run gives the GPS time to notice the new waypoint.
    static void pointTheJobAt(Vec3 point) {
        Navegador::Apontar("EntregaJa", point, Color::red(), "Waypoint - Cliente");
        run(0.15);
    }
};

TEST_F(GpsTest, ALaneDerivesItsWaypointsHeadingsAndSpeeds) {
    const Ref<Qzt_Lane> road =
        Qzt::CreateNewLaneWithWaypoints(std::array{Vec3(0, 0, 0), Vec3(10, 0, 0), Vec3(10, 0, 10)});
    const auto points = road->waypoints;
    EXPECT_TRUE(isNear(points[0]->transform()->forward(), Vec3::right()));
    EXPECT_NEAR(points[0]->desiredSpeedForNextWaypoint, 80, 0.1f);
    EXPECT_NEAR(points[1]->desiredSpeedForNextWaypoint, 40, 0.1f) << "a right angle halves it";
    EXPECT_EQ(Qzt::FindLastWaypointOfLane(*road), points[2]);

    // The ring is closed before the insertion and the reversal. The order 0, inserted, 1, 2
    // becomes 2, 1, inserted, 0, and the last one must lead back to the first.
    Qzt::CloseCircuit(*road);
    const Ref<Qzt_Waypoint> inserted = Qzt::InsertWaypoint(*points[0]);
    Qzt::ReverseCircuit(*road);
    EXPECT_EQ(road->waypoints, (std::vector{points[2], points[1], inserted, points[0]}));
    EXPECT_TRUE(isNear(inserted->waypointPosition, {5, 0, 0}));
    EXPECT_EQ(points[0]->nextWaypoint, points[2]);
}

TEST_F(GpsTest, ARouteKeepsToTheRoadEitherWayAndJoinsOnlyNearbyEnds) {
    startOnACorner();
    // The waypoints ten metres apart along each straight are dropped, and the corner is what
    // remains between the ends.
    EXPECT_EQ(route({0, 0, 0}, {600, 0, 600}), (std::vector<Vec3>{{0, 0, 0}, {0, 0, 600}, {600, 0, 600}}));
    EXPECT_EQ(route({600, 0, 600}, {0, 0, 0}).size(), 3u);
    // A target 10 m off the road becomes the last point itself, one 30 m off leaves the route
    // ending on the road, and one 1400 m off gives no route.
    EXPECT_EQ(route({0, 0, 0}, {600, 0, 610}).back(), Vec3(600, 0, 610));
    EXPECT_EQ(route({0, 0, 0}, {630, 0, 600}).back(), Vec3(600, 0, 600));
    EXPECT_TRUE(route({0, 0, 0}, {2000, 0, 600}).empty());

    Vec3 nearest;
    // Both points lie within the 80 m asked for, 65 m and 75 m from the lane, yet the second is
    // refused: the radius passed in is not the sole limit.
    EXPECT_TRUE(RedeDeRuas::Atual()->PontoMaisProximo({-65, 0, 100}, 80, nearest));
    EXPECT_FALSE(RedeDeRuas::Atual()->PontoMaisProximo({-75, 0, 100}, 80, nearest));
}

TEST_F(GpsTest, UnlinkedLanesAreCrossedOnlyWhereTheyRunClose) {
    struct Case {
        Vec3 from, to;
        bool connected;
    };
    // Lanes in opposite directions join at 8 m but not at 10, lanes in the same direction at 4 m
    // but not at 6, and 3 m of height keeps them apart. Ending at 585 and 1205 puts the second
    // lane's waypoints 5 m out of step with the first's.
    const Case cases[] = {{{8, 0, 1205}, {8, 0, 585}, true},
                          {{10, 0, 1205}, {10, 0, 585}, false},
                          {{4, 0, 585}, {4, 0, 1205}, true},
                          {{6, 0, 585}, {6, 0, 1205}, false},
                          {{4, 3, 585}, {4, 3, 1205}, false}};
    for (const Case& other : cases) {
        // Without a restart the lanes of the case before could carry the route.
        restartGame();
        lane({0, 0, 0}, {0, 0, 600});
        lane(other.from, other.to);
        EXPECT_EQ(!route({0, 0, 0}, {5, 0, 1200}).empty(), other.connected) << other.from.x << " " << other.from.y;
    }
}

TEST_F(GpsTest, RoutesUseTheLanesThatAreTakenAwayFromTraffic) {
    Ref<Qzt_Waypoint> turn;
    start([&] {
        // Waypoint 30 stands at z 300, where the dirt lane branches off.
        turn = lane({0, 0, 0}, {0, 0, 600})->waypoints[30];
        const auto dirt = SceneObject::create(FaixasSoDoGps::NomeDaRaiz);
        turn->interConnectionWaypoint = lane({30, 0, 300}, {900, 0, 300}, dirt)->waypoints.front();
    });
    // The link into the dirt lane is cut for traffic, and 61 waypoints are left, those of the 600
    // m lane with both its ends. The route over the dirt must still be found.
    EXPECT_FALSE(turn->interConnectionWaypoint);
    EXPECT_EQ(RedeDeRuas::WaypointsLigados().size(), 61u);
    EXPECT_FALSE(route({0, 0, 0}, {900, 0, 300}).empty());
}

TEST_F(GpsTest, EveryAddressOfTheTownHasARouteThatEndsAtItsDoor) {
    const content::town::TownPlan& plan = content::town::townPlan();
    start([&] { content::addLanes(plan, *SceneObject::create("World")); });
    EXPECT_EQ(takeLog(LogLevel::Warning, "[GPS]"), 0) << "no lane is left a dead end";
    const Vec3 home = plan.place("CasaNascer").placement.position;
    for (const auto* places : {&plan.restaurants, &plan.addresses})
        for (const content::town::Place& place : *places) {
            const std::vector<Vec3> points = route(home, place.placement.position);
            ASSERT_GE(points.size(), 2u) << place.name;
            EXPECT_LT(RedeDeRuas::Horizontal(points.back(), place.placement.position), 35) << place.name;
            EXPECT_LT(RedeDeRuas::Horizontal(points.front(), home), 30) << place.name;
        }
}

TEST_F(GpsTest, AnEndAwayFromTheRoadsIsReachedFromALaneThatNoWallShutsOff) {
    // 40 m east of the northbound lane and 60 m south of the eastbound one, as the driving school's yard lies.
    const Vec3 yard{40, 0, 540};
    startOnACorner();
    EXPECT_NEAR(route({0, 0, 5}, yard).back().x, 0, 1.5f) << "the nearest lane, with nothing between";
    struct Case {
        const char* what;
        float wallTop;
        float endZ;
    } cases[] = {
        {"a wall along the nearest lane: the other one", 3, 600},
        {"a kerb is no wall", 0.3f, 540},
    };
    for (const Case& c : cases) {
        // Centred at half its height, the wall stands on the ground. It runs from z 465 to 595,
        // between the yard and the northbound lane, and leaves the way from the eastbound lane
        // open.
        const Ref<SceneObject> wall = put("Wall", {5, c.wallTop / 2, 530});
        wall->add<BoxCollider>()->setSize({0.4f, c.wallTop, 130});
        // A frame passes so that the collider is in place before the route is asked for.
        frame();
        const Vec3 end = route({0, 0, 5}, yard).back();
        EXPECT_NEAR(end.z, c.endZ, 1.5f) << c.what;
        destroyNow(wall.get());
    }
    // Walled in on every side: still the nearest lane.
    for (const float x : {5.f, 75.f}) put("Wall", {x, 1.5f, 540})->add<BoxCollider>()->setSize({0.4f, 3, 130});
    // This wall cuts the yard off from the eastbound lane at z 600, so neither lane has a clear
    // line to it and distance decides again.
    put("Wall", {40, 1.5f, 590})->add<BoxCollider>()->setSize({130, 3, 0.4f});
    frame();
    EXPECT_NEAR(route({0, 0, 5}, yard).back().x, 0, 1.5f);
}

TEST_F(GpsTest, EveryServicePoleOfTheTownHasAStreetBesideItToStopIn) {
    // The electrician's car stops in the street beside a pole, which it must reach within the pole's 14 m.
    const content::town::TownPlan& plan = content::town::townPlan();
    start([&] { content::addLanes(plan, *SceneObject::create("World")); });
    ASSERT_FALSE(plan.servicePoles.empty());
    // The plan stores a service pole as an index into its lamp posts.
    for (const size_t post : plan.servicePoles) {
        const Vec3 foot = plan.roadside.lampPosts[post].foot.position;
        Vec3 street;
        EXPECT_TRUE(RedeDeRuas::Atual()->BeiraDaRua(foot, 8.4f, street)) << post;
        EXPECT_LT(RedeDeRuas::Horizontal(street, foot), 7) << post;
    }
}

TEST_F(GpsTest, AWarmedGraphMeasuringALandmarkAFrameFindsTheSameWaysThroughout) {
    const content::town::TownPlan& plan = content::town::townPlan();
    start([&] { content::addLanes(plan, *SceneObject::create("World")); });
    const Vec3 home = plan.place("CasaNascer").placement.position;
    const auto ways = [&] {
        std::vector<std::pair<std::vector<Vec3>, float>> all;
        for (const content::town::Place& place : plan.restaurants) {
            // The entry is added first because Calcular writes the points and the time straight
            // into it.
            all.emplace_back();
            RedeDeRuas::Atual()->Calcular(home, place.placement.position, false, all.back().first, all.back().second);
        }
        return all;
    };
    RedeDeRuas::Aquecer();
    // True means that a landmark was still to be measured, so the first set of routes is taken
    // with the measuring partly done.
    ASSERT_TRUE(RedeDeRuas::MedirUmMarcoSeFaltar());
    const auto halfway = ways();
    // The call above counts as the first. The limit of 20 stops the loop should the measuring
    // never report its end.
    int calls = 1;
    while (RedeDeRuas::MedirUmMarcoSeFaltar()) ASSERT_LT(++calls, 20);
    EXPECT_GT(calls, 2);
    const auto warmed = ways();
    ASSERT_EQ(warmed.size(), halfway.size());
    for (size_t i = 0; i < warmed.size(); ++i) {
        EXPECT_EQ(warmed[i].first, halfway[i].first) << plan.restaurants[i].name;
        EXPECT_NEAR(warmed[i].second, halfway[i].second, 1e-3f) << plan.restaurants[i].name;
    }
}

TEST_F(GpsTest, ItFollowsHisProgressReroutesWhenHeStraysAndClearsOnArrival) {
    const Ref<GpsDoMapa> gps = startOnACorner();
    // The height of 77 must not matter. The way is 600 m north and 400 m east, and 1000 m in 90 s
    // is 40 km/h.
    gps->DefinirDestino({400, 77, 600});
    EXPECT_NEAR(gps->SegundosRestantes(), 90, 0.1f);
    movePlayer({0, 0, 300});
    run(2.1);
    EXPECT_NEAR(gps->MetrosRestantes(), 700, 0.5f);
    EXPECT_TRUE(Find::byName("Rota do GPS"));

    const int version = gps->Versao();
    // At 35 m from the lane he has strayed, but the route holds for 1.1 s and has been replaced by
    // 1.5 s, so a brief swerve costs no new search.
    movePlayer({-35, 0, 300});
    run(1.1);
    EXPECT_EQ(gps->Versao(), version);
    run(0.4);
    EXPECT_GT(gps->Versao(), version);

    // Twenty metres short of the mark already counts as arrival.
    movePlayer({380, 0, 600});
    run(0.15);
    EXPECT_FALSE(gps->TemDestino());
    EXPECT_TRUE(shown("Você chegou ao destino."));
    EXPECT_FALSE(Find::byName("Destino do GPS"));
    EXPECT_FALSE(Find::byName("Agulha do GPS"));
}

TEST_F(GpsTest, HisOwnMarkHoldsUntilTheJobsWaypointChanges) {
    const Ref<GpsDoMapa> gps = startOnACorner();
    pointTheJobAt({0, 0, 400});
    gps->DefinirDestino({400, 0, 600});
    // A shift of 8 m leaves his mark in charge. The next step is a mere 4 m but makes 12 m from
    // where the job pointed when he set it, so small steps add up.
    pointTheJobAt({0, 0, 408});
    EXPECT_EQ(gps->FonteDoDestino(), GpsDoMapa::Fonte::Jogador);
    pointTheJobAt({0, 0, 412});
    EXPECT_EQ(gps->FonteDoDestino(), GpsDoMapa::Fonte::Trabalho);

    // Being 12 m from the job's point drops the route but keeps the destination, unlike his own
    // mark, which arrival clears. From 72 m away the route returns.
    movePlayer({0, 0, 400});
    run(0.15);
    EXPECT_TRUE(gps->TemDestino() && !gps->TemRota());
    movePlayer({0, 0, 340});
    run(0.15);
    EXPECT_TRUE(gps->TemRota());
}

TEST_F(GpsTest, BeyondTheRoadsThereIsALastMileOrNoWayAtAll) {
    const Ref<GpsDoMapa> gps = startOnACorner();
    pointTheJobAt({700, 0, 600});
    // The road ends at x 600, so from 595 what is left is the stretch without road; 50 m back, a
    // route is worth drawing again.
    movePlayer({595, 0, 600});
    run(0.15);
    EXPECT_TRUE(gps->NaUltimaMilha() && !gps->TemRota());
    movePlayer({550, 0, 600});
    run(0.15);
    EXPECT_TRUE(gps->TemRota());

    pointTheJobAt({1900, 0, 600});
    // Six seconds leave time for repeated attempts, which must still write a single warning.
    run(6);
    EXPECT_TRUE(gps->SemCaminho());
    EXPECT_EQ(takeLog(LogLevel::Warning, "sem caminho"), 1);
}

TEST_F(GpsTest, TheLineLeavesItsBreaksOpen) {
    const Ref<LinhaDaRota> line = LinhaDaRota::Criar("Line", ui::overlay("Screen")->uiRect());
    // The break at index 2 leaves out the piece from 10 to 20. What remains is four vertices for
    // one segment and nine for each of the three points, 31 in all.
    line->Definir(std::array{Vec2(0, 0), Vec2(10, 0), Vec2(20, 0)}, std::array{2}, 2, 0, Color::red(), Color::black());
    EXPECT_EQ(line->mesh().vertexCount(), 4 + 3 * 9);
}

} // namespace
