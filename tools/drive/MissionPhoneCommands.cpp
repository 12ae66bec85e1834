#include "Commands.h"
#include "Driver.h"

#include "game/missions/MissaoDoCelular.h"
#include "game/missions/motoca/MissaoDoMotoca.h"
#include "game/missions/motoca/ObjetivoNaTela.h"
#include "game/missions/motoca/RegistroDaMissao.h"

namespace drive {
namespace {

using KelsaMissaoMotoca::MissaoDoMotoca;
using KelsaMissaoMotoca::ObjetivoNaTela;
using KelsaMissaoMotoca::RegistroDaMissao;

/// What the objective bar shows, empty while it is hidden or fading out.
std::string objective() {
    const Ref<MissaoDoMotoca> diretor = MissaoDoMotoca::Instancia();
    const Ref<ObjetivoNaTela> barra = diretor ? diretor->m_Objetivo : nullptr;
    return barra && barra->Visivel() ? barra->Atual().value_or("") : "";
}

/// How far below the top of the screen the objective bar stands, as it makes way for the HUD; null without one.
Json objectiveDrop() {
    const Ref<MissaoDoMotoca> diretor = MissaoDoMotoca::Instancia();
    const Ref<ObjetivoNaTela> barra = diretor ? diretor->m_Objetivo : nullptr;
    return barra ? Json(barra->Descida()) : Json();
}

} // namespace

void addMissionPhoneCommands(Driver& driver) {
    // The completion count stays, as the game's own forgetting keeps it.
    driver.addSubcommand("mission forget", [](const Step&) {
        RegistroDaMissao::Esquecer();
        KelsaMissoes::MissoesDoJogo::Avisar();
    });
    driver.addField("objective", objective);
    driver.addField("objective_drop", objectiveDrop);
    driver.addField("missioncount", [] { return RegistroDaMissao::VezesConcluida(); });
}

} // namespace drive
