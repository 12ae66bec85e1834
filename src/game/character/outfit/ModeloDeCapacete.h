#pragma once

#include "engine/Prelude.h"

namespace engine {
class Texture;
} // namespace engine

namespace KelsaPersonagem {

/// How one model sits differently on one character.
struct AjusteDaSkin {
    /// A prefix of the character's rig or object name; an empty one never matches.
    std::string Skin;
    Vec3 Deslocamento;
    /// Multiplies the correction scale when above 0.
    float Escala = 1;
};

/// One helmet on sale: its template object and the game's own paints for it.
struct ModeloDeCapacete {
    std::string Id;
    std::string Nome;
    Ref<SceneObject> Molde;
    std::vector<Asset<Texture>> Texturas;
    std::vector<AjusteDaSkin> PorSkin;

    /// The first correction whose `Skin` starts either name, ignoring case; null for none.
    const AjusteDaSkin* AjusteNaSkin(std::string_view rig, std::string_view objeto) const;
};

/// Whose chosen helmet is meant.
enum class DonoDoCapacete : int32_t { Piloto = 0, Parceiro = 1 };

} // namespace KelsaPersonagem
