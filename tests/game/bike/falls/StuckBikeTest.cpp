/*
 * Wedges a riderless bike between two blocks and expects the watcher to ask for help only after
 * some seconds. Pulling it must then move it over a metre and end the request. The second test
 * pulls a ridden bike, which has to stay as it is and give the failure message.
 */
#include "game/bike/rider/RidingYard.h"

#include "game/bike/falls/MotoPresa.h"
#include "game/jobs/services/AvisoDeAcao.h"

namespace {

using KelsaBikeIntegration::MotoPresa;
using KelsaTrabalhos::AvisoDeAcao;

using StuckBike = RidingYard;

TEST_F(StuckBike, AWedgedBikeIsOfferedAfterAWhileAndPulledToAFreePlace) {
    // Each block is 0.5 m wide and centred 0.75 m off the middle, so the inner faces at x = -0.5
    // and 0.5 leave a one-metre gap.
    const Ref<SceneObject> left = addBlock({-0.75f, 1, 0}, {0.5f, 2, 5});
    const Ref<SceneObject> right = addBlock({0.75f, 1, 0}, {0.5f, 2, 5});
    player->place({0, 0, -3.2f}, {});
    run(1);
    const Ref<MotoPresa> vigia = MotoPresa::Instancia();
    ASSERT_TRUE(vigia);
    ASSERT_TRUE(bike->PresaNoMapa(player->object()));
    EXPECT_FALSE(vigia->Pedindo()) << "seen stuck for only a second";
    ASSERT_TRUE(runUntil([&] { return vigia->Pedindo(); }, 4));
    EXPECT_EQ(vigia->Presa(), bike);

    vigia->Puxar();
    EXPECT_EQ(AvisoDeAcao::MensagemAtual(), "Moto puxada para um lugar livre.");
    EXPECT_FALSE(vigia->Pedindo());
    run(0.5);
    EXPECT_FALSE(bike->PresaNoMapa(player->object()));
    EXPECT_GT(distance(bike->transform()->position(), Vec3()), 1);
    destroyNow(left);
    destroyNow(right);
}

TEST_F(StuckBike, ABikeThatCannotBeStoodUpIsNotReportedAsPulled) {
    getOn();
    const Ref<MotoPresa> vigia = MotoPresa::Instancia();
    // Ridden, the bridge refuses to stand it up and it has no other place to go back to.
    vigia->Vigiar(bike);
    vigia->Puxar();
    EXPECT_EQ(AvisoDeAcao::MensagemAtual(), "Não achei lugar livre por perto para a moto.");
    EXPECT_EQ(bike->State(), RideState::Riding);
    takeLog(LogLevel::Warning, "RecolocarEmPe ignorado");
}

} // namespace
