/*
 * Keeps one manager object alive across scenes, which sees to it that the city has a key mission
 * and launches flights asked for on the phone. Instalar sets the startup order: stale instances
 * are cleared first, and NoBoot creates the manager once a game scene is active.
 */
#include "game/boot/CenaDeJogo.h"
#include "game/character/JogadorAtivo.h"
#include "game/crime/ControleDoDrone.h"
#include "game/crime/MissaoDoDrone.h"
#include "game/phone/Celular.h"

namespace KelsaDrone {

using KelsaBoot::CenaDeJogo;

void GerenteDoDrone::Instalar() {
    Startup::add(StartupStage::Earliest, MissaoDoDrone::NoBoot);
    Startup::add(StartupStage::Earliest, [] { s_Instancia = nullptr; });
    Startup::add(StartupStage::AfterFirstScene, DesbloqueioDaAfricana::ManterJaDele);
    Startup::add(StartupStage::AfterFirstScene, NoBoot);
}

void GerenteDoDrone::NoBoot() {
    // Outside a game scene it books itself for the next entry and does nothing else.
    if (!CenaDeJogo::Ativa()) return CenaDeJogo::AoEntrar(NoBoot);
    // Every entry, also when the manager lives on from the last one.
    AoEntrarNaCidade();
    if (*s_Instancia) return;
    const Ref<SceneObject> objeto = SceneObject::create("Gerente do drone");
    objeto->keepAcrossScenes();
    s_Instancia = objeto->add<GerenteDoDrone>();
}

void GerenteDoDrone::AoEntrarNaCidade() {
    DesbloqueioDaAfricana::TerminarInterrompida();
}

void GerenteDoDrone::onDestroy() {
    if (*s_Instancia == Ref<GerenteDoDrone>(this)) s_Instancia = nullptr;
}

void GerenteDoDrone::onUpdate() {
    // Checks once a second on the unscaled clock, so a slowed or stopped game time does not hold
    // it up.
    const float agora = Time::unscaledNow();
    if (agora < m_Proxima) return;
    m_Proxima = agora + 1;
    if (!CenaDeJogo::Ativa() || CenaDeJogo::AntesDaCidade() || !KelsaPersonagem::JogadorAtivo::Objeto() ||
        MissaoDoDrone::Instancia())
        return;
    // Reached only while no mission exists, so a pending reward is tried once per mission created.
    MissaoDoDrone::Garantir();
    DesbloqueioDaAfricana::EntregarPendente();
}

void GerenteDoDrone::VoarDepoisDoCelular() {
    if (!*s_Instancia) NoBoot();
    if (!*s_Instancia) {
        // Without a manager there is nothing to run the routine, so the flight starts at once.
        ControleDoDrone::Iniciar();
        return;
    }
    (*s_Instancia)->startRoutine((*s_Instancia)->Voar());
}

Routine GerenteDoDrone::Voar() {
    // Waits until the phone is off or gone, but at most 2 seconds, then one more frame before the
    // flight begins.
    const float prazo = Time::unscaledNow() + 2;
    while (Time::unscaledNow() <= prazo) {
        const Ref<KelsaCelular::Celular> celular = KelsaCelular::Celular::Instancia();
        if (!celular || !celular->Ligado()) break;
        co_await nextFrame();
    }
    co_await nextFrame();
    ControleDoDrone::Iniciar();
}

} // namespace KelsaDrone
