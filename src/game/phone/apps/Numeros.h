#pragma once

#include "engine/core/Text.h"
#include "engine/math/Scalar.h"

namespace KelsaCelular::Numeros {

/// With a decimal comma and no thousands separator.
inline std::string ComVirgula(float valor, int casas) {
    return engine::text::replace(engine::text::fixed(valor, casas), ".", ",");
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
