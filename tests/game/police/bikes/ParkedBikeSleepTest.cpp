#include "support/GameTest.h"

#include "content/player/Player.h"
#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "game/police/MotoDaPolicia.h"
#include "game/police/bikes/MontagemDaMotoPolicial.h"
#include "game/police/bikes/PilotoDaMotoPolicial.h"

using namespace ZavivuvAzuv;

namespace {

/// A flat field with the player at the origin and no camera on the bikes, so that nothing has posed their officers.
class ParkedBikeSleepTest : public GameTest {
protected:
    ParkedBikeSleepTest() {
        startInEmptyCity([] {
            const Ref<SceneObject> ground = SceneObject::create("Chao");
            ground->transform()->setPosition({0, -1, 0});
            ground->add<BoxCollider>()->setSize({400, 2, 400});
            content::addPlayer(nullptr, {{0, 0, 0}});
        });
    }

    static Ref<MotoDaPolicia> parked(Vec3 at) {
        const Ref<MotoDaPolicia> made = MontagemDaMotoPolicial::Nova(at, Quat::identity(), nullptr, "teste");
        EXPECT_TRUE(made);
        return made;
    }

    static Vec3 bone(const MotoDaPolicia& moto, HumanBone which) {
        return moto.Piloto()->animador->bone(which)->position();
    }

    static bool asleep(const MotoDaPolicia& moto) {
        return !moto.Piloto()->animador->enabled() && !moto.Piloto()->enabled();
    }
};

TEST_F(ParkedBikeSleepTest, AFarBikeKeepsItsOfficerSeatedAndFrozenUntilItIsSentOff) {
    const Ref<MotoDaPolicia> far = parked({0, 0, 60});
    const Ref<MotoDaPolicia> near = parked({3, 0, 10});
    // The sleep starts scanning five seconds into the scene, and wants two quiet seconds.
    run(8);
    EXPECT_TRUE(asleep(*far));
    EXPECT_FALSE(asleep(*near)) << "within 35 m of the player";

    // Never seen, yet posed on the seat before sleeping: hips on the seat, hands on the grips, the left foot down.
    const PilotoDaMotoPolicial& rider = *far->Piloto();
    const Vec3 seat = far->inclinacao->transformPoint(far->banco + rider.AjusteDoQuadril);
    EXPECT_LT(distance(bone(*far, HumanBone::Hips), seat), 0.08f);
    EXPECT_LT(distance(bone(*far, HumanBone::LeftHand), far->manoplaEsquerda->position()), 0.16f);
    EXPECT_LT(distance(bone(*far, HumanBone::RightHand), far->manoplaDireita->position()), 0.16f);
    EXPECT_LT(bone(*far, HumanBone::LeftFoot).y, 0.25f);
    EXPECT_GT(bone(*far, HumanBone::RightFoot).y, bone(*far, HumanBone::LeftFoot).y + 0.1f) << "on its peg";

    const Vec3 hand = bone(*far, HumanBone::LeftHand);
    run(1);
    EXPECT_EQ(bone(*far, HumanBone::LeftHand), hand) << "frozen";

    // A chase wakes him in the same call, before the bike has moved.
    far->DefinirModo(MotoDaPolicia::Modo::Perseguicao, nullptr);
    EXPECT_FALSE(asleep(*far));
}

} // namespace
