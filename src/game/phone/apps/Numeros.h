#pragma once

#include "engine/core/Text.h"
#include "engine/math/Scalar.h"
#include "game/boot/language/Idioma.h"

namespace KelsaCelular::Numeros {

/// With no thousands separator, and a decimal comma unless the game speaks English.
inline std::string ComVirgula(float valor, int casas) {
    return KelsaIdioma::Idioma::Decimal(engine::text::fixed(valor, casas));
}

inline std::string Km(float quilometros) {
    return ComVirgula(quilometros, 1) + " km";
}

inline int Centesimos(float fracao) {
    return engine::math::roundToInt(fracao * 100);
}

inline std::string Porcento(float fracao) {
    return std::to_string(Centesimos(fracao)) + "%";
}

inline std::string Minutos(int minutos) {
    return std::to_string(minutos) + " min";
}

} // namespace KelsaCelular::Numeros
