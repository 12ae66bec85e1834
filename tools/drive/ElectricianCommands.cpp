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

/// Plays the open panel as a player would, by tapping its buttons.
class PanelHands {
public:
    PanelHands(Driver& driver, Ref<PainelDeEnergia> panel) : m_Driver(driver), m_Panel(std::move(panel)) {
        for (int i = 0; i < PainelDeEnergia::Fios; ++i) m_Right[size_t(i)] = terminalFor(*m_Panel, i);
    }

    const PainelDeEnergia& panel() const { return *m_Panel; }
    const std::array<int, PainelDeEnergia::Fios>& right() const { return m_Right; }

    /// Loose wires end up on the terminal given, wires elsewhere are pulled first.
    void wire(std::array<int, PainelDeEnergia::Fios> wanted) {
        if (m_Panel->FioSelecionado() >= 0) tap("Fio", m_Panel->FioSelecionado());
        for (int i = 0; i < PainelDeEnergia::Fios; ++i)
            if (m_Panel->TerminalDoFio(i) >= 0 && m_Panel->TerminalDoFio(i) != wanted[size_t(i)]) tap("Fio", i);
        for (int i = 0; i < PainelDeEnergia::Fios; ++i) {
            if (m_Panel->TerminalDoFio(i) == wanted[size_t(i)]) continue;
            tap("Fio", i);
            tap("Terminal", wanted[size_t(i)]);
        }
    }

    void fuse(int k) {
        if (m_Panel->FusivelEscolhido() != k) tap("Fusivel", k);
    }

    /// A screen fuse by its rating against the right one's: -1 weaker, +1 stronger; -1 when the set has none.
    int fuseBeside(int side) const {
        const int right = m_Panel->Amperes(m_Panel->FusivelCerto());
        for (int k = 0; k < PainelDeEnergia::Fusiveis; ++k)
            if ((m_Panel->Amperes(k) - right) * side > 0) return k;
        return -1;
    }

    /// Tests, failing unless that adds one error.
    void failTest() {
        const int before = m_Panel->Erros();
        m_Driver.execute("tap \"Testar o painel\"");
        if (m_Panel->Erros() != before + 1) throw StepFailed("a mistake on the power panel was not counted");
    }

    void tap(std::string_view name, int index) { m_Driver.execute(fmt::format("tap \"{} {}\"", name, index + 1)); }

private:
    Driver& m_Driver;
    Ref<PainelDeEnergia> m_Panel;
    std::array<int, PainelDeEnergia::Fios> m_Right{};
};

/// `mistakes` failed tests first, then the pass and CONCLUIR. The first mistake puts a wire on the burnt terminal, the
/// others choose a wrong fuse.
void solve(Driver& driver, int mistakes) {
    PanelHands hands(driver, openPanel());
    const PainelDeEnergia& panel = hands.panel();
    for (int made = 0; made < mistakes && !panel.Resolvido(); ++made) {
        if (made == 0) {
            std::array<int, PainelDeEnergia::Fios> burnt = hands.right();
            burnt[0] = terminalFor(panel, -1);
            hands.wire(burnt);
            if (panel.FusivelEscolhido() < 0) hands.fuse(panel.FusivelCerto());
        } else {
            // Each of the other two fuses in turn.
            hands.wire(hands.right());
            hands.fuse((panel.FusivelCerto() + 1 + made % 2) % PainelDeEnergia::Fusiveis);
        }
        hands.failTest();
    }
    if (!panel.Resolvido()) {
        hands.wire(hands.right());
        hands.fuse(panel.FusivelCerto());
        driver.execute("tap \"Testar o painel\"");
        if (!panel.Resolvido()) throw StepFailed("the power panel did not pass its test");
    }
    driver.execute("tap \"Concluir o painel\"");
}

/// One of the four counted mistakes, made by taps and left in the status line: a wire on the burnt terminal, two
/// wires swapped, a fuse weaker than the load, or a stronger one than the right one.
void fault(Driver& driver, int which) {
    PanelHands hands(driver, openPanel());
    const PainelDeEnergia& panel = hands.panel();
    if (panel.Resolvido()) throw StepFailed("the power panel is already solved");
    std::array<int, PainelDeEnergia::Fios> wanted = hands.right();
    int fuse = panel.FusivelCerto();
    if (which == 0) {
        wanted[0] = terminalFor(panel, -1);
    } else if (which == 1) {
        std::swap(wanted[0], wanted[1]);
    } else {
        fuse = hands.fuseBeside(which == 2 ? -1 : 1);
        if (fuse < 0)
            throw StepFailed(fmt::format("this puzzle has no fuse {} than its {} A", which == 2 ? "weaker" : "stronger",
                                         panel.CargaAmperes()));
    }
    hands.wire(wanted);
    hands.fuse(fuse);
    hands.failTest();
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
    driver.addCommand("panel solve|open|fault [ERRORS|burnt|swapped|weak|strong]", [&driver](const Step& step) {
        switch (step.choice(0, {"solve", "open", "fault"})) {
        case 0: return solve(driver, math::roundToInt(step.number(1, 0)));
        case 1: {
            const Ref<PainelDeEnergia> panel = PainelDeEnergia::Instancia();
            if (!panel) throw StepFailed("there is no power panel in this scene");
            // Drawn until the right fuse is the middle one of its set, so that a weaker and a stronger one are both
            // there to be chosen wrongly.
            for (int draw = 0; draw < 64; ++draw) {
                panel->Abrir({}, nullptr, nullptr);
                const PanelHands hands(driver, panel);
                if (hands.fuseBeside(-1) >= 0 && hands.fuseBeside(1) >= 0) break;
            }
            return;
        }
        default: return fault(driver, step.choice(1, {"burnt", "swapped", "weak", "strong"}));
        }
    });
    driver.addField("panel", [] {
        const Ref<PainelDeEnergia> panel = PainelDeEnergia::Instancia();
        if (!panel) return Json();
        Json reading = Json::object();
        reading.set("open", panel->Aberto());
        reading.set("errors", panel->Erros());
        // Counted from 1, as the terminals' buttons are named.
        const int burnt = terminalFor(*panel, -1);
        reading.set("burnt", burnt >= 0 ? Json(burnt + 1) : Json());
        reading.set("load", panel->CargaAmperes());
        int wired = 0;
        for (int i = 0; i < PainelDeEnergia::Fios; ++i) wired += panel->TerminalDoFio(i) >= 0;
        reading.set("wired", wired);
        const int fuse = panel->FusivelEscolhido();
        reading.set("fuse", fuse >= 0 ? Json(panel->Amperes(fuse)) : Json());
        return reading;
    });
}

} // namespace drive
