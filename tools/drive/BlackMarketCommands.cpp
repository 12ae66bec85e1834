/*
 * Sets up the player's illegal goods and dirty money for a scripted run, and opens the black
 * market through its seller. Counts are moved one item at a time by the registries, while the
 * dirty balance is written outright and saved. Opening the market moves the player, lets the game
 * run, and then calls the action the seller offers. Bad words end in BadUsage, and a game state
 * that does not allow the step ends in StepFailed.
 */
#include "Commands.h"
#include "Driver.h"

#include "engine/core/Json.h"
#include "engine/core/Text.h"
#include "engine/platform/Settings.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/character/JogadorAtivo.h"
#include "game/crime/DinheiroSujo.h"
#include "game/crime/MissaoDaXJ6.h"
#include "game/crime/RegistroDaXJ6.h"
#include "game/crime/RegistroDoBloqueador.h"
#include "game/crime/RegistroDoDrone.h"
#include "game/vehicles/GaragemDoJogador.h"

namespace drive {
namespace {

using KelsaBloqueador::RegistroDoBloqueador;
using KelsaDrone::RegistroDoDrone;
using KelsaXJ6::DinheiroSujo;
using KelsaXJ6::MissaoDaXJ6;
using KelsaXJ6::RegistroDaXJ6;

// Reads a count within 0 and most, both allowed. With a most of 3, "3" passes, while "4", "-1" and
// "two" are refused before any item is given or taken.
int wholeNumber(const Step& step, int index, int most, const char* what) {
    const std::optional<int> n = text::parseInt(step.text(index));
    if (!n || *n < 0 || *n > most) throw BadUsage(fmt::format("{} is a whole number from 0 to {}", what, most));
    return *n;
}

/// Brings a count to the wanted one through the registry's own grant and use, so that its listeners hear it.
void setCount(int wanted, int (*count)(), bool (*grant)(), bool (*spend)(), const char* what) {
    // The count is read again on every turn, and only one of the two loops has work to do: from 5
    // to 2 the first is passed over and the second spends three. A refusal throws, since the loop
    // would otherwise never end; what was moved until then stays moved.
    while (count() < wanted)
        if (!grant()) throw StepFailed(fmt::format("no more {} can be given", what));
    while (count() > wanted)
        if (!spend()) throw StepFailed(fmt::format("no {} can be taken away", what));
}

void give(const Step& step) {
    const std::string& what = step.text(0);
    if (what == "drone") {
        // Having a drone already counts as success, so the step can be repeated.
        if (!RegistroDoDrone::Tem() && !RegistroDoDrone::Ganhar()) throw StepFailed("no drone can be given yet");
        return;
    }
    if (what == "picks")
        return setCount(wholeNumber(step, 1, RegistroDaXJ6::MaximoDeMichas, "picks"), RegistroDaXJ6::Michas,
                        RegistroDaXJ6::GanharMicha, RegistroDaXJ6::ConsumirMicha, "picks");
    if (what == "bombs")
        return setCount(wholeNumber(step, 1, RegistroDaXJ6::MaximoDeBombas, "bombs"), RegistroDaXJ6::Bombas,
                        RegistroDaXJ6::GanharBomba, RegistroDaXJ6::ConsumirBomba, "bombs");
    if (what == "jammers")
        return setCount(wholeNumber(step, 1, RegistroDoBloqueador::Maximo, "jammers"), RegistroDoBloqueador::Quantos,
                        RegistroDoBloqueador::Ganhar, RegistroDoBloqueador::Gastar, "jammers");
    throw BadUsage("give picks|bombs|jammers N, or give drone");
}

/// Stands him on foot a metre and a half before the seller and takes the seller's own action, or, for a real window's
/// play that presses E itself, only waits for the action to be offered.
void market(Driver& driver, bool take) {
    const Ref<MissaoDaXJ6> missao = MissaoDaXJ6::Instancia();
    if (!missao || !missao->Vendedor()) throw StepFailed("there is no black-market seller in this scene");
    const Ref<SceneObject> jogador = KelsaPersonagem::JogadorAtivo::Objeto();
    if (!jogador) throw StepFailed("there is no player");
    // These checks all come before the player is moved, so a refused step leaves him where he
    // stood.
    if (!KelsaVeiculos::GaragemDoJogador::JogadorAPe()) throw StepFailed("he is not on foot");
    const Ref<Transform> vendedor = missao->Vendedor()->transform();
    // Flattened and made unit length, so that a leaning seller neither raises the spot nor
    // shortens the distance to it.
    const Vec3 frente = vendedor->forward().flat().normalized();
    const Vec3 lugar = vendedor->position() + frente * 1.5f;
    jogador->get<onfoot::CharacterMotor>()->place(lugar, Quat::look(-frente));
    driver.run(0.5);
    // The offer is read only after the half second of play above, as it depends on where the
    // player now stands. The label is compared too, because the seller may be offering some other
    // action, which must not be called.
    if (missao->m_Rotulo != "MERCADO NEGRO" || !missao->m_Contexto)
        throw StepFailed(fmt::format("the seller offers \"{}\", not MERCADO NEGRO", missao->m_Rotulo));
    if (!take) return;
    // A copy is called, so the function stays alive even if the action replaces or clears
    // m_Contexto while it runs.
    const std::function<void()> acao = missao->m_Contexto;
    acao();
    driver.run(0.3);
    if (!missao->MercadoAberto()) throw StepFailed("the black market did not open");
}

} // namespace

void addBlackMarketCommands(Driver& driver) {
    driver.addCommand("dirty CENTAVOS", [](const Step& step) {
        DinheiroSujo::Definir(wholeNumber(step, 0, INT32_MAX, "the dirty balance"));
        Settings::save();
    });
    driver.addCommand("give picks|bombs|jammers|drone [N]", give);
    driver.addCommand("market [near]", [&driver](const Step& step) {
        // With "near" the player is placed and the offer checked, but nothing is called; without a
        // word the market is opened as well.
        const bool near = step.count() > 0 && step.choice(0, {"near"}) == 0;
        market(driver, !near);
    });
    driver.addField("bombs", [] { return Json(RegistroDaXJ6::Bombas()); });
    driver.addField("jammers", [] { return Json(RegistroDoBloqueador::Quantos()); });
    driver.addField("market", [] {
        const Ref<MissaoDaXJ6> missao = MissaoDaXJ6::Instancia();
        return Json(missao && missao->MercadoAberto());
    });
}

} // namespace drive
