#pragma once

#include "engine/Prelude.h"
#include "game/police/Captura.h"
#include "game/police/blitz/policial/PolicialDaBlitz.h"

// Small helpers the impound scene's state machines share.
namespace KelsaGuincho::cena {

inline constexpr float k_Nan = std::numeric_limits<float>::quiet_NaN();

/// The static ground under the point, or the point itself.
inline Vec3 NoChao(Vec3 ponto) {
    return ZavivuvAzuv::Captura::ChaoEstatico(ponto).value_or(ponto);
}

/// Horizontal distance.
inline float Plano(Vec3 a, Vec3 b) {
    return (a - b).flat().length();
}

/// The officer's role as the log lines name it.
inline std::string_view Papel(const Ref<KelsaBlitz::PolicialDaBlitz>& policial) {
    using P = KelsaBlitz::PolicialDaBlitz::Papel;
    if (!policial) return "nenhum";
    switch (policial->Funcao()) {
    case P::Abordagem: return "Abordagem";
    case P::Radio: return "Radio";
    case P::Vigia: return "Vigia";
    }
    return "nenhum";
}

} // namespace KelsaGuincho::cena
