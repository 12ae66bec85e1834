/*
 * Adds a step that puts the player at a cash machine and two fields that report on the robbery.
 * The step and the `atm` field find their machine through the same lookup, so with no id both mean
 * the one nearest the player.
 */
#include "Commands.h"
#include "Driver.h"

#include "engine/core/Json.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/character/JogadorAtivo.h"
#include "game/crime/CaixaEletronico.h"
#include "game/crime/DinheiroSujo.h"
#include "game/vehicles/GaragemDoJogador.h"

namespace drive {
namespace {

using KelsaXJ6::CaixaEletronico;

// An empty id needs a player to measure from and gives null without one; a given id must match
// exactly and needs no player.
CaixaEletronico* machine(const std::string& id) {
    const Ref<SceneObject> jogador = KelsaPersonagem::JogadorAtivo::Objeto();
    if (id.empty()) return jogador ? CaixaEletronico::MaisPerto(jogador->transform()->position()) : nullptr;
    for (CaixaEletronico* caixa : CaixaEletronico::Todos())
        if (caixa->m_Id == id) return caixa;
    return nullptr;
}

/// Stands him on foot a metre before the machine's front, where the bomb goes, facing it.
void standBefore(Driver& driver, const Step& step) {
    const std::string id = step.count() > 0 ? step.text(0) : std::string();
    CaixaEletronico* caixa = machine(id);
    if (!caixa) throw StepFailed(id.empty() ? "there is no cash machine in this scene" : "no cash machine " + id);
    const Ref<SceneObject> jogador = KelsaPersonagem::JogadorAtivo::Objeto();
    if (!jogador) throw StepFailed("there is no player");
    if (!KelsaVeiculos::GaragemDoJogador::JogadorAPe()) throw StepFailed("he is not on foot");
    const Ref<Transform> corpo = caixa->transform();
    const Vec3 frente = corpo->forward().flat().normalized();
    // The front is flattened and normalized first, so the step away from the target is one metre
    // along the ground even if the machine leans.
    Vec3 lugar = caixa->AlvoDePlantio() + frente;
    lugar.y = corpo->position().y;
    jogador->get<onfoot::CharacterMotor>()->place(lugar, Quat::look(-frente));
    driver.run(0.3);
}

} // namespace

void addCashMachineCommands(Driver& driver) {
    driver.addCommand("atm [ID]", [&driver](const Step& step) { standBefore(driver, step); });
    driver.addField("atm", [] {
        // Null covers both no player and no machine found, where the command would fail instead.
        const CaixaEletronico* caixa = machine({});
        return caixa ? Json(std::string(CaixaEletronico::NomeDaFase(caixa->Estado))) : Json();
    });
    driver.addField("robbery", [] { return Json(KelsaXJ6::DinheiroSujo::Pendente()); });
}

} // namespace drive
