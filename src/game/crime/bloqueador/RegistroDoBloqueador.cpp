#include "game/crime/RegistroDoBloqueador.h"

#include "engine/platform/Settings.h"

namespace KelsaBloqueador {
namespace {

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
    if (antes >= Maximo) return false;
    return Pagar(
        preco, "Bloqueador de sinal - VozozuRovo", [&] { Guardar(antes + 1); }, [&] { Guardar(antes); });
}

bool RegistroDoBloqueador::Ganhar() {
    const int antes = Quantos();
    if (antes >= Maximo) return false;
    Gravar([&] { Guardar(antes + 1); });
    return true;
}

bool RegistroDoBloqueador::Gastar() {
    const int antes = Quantos();
    if (antes < 1) return false;
    Gravar([&] { Guardar(antes - 1); });
    return true;
}

} // namespace KelsaBloqueador
