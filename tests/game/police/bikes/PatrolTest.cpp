/*
 * Rides a police leader and his wing round a square ring of waypoints and measures their speed,
 * their gap, the leader's trail and the way new pairs are born. The constructor builds the field,
 * the camera and the ring. A test that wants a pair on the road calls patrol() first; the spawning
 * test leaves that out and has PatrulhaDeMotos make a pair from the same ring. The tests step
 * frames and read what the bikes expose through Patrulha().
 */
#include "support/GameTest.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "game/police/MotoDaPolicia.h"
#include "game/police/bikes/MontagemDaMotoPolicial.h"
#include "game/police/bikes/PatrulhaDaMotoPolicial.h"
#include "game/police/bikes/PatrulhaDeMotos.h"
#include "game/vehicles/traffic/Qzt_TrafficSpawner.h"
#include "game/vehicles/traffic/Qzt_Waypoint.h"

using namespace ZavivuvAzuv;

namespace {

constexpr float kSide = 120;

/// A flat field whose lane runs round a square, clockwise seen from above, and a camera over it.
class PatrolTest : public GameTest {
protected:
    PatrolTest() {
        startInEmptyCity([this] {
            const Ref<SceneObject> ground = SceneObject::create("Chao");
            ground->transform()->setPosition({0, -1, 0});
            ground->add<BoxCollider>()->setSize({4000, 2, 4000});
            const Ref<SceneObject> eye = SceneObject::create("Camera");
            eye->setTag("MainCamera");
            camera = eye->add<Camera>();
            eye->transform()->setPose({0, 2, -400}, Quat::identity());
            // Six points go to a side, 20 m apart, and each side leaves its far corner to the next
            // one. Point 7 has side 1 and along = -60 + 120 * 1 / 6 = -40, so it lies at (-40, 0,
            // 60).
            for (int i = 0; i < 24; ++i) {
                const int side = i / 6;
                const float along = -kSide / 2 + kSide * float(i % 6) / 6;
                const Vec3 corners[] = {
                    {-kSide / 2, 0, along}, {along, 0, kSide / 2}, {kSide / 2, 0, -along}, {-along, 0, -kSide / 2}};
                const Ref<SceneObject> point = SceneObject::create("Ponto " + std::to_string(i));
                point->transform()->setPosition(corners[side]);
                lane.push_back(point->add<Qzt_Waypoint>());
            }
            // Linking waits until the whole ring exists, since a point needs both neighbours.
            // Adding the size before taking one away keeps the unsigned index from wrapping: point
            // 0 gets (0 + 24 - 1) % 24 = 23 behind it.
            for (size_t i = 0; i < lane.size(); ++i) {
                lane[i]->nextWaypoint = lane[(i + 1) % lane.size()];
                lane[i]->previousWaypoint = lane[(i + lane.size() - 1) % lane.size()];
            }
        });
    }

    /// A pair on patrol from the first point of the lane.
    void patrol() {
        const Vec3 start = lane[0]->KnownPosition();
        ASSERT_TRUE(MontagemDaMotoPolicial::NovaDupla("teste", leader, wing, nullptr, {start, Quat::identity()},
                                                      {start - Vec3(0, 0, 7), Quat::identity()}));
        // Both start rolling at 8 m/s along +z, the direction of the lane's first side, so neither
        // has to pull away from a standstill.
        for (const Ref<MotoDaPolicia>& moto : {leader, wing}) {
            moto->DefinirModo(MotoDaPolicia::Modo::Patrulha, nullptr);
            moto->Colocar(moto->transform()->position(), Quat::identity(), 8);
        }
        // The leader already stands on point 0, so his route begins with point 1. The wing is
        // given no route, because he follows his partner.
        leader->Patrulha()->Comecar(lane[1]);
    }

