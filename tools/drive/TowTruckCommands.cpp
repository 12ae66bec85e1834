#include "Commands.h"
#include "Driver.h"
#include "StandAt.h"

#include "game/police/Captura.h"
#include "game/police/blitz/LugarDaBlitz.h"
#include "game/police/guincho/ApreensaoDoVeiculo.h"
#include "game/police/guincho/DadosDaRemocao.h"
#include "game/police/guincho/caminhao/GuinchoDaCena.h"
#include "game/vehicles/VeiculoDaGaragem.h"

namespace drive {
namespace {

using KelsaGuincho::GuinchoDaCena;

const KelsaBlitz::LugarDaBlitz& placeCalled(std::string_view id) {
    for (const auto& lugar : KelsaBlitz::LugaresDaBlitz::Todos())
        if (lugar->Id == id) return *lugar;
    throw StepFailed(fmt::format("there is no road-block place called {}", id));
}

/// The impound of his vehicle at a road-block place, with no block standing there: no officers, no cones, so the
/// winch pulls the vehicle up.
void towTruck(Driver& driver, const Step& step) {
    const KelsaBlitz::LugarDaBlitz& lugar = placeCalled(step.text(0));
    const Ref<KelsaVeiculos::VeiculoDaGaragem> vehicle = ZavivuvAzuv::Captura::VeiculoPilotado();
    if (!vehicle) throw StepFailed("the player rides or drives no vehicle of his own");
    if (!driver.runUntil([] { return GuinchoDaCena::Instancia() && GuinchoDaCena::Instancia()->Pronto(); }, 8))
        throw StepFailed("the city has no tow truck ready");
    standAt(*vehicle->object(), lugar, lugar.Parada.x, lugar.Parada.y);
    driver.frame();
    auto record = std::make_shared<KelsaGuincho::DadosDaRemocao>();
    record->Lugar = &lugar;
    record->Veiculo = vehicle;
    record->NomeDoVeiculo = KelsaGuincho::ApreensaoDoVeiculo::Nome(vehicle);
    // As a block decides it, before the registry hears of the seizure: a stolen bike gets the stolen bike's caption.
    record->Roubada = KelsaGuincho::ApreensaoDoVeiculo::Roubada(vehicle);
    if (!KelsaGuincho::ApreensaoDoVeiculo::Comecar(record)) throw StepFailed("the impound did not start");
    driver.frame();
}

} // namespace

void addTowTruckCommands(Driver& driver) {
    driver.addCommand("towtruck ID", [&driver](const Step& step) { towTruck(driver, step); });
    driver.addField("towtruck", [] {
        const Ref<GuinchoDaCena> g = GuinchoDaCena::Instancia();
        return g && g->EmUso();
    });
    driver.addField("towtruck_tilt", [] {
        const Ref<GuinchoDaCena> g = GuinchoDaCena::Instancia();
        return g ? g->Theta() : 0.0f;
    });
    driver.addField("towtruck_slide", [] {
        const Ref<GuinchoDaCena> g = GuinchoDaCena::Instancia();
        return g ? g->Deslize() : 0.0f;
    });
    driver.addField("towtruck_load", [] {
        const Ref<GuinchoDaCena> g = GuinchoDaCena::Instancia();
        return g && g->Carregando();
    });
}

} // namespace drive
