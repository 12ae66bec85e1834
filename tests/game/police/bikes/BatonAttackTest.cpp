/*
 * Checks that a pair of police bikes escorts and strikes a fleeing rider, and leaves a slow one
 * alone. Both tests go through chase(), which starts the pursuit, brings in the pair behind the
 * player, steers them frame by frame in place of their own driver and records what their attack
 * did. The attack itself is left to the game; the tests only look at its results.
 */
#include "game/bike/rider/RidingYard.h"

#include "game/police/CoordenadorDaPolicia.h"
#include "game/police/MotoDaPolicia.h"
#include "game/police/PoliceChaseForKqoVehicleAI.h"
#include "game/police/bikes/AtaqueDaMotoPolicial.h"
#include "game/police/bikes/MontagemDaMotoPolicial.h"
#include "game/police/bikes/PilotoDaMotoPolicial.h"
#include "game/police/pursuit/RadioDaPolicia.h"

using namespace ZavivuvAzuv;

namespace {

/// The player rides straight up the yard with a police pair coming after him, in a pursuit that sees him throughout.
class BatonAttackTest : public RidingYard {
protected:
    // What was seen over the whole ride: escorted stays true once set, and closest starts at 100 m
    // so that the first real distance replaces it.
    struct Seen {
        bool escorted = false;
        int swings = 0;
        float closest = 100;
    };

    /// Rides on at this speed for so long, and tells what the police bikes did.
    Seen chase(float kmh, double seconds) {
        getOn();
        bike->get<RigidBody>()->setVelocity(bike->BikeFlatForward() * (kmh / 3.6f));
        CoordenadorDaPolicia::ForcarInicio(player->position());
        // The pair starts 20 m behind him at his own speed, so it has to gain on him by itself.
        const Vec3 behind = bike->transform()->position() - bike->BikeFlatForward() * 20;
        EXPECT_EQ(MontagemDaMotoPolicial::DuplaNaPerseguicao(behind, Quat::look(bike->BikeFlatForward()),
                                                             player->object(), "teste", kmh / 3.6f),
                  2);
        // The test stands in for the chase driver, which needs the town's police mesh: it rides up behind him.
        for (const Ref<MotoDaPolicia>& moto : MotoDaPolicia::Todas())
            moto->Perseguicao()->Motorista()->setEnabled(false);
        Seen seen;
        for (int i = 0; i < int(seconds / kFrame); ++i) {
            for (const Ref<MotoDaPolicia>& moto : MotoDaPolicia::Todas()) {
                const Transform& t = *moto->transform();
                // The target is 3 m behind the player, seen from the police bike: z is how far
                // ahead it lies, x how far to the right.
                const Vec3 goal = t.inverseTransformPoint(player->position() - bike->BikeFlatForward() * 3);
                // His speed plus half the gap, held between -4 and +6 m/s. At 35 km/h, or 9.7 m/s,
                // a gap of 17 m asks for 8.5 more but gets 6, so about 15.7 m/s.
                const float wanted = kmh / 3.6f + math::clamp(goal.z * 0.5f, -4.f, 6.f);
                const float error = wanted - moto->VelocidadeFrente();
                // Throttle is full when 3 m/s too slow, the brake when 4 m/s too fast, and the
                // steering when the target is 5 m to the side. The sign of the error keeps
                // throttle and brake from being applied together.
                moto->Comandar(math::clamp(error / 3, 0.f, 1.f), math::clamp(goal.x * 0.2f, -1.f, 1.f),
                               math::clamp(-error / 4, 0.f, 1.f));
            }
            // Speed is held only while he rides, so a fall is not overridden. The vertical part is
            // kept, or gravity would be cancelled on each frame.
            if (bike->State() == RideState::Riding)
                bike->get<RigidBody>()->setVelocity(bike->BikeFlatForward() * (kmh / 3.6f) +
                                                    Vec3::up() * bike->get<RigidBody>()->velocity().y);
            // Reported on each frame, so the police never lose sight of him during the ride.
            RadioDaPolicia::Relatar(player->position(), "teste");
            frame();
            for (const Ref<MotoDaPolicia>& moto : MotoDaPolicia::Todas()) {
                seen.escorted = seen.escorted || moto->Ataque()->Escoltando;
                seen.closest = math::min(seen.closest, distance(moto->transform()->position(), player->position()));
            }
        }
        // Each pilot keeps its own running count, so the swings are added up once, after the ride.
        for (const Ref<MotoDaPolicia>& moto : MotoDaPolicia::Todas()) seen.swings += moto->Piloto()->Golpes;
        return seen;
    }
};

TEST_F(BatonAttackTest, APairRidesUpBesideAFleeingRiderAndKnocksHimOff) {
    // The count is shared by all bikes, so only its growth during this chase proves a knock-down.
    const int before = AtaqueDaMotoPolicial::Derrubadas();
    const Seen seen = chase(35, 25);
    EXPECT_TRUE(seen.escorted);
    EXPECT_GT(seen.swings, 0);
    EXPECT_GT(AtaqueDaMotoPolicial::Derrubadas(), before);
    EXPECT_TRUE(AtaqueDaMotoPolicial::DerrubadoHa(30));
    EXPECT_NE(bike->State(), RideState::Riding) << "the hit throws him";
}

// The closest distance matters here: starting from 20 m, the pair must come within 15 m, so the
// missing escort is not explained by bikes that never followed.
TEST_F(BatonAttackTest, ARiderBelowNineKilometresAnHourIsNeverEscortedOrStruck) {
    const Seen seen = chase(8, 12);
    EXPECT_LT(seen.closest, 15) << "they come up to him";
    EXPECT_FALSE(seen.escorted);
    EXPECT_EQ(seen.swings, 0);
    EXPECT_EQ(bike->State(), RideState::Riding);
}

} // namespace