    std::vector<Ref<Qzt_Waypoint>> lane;
    Ref<Camera> camera;
    Ref<MotoDaPolicia> leader, wing;
};

TEST_F(PatrolTest, TheLeaderRidesTheLaneAtAStrollAndTheWingKeepsBehindHim) {
    patrol();
    float fastest = 0, farthest = 0, nearest = 100;
    int points = 0;
    Ref<Qzt_Waypoint> heading = leader->Patrulha()->PontoAtual();
    for (int i = 0; i < 60 * 40; ++i) {
        frame();
        // The first eight seconds of settling stay out of the extremes. The heading is not
        // refreshed meanwhile, so the points reached in that time add one at most to the count.
        if (i < 60 * 8) continue;
        fastest = math::max(fastest, leader->VelocidadeKmh());
        const float gap = distance(leader->transform()->position(), wing->transform()->position());
        farthest = math::max(farthest, gap);
        nearest = math::min(nearest, gap);
        if (leader->Patrulha()->PontoAtual() != heading) {
            heading = leader->Patrulha()->PontoAtual();
            ++points;
        }
    }
    EXPECT_GT(points, 20) << "a lap of the square and more";
    EXPECT_GT(fastest, 30);
    EXPECT_LT(fastest, 46) << "42 km/h is a stroll";
    EXPECT_GT(nearest, 3);
    EXPECT_LT(farthest, 14);
    EXPECT_LT(leader->Patrulha()->Presa, 1);
    EXPECT_GT(leader->Patrulha()->TamanhoDoRastro(), 10);
}

TEST_F(PatrolTest, AWingThatLosesItsLeaderBrakesToAStandstill) {
    patrol();
    run(4);
    destroyNow(leader->object().get());
    frame();
    EXPECT_TRUE(wing->Patrulha()->EhLider()) << "with no partner it drives as a leader without a route";
    run(6);
    EXPECT_LT(wing->VelocidadeKmh(), 1);
    // Presa climbs while the bike stands; the riding test above requires it to stay under 1.
    EXPECT_GT(wing->Patrulha()->Presa, 2);
}

TEST_F(PatrolTest, TheTrailAnswersPointsBackAlongTheLeadersPath) {
    patrol();
    run(10);
    Vec3 point, direction;
    ASSERT_TRUE(leader->Patrulha()->PontoNoRastro(7, point, direction));
    // The trail is followed along the path but checked here in a straight line, so the tolerance
    // has to cover a bend.
    EXPECT_NEAR(distance(point, leader->transform()->position()), 7, 1.5f);
    EXPECT_GT(dot(direction, leader->transform()->forward()), 0.5f);
    EXPECT_FALSE(leader->Patrulha()->PontoNoRastro(500, point, direction)) << "the ring holds 96 points at most";
    // A distance beyond the trail returns false and still fills the point, with the leader's own
    // position.
    EXPECT_TRUE(isNear(point, leader->transform()->position()));
}

TEST_F(PatrolTest, PairsAreBornAheadOfTheCameraOutOfSightAndNeverOnAVehicle) {
    const Ref<Qzt_TrafficSpawner> spawner = SceneObject::create("Trafego")->add<Qzt_TrafficSpawner>();
    // Switched off, the spawner adds no traffic of its own and merely supplies the lane.
    spawner->setEnabled(false);
    spawner->waypointsInRadius = lane;
    const Ref<PatrulhaDeMotos> patrols = SceneObject::create("Police Spawn Manager")->add<PatrulhaDeMotos>();
    run(0.2);
    ASSERT_TRUE(patrols->Preparado());
    patrols->Duplas = 0; // it waits for the test's own calls

    // From 400 m away the square is too far; from 150 m, facing it and looking up, it qualifies but is not seen.
    EXPECT_FALSE(patrols->Nascer(*camera));
    // The near side is now 150 m ahead and its corners about 162 m. The next points, 170 m ahead
    // and 60 m aside, are already 180 m off, past the 178 m checked below. Pitching up leaves the
    // flat heading at +z.
    camera->transform()->setPose({0, 2, -210}, Quat::euler(-60, 0, 0));
    ASSERT_TRUE(patrols->Nascer(*camera));
    // This refers into the list of living pairs, so it is read before another birth is asked for.
    const PatrulhaDeMotos::Dupla& pair = patrols->Vivas().back();
    for (const Ref<MotoDaPolicia>& moto : {pair.Lider, pair.Ala}) {
        const Vec3 offset = (moto->transform()->position() - camera->transform()->position()).flat();
        EXPECT_GE(offset.length(), 69);
        EXPECT_LE(offset.length(), 178);
        // 0.29 is the cosine of about 73 degrees, so each bike must lie within that angle of the
        // camera's flat heading.
        EXPECT_GE(dot(offset.normalized(), Vec3::forward()), 0.29f);
        EXPECT_FALSE(moto->NaTela(-0.1f, 260));
        EXPECT_EQ(moto->ModoAtual(), MotoDaPolicia::Modo::Patrulha);
    }
    EXPECT_EQ(pair.Lider->Parceira, pair.Ala);
    EXPECT_EQ(PatrulhaDeMotos::Nascidas(), 1);

    // A car on every point of the lane leaves no room.
    for (const Ref<Qzt_Waypoint>& point : lane) {
        const Ref<SceneObject> car = SceneObject::create("Carro", point.get());
        // The box is 1.5 m high, so a centre at 0.8 m leaves its underside 5 cm above the ground.
        car->transform()->setLocalPosition({0, 0.8f, 0});
        car->add<BoxCollider>()->setSize({2.2f, 1.5f, 4.5f});
        car->add<RigidBody>()->setKinematic(true);
    }
    frame();
    EXPECT_FALSE(patrols->Nascer(*camera));

    // Looking straight down there is no ahead.
    camera->transform()->setPose({0, 2, -210}, Quat::euler(90, 0, 0));
    EXPECT_FALSE(patrols->Nascer(*camera));
}

} // namespace
