#include "game/crime/RegistroDoBloqueador.h"

#include "engine/platform/Settings.h"

namespace KelsaBloqueador {
namespace {

constexpr std::string_view k_Quantos = "KelsaBloqueador.v1.quantos";

/// The last count out of range that was warned of.
Static<int> s_Avisado{0};

void Guardar(int n) {
    Settings::setInt(k_Quantos, n);
}

} // namespace

int RegistroDoBloqueador::Quantos() {
    const int lida = Settings::getInt(k_Quantos);
    // The game never stores a count out of range: anything else is damage, counted as none (held to the most, it
    // would hand him jammers he never bought), warned of once, as the device asks often.
    const int quantos = lida >= 0 && lida <= Maximo ? lida : 0;
    if (quantos != lida && std::exchange(*s_Avisado, lida) != lida)
        Log::warning("[Bloqueador] {} guardava {}, fora de 0 a {}: fica {}.", k_Quantos, lida, Maximo, quantos);
    return quantos;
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
