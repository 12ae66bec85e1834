#pragma once

#include "engine/Prelude.h"

namespace KelsaDelivery {

/// Picks evenly, in one pass, among the running components that pass the test.
template <class T, class Teste> Ref<T> Sortear(const std::vector<Ref<T>>& pontos, Teste serve) {
    Ref<T> escolhido;
    int vistos = 0;
    for (const Ref<T>& ponto : pontos)
        if (ponto && ponto->isActiveAndEnabled() && serve(*ponto) && Random::rangeInt(0, ++vistos) == 0)
            escolhido = ponto;
    return escolhido;
}

template <class T> Ref<T> Sortear(const std::vector<Ref<T>>& pontos) {
    return Sortear(pontos, [](const T&) { return true; });
}

} // namespace KelsaDelivery
