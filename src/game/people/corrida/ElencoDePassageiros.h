#pragma once

#include "engine/Prelude.h"

namespace engine {
class AnimationClip;
}

namespace KelsaUber {

/// The one set of clips that every passenger plays: the pillion clips of the game's resources, and the on-foot, fall
/// and rider clips of the player's own character.
class ClipesDoPassageiro {
public:
    Asset<AnimationClip> Parado, Andando, Subir, Sentado, Descer, Freando, Rapido, SubirDireita, DescerDireita, Queda,
        Levantar, Correndo, SubirPiloto, SubirPilotoDireita, DescerPiloto, DescerPilotoDireita;

    /// Loads the pillion clips still missing from that resource folder.
    void Carregar(const std::string& pasta);
    /// Enough to make a passenger: standing and seated.
    bool Completo() const { return Parado && Sentado; }
    bool Tudo() const { return Completo() && Andando && Queda && Levantar; }
};

/// Who the passengers are: a skin for each, drawn among the player's character models, its display name, and a clean
/// inactive body that the passenger then animates.
class ElencoDePassageiros {
public:
    static constexpr const char* k_PastaDosClipes = "PassageiroDeMoto/";

    /// None when there is nobody to draw.
    static std::optional<std::string> Sortear();
    static std::vector<std::string> Candidatos();
    static std::string NomeDe(const std::string& skin);
    static std::string Capitalizar(const std::string& texto);
    /// Inactive; null without a model of that skin.
    static Ref<SceneObject> CriarCorpo(const std::string& skin);
    /// The shared set, even while still incomplete; null while it cannot be made.
    static std::shared_ptr<ClipesDoPassageiro> Clipes();
    static void Zerar();
};

} // namespace KelsaUber
