/*
 * Brings the player's vehicle to a named road-block place, waits for the block to be built and
 * then stands the vehicle at the asked distance along the lane. The placing is done by `standAt`,
 * whose two overloads lie outside the unnamed namespace for other commands to use. The fields
 * report on the block nearest the player, or on the card, and look these up afresh whenever they
 * are read, giving an empty text where there is nothing to tell.
 */
#include "Commands.h"
#include "Driver.h"
#include "StandAt.h"

#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "game/car/Vekt_CarController.h"
#include "game/police/Captura.h"
#include "game/police/blitz/Blitz.h"
#include "game/police/blitz/GerenteDaBlitz.h"
#include "game/police/blitz/LugarDaBlitz.h"
#include "game/police/blitz/PainelDaBlitz.h"
#include "game/vehicles/VeiculoDaGaragem.h"
#include "game/vehicles/VeiculoNoRespawn.h"
#include "game/world/weather/SistemaClimatico.h"

namespace drive {

/// Stands the vehicle he rides still at that point of the place's frame, facing along the watched lane.
void standAt(const SceneObject& vehicle, const KelsaBlitz::LugarDaBlitz& lugar, float along, float lateral) {
    // A negative `along` lies upstream of the place's point. The height is settled by the other
    // overload, from the ground found there.
    standAt(vehicle, lugar.Mundo(along, lateral), lugar.Rumo);
}

// Keeps the vehicle as high above the ground as it was: at 12.5 over ground at 12, it comes to
// 20.5 where the ground is at 20. With no ground found under it now, the height above counts as 0;
// with none found at the new place, the given height serves as the ground. A root below the ground
// is not carried over as a negative height.
void standAt(const SceneObject& vehicle, Vec3 there, float heading) {
    const Transform& root = *vehicle.transform();
    const Vec3 here = root.position();
    const float above = here.y - ZavivuvAzuv::Captura::ChaoEstatico(here).value_or(here).y;
    there.y = ZavivuvAzuv::Captura::ChaoEstatico(there).value_or(there).y + math::max(above, 0.0f);
    // A trailer it tows comes along at its hitch, as the respawn brings it, rather than being yanked across.
    if (const Ref<Vekt_CarController> car = vehicle.getInChildren<Vekt_CarController>())
        KelsaVeiculos::VeiculoNoRespawn::PorComReboques(car, *vehicle.transform(), there, Quat::euler(0, heading, 0));
    else
        vehicle.transform()->setPose(there, Quat::euler(0, heading, 0));
    // Moving the vehicle does not stop it: without this, its bodies would carry their old speed
    // and spin into the new place. Kinematic bodies are left alone.
    for (const Ref<RigidBody>& body : vehicle.getAllInChildren<RigidBody>()) {
        if (body->isKinematic()) continue;
        body->setVelocity({});
        body->setAngularVelocity({});
    }
    Physics::sync();
}

namespace {

using KelsaBlitz::Blitz;
using KelsaBlitz::GerenteDaBlitz;
using KelsaBlitz::LugarDaBlitz;

/// Upstream of the point, far enough that the block is built with him looking at it.
constexpr float kAlongToBuild = -200;
constexpr double kSecondsToBuild = 10;

// For commands, which cannot go on without the manager. The fields ask `Instancia` themselves, so
// that a scene without road blocks reads as empty instead of failing.
Ref<GerenteDaBlitz> manager() {
    const Ref<GerenteDaBlitz> gerente = GerenteDaBlitz::Instancia();
    if (!gerente) throw StepFailed("there are no road blocks: 'flag Blitz on' before 'city'");
    return gerente;
}

// Gives the manager's own entry rather than a copy, and fails the step for an unknown id, so
// callers need no test.
const GerenteDaBlitz::Agenda& entryOf(GerenteDaBlitz& gerente, std::string_view id) {
    for (const GerenteDaBlitz::Agenda& entrada : gerente.Agendas())
        if (entrada.Lugar->Id == id) return entrada;
    throw StepFailed(fmt::format("there is no road-block place called {}", id));
}

void roadblock(Driver& driver, const Step& step) {
    const Ref<GerenteDaBlitz> gerente = manager();
    // The places are looked up only once the manager reports ready, hence the wait before
    // `entryOf`.
    if (!driver.runUntil([&] { return gerente->Pronto(); }, 5)) throw StepFailed("the road blocks never got ready");
    const LugarDaBlitz& lugar = *entryOf(*gerente, step.text(0)).Lugar;
    const float hour = KelsaClima::SistemaClimatico::HoraAtual();
    // Tested before anything is moved: outside the place's hours the step fails with the vehicle
    // still where it was.
    if (!lugar.NaJanela(hour))
        throw StepFailed(fmt::format("{} stands only at {}; it is {}", lugar.Id, lugar.TextoDosHorarios(),
                                     GerenteDaBlitz::Relogio(hour)));
    // His own, or one he does not own, such as the driving school's.
    const Ref<KelsaVeiculos::VeiculoDaGaragem> own = ZavivuvAzuv::Captura::VeiculoPilotado();
    const KelsaBlitz::SituacaoDoJogador player = KelsaBlitz::VeiculoDoJogador::Ler();
    const Ref<SceneObject> ridden = own ? own->object() : player.Corpo ? player.Corpo->object() : nullptr;
    if (!ridden) throw StepFailed("the player rides or drives no vehicle");
    const SceneObject& vehicle = *ridden;
    // The point lies on the watched lane.
    const float lateral = 0;

    // A block that already stands needs no approach, so the vehicle then goes straight to its
    // final place below.
    if (!entryOf(*gerente, lugar.Id).Montada) standAt(vehicle, lugar, kAlongToBuild, lateral);
    const bool built = driver.runUntil(
        [&] {
            // The entry is looked up again at each test, as the block appears in it during the
            // wait. Until then the vehicle is put back at -200 each time, so it cannot drift off.
            // Once the block exists the vehicle is left alone, but the wait lasts until the block
            // itself reports that it is built.
            const auto& entrada = entryOf(*gerente, lugar.Id);
            if (!entrada.Montada) standAt(vehicle, lugar, kAlongToBuild, lateral);
            return entrada.Montada && entrada.Montada->Montada();
        },
        kSecondsToBuild);
    if (!built)
        throw StepFailed(fmt::format("the road block at {} was not built (closed, or the police are off)", lugar.Id));
    // Without a second word he ends at -120, which is 80 nearer the point than where he waited for
    // the building.
    standAt(vehicle, lugar, step.count() > 1 ? step.number(1) : -120, lateral);
    driver.frame();
}

/// The standing block nearest the player.
Ref<Blitz> nearest() {
    const Ref<GerenteDaBlitz> gerente = GerenteDaBlitz::Instancia();
    const KelsaBlitz::SituacaoDoJogador player = KelsaBlitz::VeiculoDoJogador::Ler();
    if (!gerente || !player.TemJogador) return nullptr;
    Ref<Blitz> best;
    float closest = math::kInfinity;
    for (const GerenteDaBlitz::Agenda& entrada : gerente->Agendas()) {
        // An entry counts as soon as it has a block, even one still being built, unlike the wait
        // in `roadblock`.
        if (!entrada.Montada) continue;
        const float metres = GerenteDaBlitz::Horizontal(player.Posicao, entrada.Lugar->Ponto);
        // Distance is taken on the flat, and of two equally near blocks the first listed is kept.
        if (metres < closest) {
            closest = metres;
            best = entrada.Montada;
        }
    }
    return best;
}

} // namespace

void addRoadblockCommands(Driver& driver) {
    driver.addCommand("roadblock ID [ALONG]", [&driver](const Step& step) { roadblock(driver, step); });
    // Reads as the place's id and the block's state joined by a colon, or empty where `nearest`
    // finds no block.
    driver.addField("roadblock", [] {
        const Ref<Blitz> blitz = nearest();
        return blitz ? fmt::format("{}:{}", blitz->Lugar->Id, Blitz::NomeDoEstado(blitz->EstadoAtual()))
                     : std::string();
    });
    driver.addField("verdict", [] {
        const Ref<Blitz> blitz = nearest();
        return blitz ? blitz->Veredito() : std::string();
    });
    // This and `locked` are asked of the classes as a whole, so unlike `roadblock` and `verdict`
    // they do not depend on which block is nearest.
    driver.addField("card", [] { return KelsaBlitz::PainelDaBlitz::Aberto(); });
    driver.addField("locked", [] { return Blitz::TravaOVeiculo(); });
    // What the card says and offers, for scripts that answer it.
    driver.addField("card_text", [] {
        // The panel belongs to the manager, not to a block, and either may be absent; both cases
        // give an empty text, as for `card_seal`.
        const Ref<GerenteDaBlitz> gerente = GerenteDaBlitz::Instancia();
        return gerente && gerente->Painel ? gerente->Painel->Fala() : std::string();
    });
    driver.addField("card_seal", [] {
        const Ref<GerenteDaBlitz> gerente = GerenteDaBlitz::Instancia();
        return gerente && gerente->Painel ? gerente->Painel->Selo() : std::string();
    });
}

} // namespace drive
