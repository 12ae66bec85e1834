/*
 * Checks that the control settings are limited to their ranges, stored, and written into cars,
 * bikes and the on-foot camera. The tests create the bare components, apply a state and read the
 * fields it should have changed. Aplicar stores the state and writes to everything, while
 * Reaplicar writes without storing and, given a vehicle, is limited to that one.
 */
#include "game/boot/settings/ConfiguracoesControles.h"

#include "engine/platform/Settings.h"
#include "framework/onfoot/input/CharacterInput.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/drivetrain/Vekt_Axle.h"
#include "game/car/drivetrain/Vekt_Axles.h"
#include "game/car/drivetrain/Vekt_Gearbox.h"
#include "game/car/input/Vekt_Input.h"
#include "support/EngineTest.h"

namespace {

using KelsaUI::ConfiguracoesControles;
using KelsaUI::EstadoControles;

class ConfiguracoesControlesTest : public EngineTest {
protected:
    /// Inactive, so that the part does not have to work.
    template <class T> static Ref<T> part(const SceneEntity* parent = nullptr) {
        const Ref<SceneObject> object = SceneObject::create("part", parent);
        // Switching off the root is enough, since its children are inactive with it.
        if (!parent) object->setActive(false);
        return object->add<T>();
    }
};

TEST_F(ConfiguracoesControlesTest, StoredValuesAreClampedAndOnlyApplyingSaves) {
    Settings::setInt("KelsaUI.Controles.direcao", 7);
    // The stored 7 is above the range and reads as 2.
    EXPECT_EQ(ConfiguracoesControles::Atual(), EstadoControles{.Direcao = 2});
    ConfiguracoesControles::Reaplicar();
    // Applying the settings again must not write defaults for keys the player never set.
    EXPECT_FALSE(Settings::has("KelsaUI.Controles.sensdirecao"));

    // Two values are out of range on purpose: -4 is stored as 0 and 250 as 100.
    ConfiguracoesControles::Aplicar({1, -4, 250, false, true, false});
    Loop::reset();
    EXPECT_EQ(ConfiguracoesControles::Atual(), (EstadoControles{1, 0, 100, false, true, false}));
}

TEST_F(ConfiguracoesControlesTest, ApplyingReachesCarsBikesAndTheCamera) {
    const auto car = part<Vekt_CarController>();
    const auto input = part<Vekt_Input>(car);
    const auto gearbox = part<Vekt_Gearbox>(car);
    const auto axles = part<Vekt_Axles>(car);
    const auto front = part<Vekt_Axle>(axles), rear = part<Vekt_Axle>(axles);
    // Marks the axle that steers. The other one must keep its 40 degrees while this one becomes
    // 39.75.
    front->isSteer = true;
    const auto bike = part<Brivo_Pro::BrivoBikeController>();
    const auto look = part<onfoot::CharacterInput>();

    // Everything not named keeps its default, so the numbers below are those of the default
    // sensitivities.
    ConfiguracoesControles::Aplicar({.MarchaAutomatica = false});
    EXPECT_FLOAT_EQ(input->steeringDeadzone, 0.055f);
    EXPECT_FLOAT_EQ(front->maxSteerAngle, 39.75f);
    EXPECT_EQ(rear->maxSteerAngle, 40);
    EXPECT_EQ(gearbox->transmissionType, Vekt_Gearbox::TransmissionType::Manual);
    EXPECT_EQ(gearbox->maxSpeedToShiftReverse, 5);
    EXPECT_FLOAT_EQ(bike->bikeSettings.maxTurnAngle, 32.4f);
    EXPECT_FLOAT_EQ(look->lookSensitivity, 1.625f);
}

TEST_F(ConfiguracoesControlesTest, EnteringANewVehicleWritesItButNotTheCamera) {
    ConfiguracoesControles::Aplicar({.SensibilidadeDirecao = 0});
    const auto bike = part<Brivo_Pro::BrivoBikeController>();
    const auto look = part<onfoot::CharacterInput>();
    // An arbitrary value that stands out: if the call for the bike touched the camera as well, it
    // would be lost.
    look->lookSensitivity = 7;
    ConfiguracoesControles::Reaplicar(bike->object());
    EXPECT_EQ(bike->bikeSettings.turnLerpSpeed, 2.5f);
    EXPECT_EQ(bike->bikeWheelie.steerResponse, 8);
    EXPECT_EQ(look->lookSensitivity, 7);
}

} // namespace
