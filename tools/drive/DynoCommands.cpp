#include "Commands.h"
#include "Driver.h"

#include "game/bike/engine/LqmBikeEngineSound.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/bike/tuning/Dinamometro.h"
#include "game/character/JogadorAtivo.h"
#include "game/vehicles/VeiculoNoRespawn.h"

namespace drive {
namespace {

using KelsaBikeIntegration::Dinamometro;
using KelsaBikeIntegration::LqmBikeDriveSource;

/// Carries him and the bike so that its root stands at `root`, facing `heading`.
void carryTo(Driver& driver, Vec3 root, float heading) {
    driver.execute(fmt::format("carry {} {} {} {}", root.x, root.y, root.z, heading));
}

/// Gets on that bike and sets its rear wheel on the roller, facing the machine, as riding onto it would.
void onRoller(Driver& driver, const std::string& id) {
    const Ref<Dinamometro> dino = Dinamometro::Instancia();
    if (!dino) throw StepFailed("there is no dyno in this scene");
    if (!driver.runUntil([&] { return dino->AcharAMaquina(); }, 12)) throw StepFailed("the dyno has no machine");
    driver.execute("mount " + id);
    const Ref<LqmBikeDriveSource> bike = LqmBikeDriveSource::Montada();
    const Ref<Brivo_Pro::BrivoBikeController> controller = bike ? bike->Controlador() : nullptr;
    if (!controller || !controller->bikeReferences.RearWheel) throw StepFailed(id + " has no rear wheel");
    const auto vehicle = KelsaVeiculos::VeiculoNoRespawn::DoJogador(KelsaPersonagem::JogadorAtivo::Objeto());
    if (!vehicle || !vehicle->Raiz) throw StepFailed("the player rides nothing");

    Vec3 ahead = cross(Vec3::up(), dino->EixoDoRolo()).normalized();
    if (dot(ahead, dino->Maquina()->position() - dino->Rolo()->position()) < 0) ahead = -ahead;
    const float heading = std::atan2(ahead.x, ahead.z) * math::kRadToDeg;
    const Ref<Transform> root = vehicle->Raiz;
    carryTo(driver, root->position(), heading);
    const Vec3 wheel = controller->bikeReferences.RearWheel->position();
    const Vec3 target = dino->TopoDoRolo() + Vec3::up() * (controller->bikeGeometry.RearWheelRadius + 0.02f);
    carryTo(driver, root->position() + (target - wheel), heading);
    // He rode onto it, so the engine runs.
    if (const auto engine = bike->IgnicaoAtiva(); engine && !engine->Ligada()) {
        engine->Ligar();
        if (!driver.runUntil([&] { return engine->Ligada(); }, 5)) throw StepFailed(id + "'s engine did not start");
    }
    if (!driver.runUntil([&] { return dino->NoRolo(controller); }, 2))
        throw StepFailed(id + " did not stay on the roller");
}

} // namespace

void addDynoCommands(Driver& driver) {
    driver.addCommand("onroller ID", [&driver](const Step& step) { onRoller(driver, step.text(0)); });
    // The dyno's state by its name; "Longe" also before the city has made it.
    driver.addField("dyno", [] {
        const Ref<Dinamometro> dino = Dinamometro::Instancia();
        return Json(std::string(Dinamometro::NomeDoEstado(dino ? dino->EstadoAtual() : Dinamometro::Estado::Longe)));
    });
}

} // namespace drive
