#pragma once

#include "engine/Prelude.h"

#include "game/character/outfit/AdesivosDoCapacete.h"
#include "game/character/outfit/AjusteNaCabeca.h"
#include "game/character/outfit/Capacete.h"
#include "game/character/outfit/ForroDoCapacete.h"
#include "game/character/outfit/GestoDoCapacete.h"
#include "game/character/outfit/ModeloDeCapacete.h"
#include "game/character/outfit/PecasDoCapacete.h"
#include "game/character/outfit/PinturasDoCapacete.h"
#include "game/character/outfit/PoseDoCapacete.h"

namespace KelsaPersonagem {

/// The helmet models on sale, in the menu's order, and which model and paint each wearer chose. The choices live in
/// the settings store and are read anew by every query, so a choice made anywhere is seen at once.
class CatalogoDeCapacetes : public Resource {
public:
    using Dono = DonoDoCapacete;
    using Modelo = ModeloDeCapacete;
    using Peca = PecaDoCapacete;
    using AjusteDaSkin = KelsaPersonagem::AjusteDaSkin;
    using Parte = Capacete::Parte;

    static constexpr std::string_view Caminho = "Capacete/CatalogoDeCapacetes";
    static constexpr std::string_view k_Escolhido = "KelsaPersonagem.Capacete.Modelo";
    static constexpr std::string_view k_EscolhidoDoParceiro = "KelsaPersonagem.Capacete.Parceiro.Modelo";
    static constexpr std::string_view k_Pintura = "KelsaPersonagem.Capacete.Pintura.";
    static constexpr std::string_view k_PinturaDoParceiro = "KelsaPersonagem.Capacete.Parceiro.Pintura.";

    std::vector<ModeloDeCapacete> Capacetes;

    /// Loaded on first use and kept; null while the game has none, and a failed load is tried again.
    static const CatalogoDeCapacetes* Carregar();

    /// The first model with that exact id that has a template; null for an empty id.
    const ModeloDeCapacete* Achar(std::string_view id) const;

    /// Of the loaded catalogue, null without one: the rider's stored model, else the first one with a template. The
    /// partner has no fallback: callers choose for him.
    static const ModeloDeCapacete* Escolhido();
    /// Starts modelling the rider's helmet on a worker, well before the city first asks for it.
    static void AdiantarOEscolhido();
    static const ModeloDeCapacete* EscolhidoDe(Dono dono);

    /// "parceiro" or "piloto", for the sticker keys.
    static std::string NomeDo(Dono dono);
    /// Stores the id, unchecked (empty for none), saves and tells the listeners.
    static void Escolher(std::string_view id);
    static void Escolher(Dono dono, std::string_view id);
    static std::string PinturaDe(std::string_view modelo);
    static std::string PinturaDe(Dono dono, std::string_view modelo);
    static std::string_view ChaveDaPintura(Dono dono);
    static void EscolherPintura(std::string_view modelo, std::string_view pintura);
    static void EscolherPintura(Dono dono, std::string_view modelo, std::string_view pintura);
    /// After a batch of changes made elsewhere, such as stickers.
    static void AvisarMudanca();

    /// A model or paint was chosen anew.
    static inline Static<Event<>> AoMudar;

private:
    static inline Static<Asset<CatalogoDeCapacetes>> s_Cache;
};

} // namespace KelsaPersonagem
