#include "game/crime/RegistroDoBloqueador.h"

#include "engine/platform/Settings.h"
#include "game/economy/Carteira.h"

namespace KelsaBloqueador {
namespace {

using KelsaEconomia::Carteira;
using KelsaEconomia::TipoDeLancamento;

constexpr std::string_view k_Quantos = "KelsaBloqueador.v1.quantos";

void Guardar(int n) {
    Settings::setInt(k_Quantos, n);
}

} // namespace

int RegistroDoBloqueador::Quantos() {
    return std::clamp(Settings::getInt(k_Quantos), 0, Maximo);
}

bool RegistroDoBloqueador::Comprar(int preco) {
    const int antes = Quantos();
    if (preco <= 0 || antes >= Maximo) return false;
    // The count goes first, so that the wallet's save takes it with the payment.
    Guardar(antes + 1);
    if (!Carteira::Debitar(preco, "Bloqueador de sinal - VozozuRovo", TipoDeLancamento::Compra)) {
        Guardar(antes);
        return false;
    }
    Mudou.raise();
    return true;
}

bool RegistroDoBloqueador::Ganhar() {
    const int antes = Quantos();
    if (antes >= Maximo) return false;
    Guardar(antes + 1);
    Settings::save();
    Mudou.raise();
    return true;
}

bool RegistroDoBloqueador::Gastar() {
    const int antes = Quantos();
    if (antes < 1) return false;
    Guardar(antes - 1);
    Settings::save();
    Mudou.raise();
    return true;
}

} // namespace KelsaBloqueador
