#pragma once

#include "engine/Prelude.h"

#include <functional>
#include <string_view>

namespace KelsaXJ6 {

/// Pays `preco` of clean money for what `guardar` stores first, so that the wallet's save takes the item with the
/// payment: a game killed at any moment comes back with the money or the item, never neither and never both. A refused
/// debit, or a price below 1, takes it back with `desfazer`.
bool PagarComOItemGuardado(int preco, std::string_view rotulo, const std::function<void()>& guardar,
                           const std::function<void()>& desfazer);
/// Stores what `guardar` sets and saves at once.
void GuardarJa(const std::function<void()>& guardar);

/// What the registries of the black market's items share, each in the settings store: a change event of their own,
/// raised by a purchase or a grant that moves the item exactly once.
template <class Registro> class ItemDaMochila {
public:
    /// Every purchase, grant, use or loss.
    static inline Static<Event<>> Mudou;

protected:
    static bool Pagar(int preco, std::string_view rotulo, const std::function<void()>& guardar,
                      const std::function<void()>& desfazer) {
        if (!PagarComOItemGuardado(preco, rotulo, guardar, desfazer)) return false;
        Mudou.raise();
        return true;
    }
    static void Gravar(const std::function<void()>& guardar) {
        GuardarJa(guardar);
        Mudou.raise();
    }
};

} // namespace KelsaXJ6
