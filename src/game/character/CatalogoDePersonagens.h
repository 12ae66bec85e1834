#pragma once

#include "engine/Prelude.h"

namespace engine {
class AnimationClip;
}

namespace KelsaPersonagem {

/// The characters that the player can be, and which one he chose.
class CatalogoDePersonagens : public Resource {
public:
    struct Personagem {
        std::string Id; ///< Also the name of its model, and of its template in `Pasta`.
        std::string Nome;
        std::string Descricao;
        Asset<AnimationClip> Idle;
    };

    static constexpr const char* Pasta = "Personagens/";
    static constexpr const char* Caminho = "Personagens/CatalogoDePersonagens";
    static Static<Event<>> AoMudar;

    std::vector<Personagem> Personagens;
    Asset<AnimationClip> IdlePadrao;

    /// Null when the resource is missing.
    static Asset<CatalogoDePersonagens> Carregar();
    /// Saved at once; it takes effect on the next entry into the city.
    static void Escolher(std::string_view id);
    static bool IdleValido(const Asset<AnimationClip>& clipe);
    static std::shared_ptr<ResourceLoad<Ref<SceneObject>>> CarregarModeloAsync(const std::string& id);

    // Null when there is no such entry.
    const Personagem* Achar(std::string_view id) const;
    const Personagem* Padrao() const { return Personagens.empty() ? nullptr : &Personagens.front(); }
    const Personagem* Escolhido() const;

    Asset<AnimationClip> IdleDe(const Personagem* personagem) const;
};

} // namespace KelsaPersonagem
