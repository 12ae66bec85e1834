/*
 * Rides a bike in the yard with a chosen preset and reads what reaches its input provider and its
 * controller. Held keys and elapsed time drive the shaping, so the checks land on the bike's live
 * fields rather than on the tuning code's return values. Each preset is picked before the keys it
 * should affect are held.
 */
#include "game/bike/rider/RidingYard.h"

#include "game/bike/physics/BikeInputProvider.h"
#include "game/bike/tuning/AjusteDoGasEFreio.h"

namespace {

using namespace KelsaBikeIntegration::GasEFreio;
using Brivo_Pro::BikeInputProvider;

class FeelOnTheBikeTest : public RidingYard {};

TEST_F(FeelOnTheBikeTest, TheRiddenBikeTakesThePresetsTimingAndLock) {
    AjusteDoGasEFreio::UsarPerfil(ParteDoGasEFreio::Gas, 1);   // "SUAVE": 1.2 s to open, along a soft curve
    AjusteDoGasEFreio::UsarPerfil(ParteDoGasEFreio::Freio, 4); // "TRAVA NA HORA"
    getOn();
    const Ref<BikeInputProvider> entrada = bike->get<BikeInputProvider>();
    const Ref<Brivo_Pro::BrivoBikeController> controle = bike->get<Brivo_Pro::BrivoBikeController>();
    ASSERT_TRUE(entrada && controle);

    hold(Key::W);
    run(0.6);
    EXPECT_LT(entrada->Accelerate, 0.3f) << "half open, the soft curve gives less than half";
    EXPECT_GT(entrada->Accelerate, 0.1f);
    // The time held adds up: 0.6 + 0.5 = 1.1 s is still short of the preset's 1.2 s, and 0.2 s
    // more passes it.
    run(0.5);
    EXPECT_LT(entrada->Accelerate, 1);
    run(0.2);
    EXPECT_FLOAT_EQ(entrada->Accelerate, 1);
    hold(Key::W, false);

    launch(8);
    hold(Key::S);
    frame(2);
    EXPECT_TRUE(controle->externalFootBrakeLocksRear) << "a full brake at speed locks the rear wheel";
    hold(Key::S, false);
    frame(2);
    EXPECT_FALSE(controle->externalFootBrakeLocksRear);

    AjusteDoGasEFreio::UsarPerfil(ParteDoGasEFreio::Freio, 0);
    launch(8);
    hold(Key::S);
    frame(2);
    EXPECT_FALSE(controle->externalFootBrakeLocksRear) << "the bike's own brake never locks";
    hold(Key::S, false);
}

} // namespace
