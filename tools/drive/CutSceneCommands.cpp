#include "Commands.h"
#include "Driver.h"

#include "game/character/JogadorAtivo.h"
#include "game/missions/cena/CenaDaMissao.h"
#include "game/missions/cena/GestosDeConversa.h"
#include "game/missions/motoca/ConfigDaMissao.h"

namespace drive {

using KelsaMissaoMotoca::CenaDaMissao;
using KelsaMissaoMotoca::ConfigDaMissao;
using KelsaMissaoMotoca::Falante;
using KelsaMissaoMotoca::GestosDeConversa;

namespace {

/// Two lines before the player, for looking at the kit before any story scene stands.
Routine CenaDeTeste(Ref<CenaDaMissao> cena, Ref<SceneObject> jogador) {
    const Transform& t = *jogador->transform();
    const Vec3 cabeca = t.position() + Vec3::up() * 1.6f;
    const Vec3 lado = t.right() * 1.4f + t.forward() * 2.6f + Vec3::up() * 1.7f;
    cena->Faixas(1);
    cena->Plano(t.position() + lado * 1.4f, t.position() + lado, cabeca, cabeca, 42, 4, 36);
    const Ref<GestosDeConversa> gestos = GestosDeConversa::Em(jogador, nullptr, 1);
    const Falante motoca("VOZOZU ROVO", ConfigDaMissao::CorDoMotoca, 0.8f, nullptr);
    const Falante voce("VOCÊ", ConfigDaMissao::CorDoJogador, 1.1f, gestos);
    auto primeira = cena->Falar(motoca, "Aí sim, chegou! Encosta aí que a história é comprida.", 0);
    co_await primeira;
    auto segunda = cena->Falar(voce, "Manda aí, Vozozu. Tô ouvindo.", 0);
    co_await segunda;
    if (gestos) gestos->Parar();
    auto fim = cena->Terminar(0.35f, 0.5f);
    co_await fim;
}

} // namespace

void addCutSceneCommands(Driver& driver) {
    // A mission cut-scene is on the screen.
    driver.addField("cutscene", [] { return Json(CenaDaMissao::Rodando()); });
    // A line is being typed out, so that a script taps while it is, whatever its length in the language.
    driver.addField("cutscene_typing", [] {
        const Ref<CenaDaMissao> cena = CenaDaMissao::Atual();
        if (!cena) return Json();
        return Json(cena->Mostrados() < cena->TotalDaFala());
    });
    driver.addCommand("cutscene test", [](const Step&) {
        const Ref<SceneObject> jogador = KelsaPersonagem::JogadorAtivo::Objeto();
        if (!jogador) throw StepFailed("no player to film");
        if (CenaDaMissao::Rodando()) throw StepFailed("a cut-scene already runs");
        const Ref<CenaDaMissao> cena = CenaDaMissao::Comecar("teste");
        cena->startRoutine(CenaDeTeste(cena, jogador));
    });
}

} // namespace drive
