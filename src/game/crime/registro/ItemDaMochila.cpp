/*
 * Stores an item before charging for it, so a save made by the wallet holds both, and calls
 * desfazer if the payment fails; GuardarJa stores without payment and saves at once.
 */
#include "game/crime/ItemDaMochila.h"

#include "engine/platform/Settings.h"
#include "game/economy/Carteira.h"

namespace KelsaXJ6 {

bool PagarComOItemGuardado(int preco, std::string_view rotulo, const std::function<void()>& guardar,
                           const std::function<void()>& desfazer) {
    if (preco < 1) return false;
    guardar();
    if (KelsaEconomia::Carteira::Debitar(preco, std::string(rotulo), KelsaEconomia::TipoDeLancamento::Compra))
        return true;
    desfazer();
    return false;
}

void GuardarJa(const std::function<void()>& guardar) {
    guardar();
    Settings::save();
}

} // namespace KelsaXJ6
