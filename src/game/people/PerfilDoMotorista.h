#pragma once

#include "engine/Prelude.h"

namespace KelsaUber {

/// The ride-hailing driver's record.
class PerfilDoMotorista {
public:
    static inline Static<Event<>> AoMudar;

    static bool TemNota();
    static float Media();
    static std::string TextoDaNota();
    /// What the rating multiplies the fare by.
    static float FatorDaNota();
    /// Five-star rides in a row.
    static int Sequencia();
    static float BonusDaProxima();
    static int64_t HojeCentavos();
    static int HojeCorridas();
    static int Canceladas();
    static float TaxaDeAceitacao();
};

} // namespace KelsaUber
