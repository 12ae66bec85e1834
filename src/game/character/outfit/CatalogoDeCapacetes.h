#pragma once

#include "engine/Prelude.h"

#include "game/character/outfit/AdesivosDoCapacete.h"
#include "game/character/outfit/AjusteNaCabeca.h"
#include "game/character/outfit/Capacete.h"
#include "game/character/outfit/GestoDoCapacete.h"
#include "game/character/outfit/ModeloDeCapacete.h"
#include "game/character/outfit/PecasDoCapacete.h"
#include "game/character/outfit/PinturasDoCapacete.h"
#include "game/character/outfit/PoseDoCapacete.h"

namespace KelsaPersonagem {

/// The helmet models on sale, and which one each wearer chose.
class CatalogoDeCapacetes {
public:
    using Dono = DonoDoCapacete;

    std::vector<ModeloDeCapacete> Capacetes;

    /// Null while the game has no helmet catalogue.
    static const CatalogoDeCapacetes* Carregar();
    /// Null without a catalogue.
    static const ModeloDeCapacete* Escolhido();
    static const ModeloDeCapacete* EscolhidoDe(Dono dono);

    /// "parceiro" or "piloto", for the sticker keys.
    static std::string NomeDo(Dono dono);

    /// A model or paint was chosen anew in the menu.
    static inline Static<Event<>> AoMudar;
};

} // namespace KelsaPersonagem
