/*
 * Takes the items from every inventory that sits beside a CharacterMotor, inactive ones included.
 * Comecar puts itself off until the game scene is active, then disarms at once and again on each
 * scene load.
 */
#include "game/character/SemArmas.h"

#include "framework/onfoot/CharacterMotor.h"
#include "framework/onfoot/items/Inventory.h"
#include "game/boot/CenaDeJogo.h"

namespace KelsaPersonagem {
namespace {

void Esvaziar(onfoot::Inventory& inventario) {
    // The loadout is emptied even on an inactive inventory; carried items are removed only from an
    // active one.
    const size_t doLoadout = std::exchange(inventario.loadout, {}).size();
    if (!inventario.isActiveAndEnabled()) return;
    const size_t carregados = inventario.items().size();
    try {
        if (carregados > 0) inventario.removeAllItems();
    } catch (const std::exception& falha) {
        Log::warning("[SemArmas] nao consegui tirar os itens de {}: {}", inventario.name(), falha.what());
    }
    if (doLoadout + carregados > 0)
        Log::info(
            "[SemArmas] {} desarmado: {} itens tirados do loadout, {} ja carregados removidos. O machado vem so pelo lenhador.",
            inventario.name(), doLoadout, carregados);
}

} // namespace

void SemArmas::NoBoot() {
    Scenes::loaded.remove(AoCarregarCena);
}

void SemArmas::Comecar() {
    if (!KelsaBoot::CenaDeJogo::Ativa()) return KelsaBoot::CenaDeJogo::AoEntrar(Comecar);
    // Removing first keeps a single subscription when Comecar runs again.
    Scenes::loaded.remove(AoCarregarCena);
    Scenes::loaded.add(AoCarregarCena);
    Desarmar();
}

void SemArmas::Desarmar() {
    for (const Ref<onfoot::Inventory>& inventario : Find::all<onfoot::Inventory>(Inactive::Include))
        if (inventario && inventario->get<onfoot::CharacterMotor>()) Esvaziar(*inventario);
}

} // namespace KelsaPersonagem
