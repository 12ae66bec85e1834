#include "Commands.h"
#include "Driver.h"

#include "game/jobs/car_wash/GerenteDoLavaRapido.h"
#include "game/missions/cena/CenaDaMissao.h"
#include "game/missions/motoca/MissaoDoMotoca.h"
#include "game/missions/motoca/MotoDoMotoca.h"
#include "game/vehicles/jet/CarretinhaDoJet.h"

#include <array>
#include <utility>

namespace drive {

using KelsaMissaoMotoca::MissaoDoMotoca;

namespace {

using Rotina = Routine (MissaoDoMotoca::*)();

constexpr std::array<std::pair<std::string_view, Rotina>, 8> k_Cenas{{
    {"conversa", &MissaoDoMotoca::CenaDaConversa},
    {"abandonada", &MissaoDoMotoca::CenaDaMotoAbandonada},
    {"carregar", &MissaoDoMotoca::CenaCarregar},
    {"descarregar", &MissaoDoMotoca::CenaDescarregar},
    {"maquina", &MissaoDoMotoca::CenaDaMaquina},
    {"conserto", &MissaoDoMotoca::CenaDoConsertoFinal},
    {"lavagem", &MissaoDoMotoca::CenaDaLavagemFinal},
    {"entrega", &MissaoDoMotoca::CenaDaEntrega},
}};

/// Plays one scene of the story mission now, as its stage would start it, and fails with the reason when it plays
/// nothing. The loading scene first waits for the bike to lie still where it came out, as no player reaches it
/// sooner, then stands it behind the mission's trailer, where a player would have pushed it; the wash first parks it
/// in the car wash's bay and starts the mission's own wash there, as its offer does.
void Tocar(Driver& driver, const Step& step) {
    const std::string nome = step.text(1);
    const auto achada = std::ranges::find(k_Cenas, std::string_view(nome), &std::pair<std::string_view, Rotina>::first);
    if (achada == k_Cenas.end())
        throw BadUsage("there is no mission scene " + nome +
                       " (one of conversa, abandonada, carregar, descarregar, maquina, conserto, lavagem, entrega)");
    const Ref<MissaoDoMotoca> diretor = MissaoDoMotoca::Instancia();
    if (!diretor || !diretor->Pronto()) throw StepFailed("the story mission is not ready");
    if (diretor->NaCena()) throw StepFailed("a scene of the story mission is running");
    if (KelsaMissaoMotoca::CenaDaMissao::Rodando()) throw StepFailed("a mission cut-scene is running");
    if (nome == "carregar") {
        const Ref<KelsaJet::CarretinhaDoJet> c = diretor->Carretinha();
        const Ref<KelsaMissaoMotoca::MotoDoMotoca> moto = diretor->Moto();
        if (!c || !c->Raiz() || !moto) throw StepFailed("the mission's trailer or bike is missing");
        if (!driver.runUntil([&moto] { return !moto || !moto->Tombando(); }, 6))
            throw StepFailed("the mission's bike never lay still where it came out");
        if (!moto) throw StepFailed("the mission's bike went away");
        const Ref<Transform> raiz = c->Raiz();
        const Vec3 atras = raiz->position() - raiz->forward() * 5.5f;
        bool achou = false;
        const float chao = MissaoDoMotoca::ChaoPerto(atras, achou);
        moto->PorEmPe(achou ? atras.withY(chao) : atras, raiz->rotation().eulerAngles().y, false);
        if (!driver.runUntil([&c] { return !c || c->Parada(); }, 10)) throw StepFailed("the trailer never stood still");
        if (const std::optional<std::string> motivo = diretor->PorQueNaoCarrega())
            throw StepFailed("the loading would play nothing: " + *motivo);
    }
    if (nome == "lavagem") {
        const Ref<KelsaLavaRapido::GerenteDoLavaRapido> lava = KelsaLavaRapido::GerenteDoLavaRapido::Instancia();
        if (!lava || !diretor->Moto()) throw StepFailed("the car wash or the mission's bike is missing");
        if (!lava->Especial()) {
            bool achou = false;
            const float chao = MissaoDoMotoca::ChaoPerto(lava->Centro(), achou);
            diretor->Moto()->PorEmPe(achou ? lava->Centro().withY(chao) : lava->Centro(), 0, false);
            driver.run(1);
            diretor->ComecarALavagem();
        }
        if (lava->Especial() != diretor->Moto()->object()) throw StepFailed("the car wash did not take the bike");
    }
    diretor->Rodar(((*diretor).*(achada->second))(), nome != "descarregar");
    if (!diretor->NaCena()) throw StepFailed("the scene " + nome + " did not start");
    // The director first settles him, and a scene whose stage is not set ends before its cut-scene shows.
    const auto mostrou = [&diretor] {
        return KelsaMissaoMotoca::CenaDaMissao::Rodando() || !diretor || !diretor->NaCena();
    };
    if (!driver.runUntil(mostrou, 15)) throw StepFailed("the scene " + nome + " did not show in 15 s");
    if (!KelsaMissaoMotoca::CenaDaMissao::Rodando()) {
        std::string motivo;
        if (nome == "carregar" && diretor)
            if (const std::optional<std::string> porque = diretor->PorQueNaoCarrega()) motivo = ": " + *porque;
        throw StepFailed("the scene " + nome + " ended without playing" + motivo);
    }
}

} // namespace

void addMissionSceneCommands(Driver& driver) {
    driver.addSubcommand("mission scene conversa|abandonada|carregar|descarregar|maquina|conserto|lavagem|entrega",
                         [&driver](const Step& step) { Tocar(driver, step); });
}

} // namespace drive
