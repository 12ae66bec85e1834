/*
 * Adds commands that displace the player and fields that report on the bike he rides or last rode.
 * Both commands end in carryBy, which shifts the root of his vehicle, shifts him separately when
 * he does not hang under that root, and then syncs physics. The command "sink" passes a plain
 * offset, while "carry" first turns an absolute target into one. The bike fields share lastRidden,
 * so they can still answer while no bike is mounted.
 */
#include "Commands.h"
#include "Driver.h"

#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/bike/falls/GuardaDoLimbo.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/character/JogadorAtivo.h"
#include "game/vehicles/VeiculoNoRespawn.h"

namespace drive {
namespace {

using KelsaBikeIntegration::LqmBikeDriveSource;

// Throws instead of returning null, so callers use the result unchecked.
Ref<SceneObject> player() {
    const Ref<SceneObject> found = KelsaPersonagem::JogadorAtivo::Objeto();
    if (!found) throw StepFailed("there is no player in this scene");
    return found;
}

/// Moves him, and what he rides or drives, by that offset and yaw turn, behind every system's back: as a hole in the
/// ground or a wave would.
void carryBy(Vec3 offset, std::optional<float> heading) {
    const Ref<SceneObject> him = player();
    const Ref<onfoot::CharacterMotor> motor = him->getInParent<onfoot::CharacterMotor>();
    const std::optional<KelsaVeiculos::VeiculoNoRespawn> vehicle = KelsaVeiculos::VeiculoNoRespawn::DoJogador(him);
    const Ref<Transform> root = vehicle ? vehicle->Raiz : nullptr;
    if (root) {
        root->setPosition(root->position() + offset);
        if (heading) {
            // A bike takes its heading on the Rotator when it has one, and its root then keeps the
            // rotation it had.
            const Ref<Brivo_Pro::BrivoBikeController> bike = vehicle->Moto ? vehicle->Moto->Controlador() : nullptr;
            if (bike && bike->bikeReferences.Rotator)
                bike->bikeReferences.Rotator->setRotation(Quat::euler(0, *heading, 0));
            else
                root->setRotation(Quat::euler(0, *heading, 0));
        }
        // The body gets the root's new position before the sync below, so the two agree. Its
        // rotation follows the root only on other vehicles, since a bike's heading may have gone
        // to the Rotator instead.
        if (const Ref<RigidBody> body = vehicle->Corpo) {
            body->setPosition(root->position());
            if (heading && !vehicle->Moto) body->setRotation(root->rotation());
        }
    }
    // A player parented under the root has already moved with it, and shifting him here too would
    // apply the offset twice.
    if (!root || !him->transform()->isChildOf(root.get())) {
        const Vec3 to = him->transform()->position() + offset;
        const Quat turn = heading ? Quat::euler(0, *heading, 0) : him->transform()->rotation();
        if (motor)
            motor->place(to, turn, {.snap = false, .stopAbilities = false});
        else
            him->transform()->setPose(to, turn);
    }
    Physics::sync();
}

// Prefers the mounted bike, then takes the first active one that still names the player as its
// rider. Null when neither exists, or when there is no player to compare with.
Ref<LqmBikeDriveSource> lastRidden() {
    if (const Ref<LqmBikeDriveSource> ridden = LqmBikeDriveSource::Montada()) return ridden;
    const Ref<SceneObject> him = KelsaPersonagem::JogadorAtivo::Objeto();
    for (const Ref<LqmBikeDriveSource>& bike : LqmBikeDriveSource::Ativas())
        if (bike && him && bike->Piloto() == him) return bike;
    return nullptr;
}

} // namespace

void addLimboCommands(Driver& driver) {
    driver.addCommand("sink METRES", [](const Step& step) { carryBy(Vec3::down() * step.number(0), std::nullopt); });
    driver.addCommand("carry X Y Z HEADING", [](const Step& step) {
        const Ref<SceneObject> him = player();
        const std::optional<KelsaVeiculos::VeiculoNoRespawn> vehicle = KelsaVeiculos::VeiculoNoRespawn::DoJogador(him);
        // The target is where the vehicle's root ends up, or the player when he has none. With the
        // root at (10, 0, 5) and a target of (12, 1, 5), the offset is (2, 1, 0), and a player
        // outside the root's hierarchy shifts by the same amount.
        const Vec3 from = vehicle && vehicle->Raiz ? vehicle->Raiz->position() : him->transform()->position();
        carryBy(step.vector(0) - from, step.number(3));
    });
    driver.addField("rescues", [] { return KelsaBikeIntegration::GuardaDoLimbo::Salvamentos(); });
    driver.addField("downed", []() -> Json {
        const Ref<LqmBikeDriveSource> bike = lastRidden();
        if (!bike) return Json();
        return bike->Caida();
    });
    // Where that bike stands or lies, and the way it would ride off, which its own object's heading does not follow.
    driver.addField("bikepose", []() -> Json {
        const Ref<LqmBikeDriveSource> bike = lastRidden();
        if (!bike) return Json();
        const Transform& frame = *bike->LevelFrame();
        const Vec3 forward = frame.forward();
        // Degrees from +Z towards +X, folded into 0 to 360: a forward of (-1, 0, 0) gives -90 and
        // reads 270.
        const float heading = math::repeat(std::atan2(forward.x, forward.z) * math::kRadToDeg, 360);
        return Json::array().push(frame.position().x).push(frame.position().z).push(heading);
    });
}

} // namespace drive
