#pragma once

#include "engine/Prelude.h"

namespace KelsaBoot {

/// The flags that switch whole features on or off for this build. Only the driver and the tests write them.
class ProximaAtualizacao {
public:
    static inline Static<bool> Blitz{false};         ///< Road blocks.
    static inline Static<bool> MotosDaPolicia{true}; ///< Police motorcycles.
    static inline Static<bool> Financiamento{false}; ///< The bank and vehicle financing.
    static inline Static<bool> UberMoto{true};       ///< Ride-hailing on the bike.
    static inline Static<bool> GuardaRoupa{true};    ///< The wardrobe.
    static inline Static<bool> JetSki{false};        ///< The jet ski on the trailer.
    static inline Static<bool> CarretinhaJet{true};  ///< The trailer.
    static inline Static<bool> MissaoMotoca{true};   ///< The story mission.
    static inline Static<bool> LavaRapido{true};     ///< The car wash.
};

} // namespace KelsaBoot
