/*
 * Tows a trailer loaded with two motorbikes behind a car, fast and straight, through bends and to
 * a stop, and checks that the rig holds together. The set-up order matters: the trailer is built
 * and moved up to the ball, left to settle, loaded, left to settle again and only then hitched.
 * During the drive one lambda samples the rig and keeps the worst fold, roll and sideways shift,
 * so a brief excursion still fails the limits checked at the end.
 */
#include "content/bikes/BikeTemplates.h"
#include "content/player/Player.h"
#include "content/trailers/JetTrailer.h"
#include "engine/physics/WheelCollider.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/car/CarTest.h"
#include "game/vehicles/jet/CarretinhaAvulsa.h"
#include "game/vehicles/jet/CarretinhaDoJet.h"
#include "game/vehicles/jet/GerenteDoJet.h"
#include "game/vehicles/jet/ReboqueControle.h"

namespace {

using KelsaBikeIntegration::LqmBikeDriveSource;
using KelsaJet::CarretinhaDoJet;
using KelsaReboque::CarretinhaAvulsa;
using KelsaReboque::ReboqueControle;

using JetTrailerTowingTest = CarTest;

TEST_F(JetTrailerTowingTest, TwoBikesStaySeatedAndTheTrailerFollowsWithoutFoldingAtEightyAndThroughBends) {
    content::addPlayer(nullptr, {{-30, 0, -30}});
    spawn("monsterb");
    // Instancia() is dereferenced on the next line, so Garantir() has to come first.
    ReboqueControle::Garantir();
    const Ref<Transform> bola = ReboqueControle::Instancia()->EngateDoCarro(*car);

    // The garage's trailer, as the manager builds it, behind the car with its hitch just short of the ball.
    const Ref<SceneObject> modelo = clone(Resources::loadTemplate(content::kJetTrailerTemplate),
                                          car->transform()->position().withY(0.05f), car->transform()->rotation());
    const Ref<CarretinhaAvulsa> avulsa = KelsaJet::GerenteDoJet::Rebocavel(modelo);
    ASSERT_TRUE(avulsa);
    const Ref<CarretinhaDoJet> c = modelo->add<CarretinhaDoJet>();
    ASSERT_TRUE(c->Montar());
    // Moving the root carries the hitch point along with it. withY(0) drops the height difference,
    // so the trailer keeps its own height above the ground.
    c->Raiz()->setPosition(c->Raiz()->position() + (bola->position() - avulsa->PontoDoEngate()).withY(0) -
                           car->transform()->forward() * 0.3f);
    run(1.5);
    std::vector<Ref<LqmBikeDriveSource>> motos;
    for (const char* lado : {"D", "E"}) {
        const Ref<LqmBikeDriveSource> b =
            clone(Resources::loadTemplate(content::bikeTemplatePath("XRE")), Vec3{20, 0.5f, 20}, Quat::identity())
                ->get<LqmBikeDriveSource>();
        b->setEnabled(true);
        // Both bikes are spawned at the same spot, so each must be fastened to the trailer before
        // the next one is cloned, or they would overlap.
        frame();
        ASSERT_TRUE(c->PrenderJa(b->transform(), b, "XRE", lado));
        motos.push_back(b);
    }
    run(1.5);
    std::optional<std::string> motivo;
    ASSERT_TRUE(avulsa->Engatar(car, bola->position(), motivo)) << motivo.value_or("");

    float dobra = 0, rolagem = 0, fora = 0;
    const auto vigiar = [&] {
        // In the car's own axes a trailer in line points along z. The angle is then 0, while a
        // direction of (0.34, 0, 0.94) is a fold of 20 degrees, the limit below.
        const Vec3 rumo = car->transform()->inverseTransformDirection(c->Raiz()->forward());
        dobra = std::max(dobra, math::abs(math::atan2Deg(rumo.x, rumo.z)));
        // The shortest difference from zero makes a reading of 359 count as 1 degree of roll.
        rolagem = std::max(rolagem, math::abs(math::deltaAngle(0, c->Raiz()->eulerAngles().z)));
        for (const Ref<LqmBikeDriveSource>& b : motos) {
            // Measured in the trailer's own frame, so its travel and turning do not count as a
            // shift of the bike.
            const Vec3 q = c->Quadro()->inverseTransformPoint(b->transform()->position());
            const float x = c->LadoDa(b.get()) == "D" ? c->Vagas()[0].X : c->Vagas()[1].X;
            fora = std::max(fora, math::abs(q.x - x));
        }
    };
    hold(80, 0, 10, vigiar);
    EXPECT_GT(car->speed, 70);
    hold(60, 0.4f, 6, vigiar);
    hold(60, -0.4f, 6, vigiar);
    hold(40, 0.6f, 4, vigiar);
    hold(0, 0, 5, vigiar);
    EXPECT_LT(dobra, 20) << "no jack-knife";
    EXPECT_LT(rolagem, 10);
    EXPECT_LT(fora, 0.05f) << "the bikes stay in their channels";
    for (const Ref<LqmBikeDriveSource>& b : motos) {
        EXPECT_TRUE(c->NaVaga(b.get()));
        // A dot product of 0.99 allows a lean of about 8 degrees from the trailer's own up
        // direction.
        EXPECT_GT(dot(b->transform()->up(), c->Quadro()->up()), 0.99f);
    }
    EXPECT_EQ(c->MotosPresas(), 2);
    EXPECT_GT(c->Quadro()->position().y, 0.3f) << "never bottomed out";
}

} // namespace
