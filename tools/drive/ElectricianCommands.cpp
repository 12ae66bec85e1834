#include "Commands.h"
#include "Cruise.h"
#include "Driver.h"

#include "framework/onfoot/CharacterMotor.h"
#include "game/character/JogadorAtivo.h"
#include "game/jobs/electrician/EletricistaManager.h"
#include "game/jobs/electrician/PainelDeEnergia.h"

namespace drive {
namespace {

using KelsaEletricista::EletricistaManager;
using KelsaEletricista::PainelDeEnergia;

Ref<EletricistaManager> manager() {
    const Ref<EletricistaManager> found = EletricistaManager::Instancia();
    if (!found) throw StepFailed("there is no electrician job in this scene");
    return found;
}

/// Stands him on foot at a point, facing the way given.
void standAt(Vec3 point, Vec3 facing) {
    const Ref<SceneObject> player = KelsaPersonagem::JogadorAtivo::Objeto();
    if (!player) throw StepFailed("there is no player");
    facing.y = 0;
    player->get<onfoot::CharacterMotor>()->place(point,
                                                 Quat::look(facing.lengthSquared() > 1e-4f ? facing : Vec3::forward()));
}

Ref<PainelDeEnergia> openPanel() {
    const Ref<PainelDeEnergia> panel = PainelDeEnergia::Instancia();
    if (!panel) throw StepFailed("there is no power panel in this scene");
    if (!panel->Aberto()) throw StepFailed("the power panel is not open");
    return panel;
}

int terminalFor(const PainelDeEnergia& panel, int wire) {
    for (int j = 0; j < PainelDeEnergia::Terminais; ++j)
        if (panel.CorDoTerminal(j) == wire) return j;
    return -1;
}

/// Plays the open panel as a player would, by tapping its buttons: `mistakes` failed tests first, then the pass and
/// CONCLUIR. The first mistake puts a wire on the burnt terminal, the others choose a wrong fuse.
void solve(Driver& driver, int mistakes) {
    const Ref<PainelDeEnergia> panel = openPanel();
    const auto tap = [&](std::string_view name, int index) {
        driver.execute(fmt::format("tap \"{} {}\"", name, index + 1));
    };
    // Loose wires end up on the terminal given, wires elsewhere are pulled first.
    const auto wire = [&](std::array<int, PainelDeEnergia::Fios> wanted) {
        if (panel->FioSelecionado() >= 0) tap("Fio", panel->FioSelecionado());
        for (int i = 0; i < PainelDeEnergia::Fios; ++i)
            if (panel->TerminalDoFio(i) >= 0 && panel->TerminalDoFio(i) != wanted[size_t(i)]) tap("Fio", i);
        for (int i = 0; i < PainelDeEnergia::Fios; ++i) {
            if (panel->TerminalDoFio(i) == wanted[size_t(i)]) continue;
            tap("Fio", i);
            tap("Terminal", wanted[size_t(i)]);
        }
    };
    const auto fuse = [&](int k) {
        if (panel->FusivelEscolhido() != k) tap("Fusivel", k);
    };
    std::array<int, PainelDeEnergia::Fios> right{};
    for (int i = 0; i < PainelDeEnergia::Fios; ++i) right[size_t(i)] = terminalFor(*panel, i);
    for (int made = 0; made < mistakes && !panel->Resolvido(); ++made) {
        const int before = panel->Erros();
        if (made == 0) {
            std::array<int, PainelDeEnergia::Fios> burnt = right;
            burnt[0] = terminalFor(*panel, -1);
            wire(burnt);
            if (panel->FusivelEscolhido() < 0) fuse(panel->FusivelCerto());
        } else {
            // Each of the other two fuses in turn.
            wire(right);
            fuse((panel->FusivelCerto() + 1 + made % 2) % PainelDeEnergia::Fusiveis);
        }
        driver.execute("tap \"Testar o painel\"");
        if (panel->Erros() != before + 1) throw StepFailed("a mistake on the power panel was not counted");
    }
    if (!panel->Resolvido()) {
        wire(right);
        fuse(panel->FusivelCerto());
        driver.execute("tap \"Testar o painel\"");
        if (!panel->Resolvido()) throw StepFailed("the power panel did not pass its test");
    }
    driver.execute("tap \"Concluir o painel\"");
}

/// The GPS's road to the pole, which it ends in the street beside it, or back to the company, led from the kerb or the
/// yard where the car stands and on into the yard.
std::vector<Vec3> routeToTheTarget() {
    const Ref<EletricistaManager> found = EletricistaManager::Instancia();
    if (!found || !found->Turno() || !found->Turno()->Carro) return {};
    using enum KelsaEletricista::EstadoDoEletricista;
    const auto state = found->Estado();
    if (state != GoingToPole && state != ReturningCar) return {};
    std::vector<Vec3> route = gpsRouteAhead();
    if (route.empty()) return {};
    leadFrom(route, found->Turno()->Carro->Posicao());
    if (state == ReturningCar && found->Turno()->Empresa)
        route.push_back(found->Turno()->Empresa->Posicao().withY(route.back().y));
    return route;
}

} // namespace

void addElectricianCommands(Driver& driver) {
    // Before the GPS's own, which stops at the road.
    auto& routes = cruiseSources().routes;
    routes.insert(routes.begin(), routeToTheTarget);
    driver.addCommand("electrician online|offline|accept|refuse|cancel|start|pole|car", [](const Step& step) {
        const Ref<EletricistaManager> job = manager();
        switch (step.choice(0, {"online", "offline", "accept", "refuse", "cancel", "start", "pole", "car"})) {
        case 0: return job->FicarOnline();
        case 1: return job->FicarOffline();
        case 2: return job->Aceitar();
        case 3: return job->Recusar();
        case 4: return job->Cancelar();
        case 5: return job->Iniciar();
        case 6: {
            const Ref<KelsaEletricista::PosteDeEnergia> pole = job->PosteAtual();
            if (!pole) throw StepFailed("the electrician has no pole to go to");
            const Vec3 foot = pole->PontoDaEscada();
            return standAt(foot, pole->transform()->position() - foot);
        }
        default: {
            const KelsaEletricista::TurnoDeEnergia* shift = job->Turno();
            if (!shift || !shift->Carro) throw StepFailed("the electrician has no car");
            const Vec3 side = shift->Carro->PontoDaEscada();
            return standAt(side, shift->Carro->Posicao() - side);
        }
        }
    });
    driver.addField("electrician", [] {
        const Ref<EletricistaManager> found = EletricistaManager::Instancia();
        return found ? Json(std::string(KelsaEletricista::EletricistaEstado::Nome(found->Estado()))) : Json();
    });
    driver.addCommand("panel solve|open [ERRORS]", [&driver](const Step& step) {
        if (step.choice(0, {"solve", "open"}) == 1) {
            const Ref<PainelDeEnergia> panel = PainelDeEnergia::Instancia();
            if (!panel) throw StepFailed("there is no power panel in this scene");
            panel->Abrir({}, nullptr, nullptr);
            return;
        }
        solve(driver, math::roundToInt(step.number(1, 0)));
    });
    driver.addField("panel", [] {
        const Ref<PainelDeEnergia> panel = PainelDeEnergia::Instancia();
        if (!panel) return Json();
        Json reading = Json::object();
        reading.set("open", panel->Aberto());
        reading.set("errors", panel->Erros());
        return reading;
    });
}

} // namespace drive
