#pragma once

#include "engine/Prelude.h"

namespace engine {
class AnimationClip;
}

namespace ZavivuvAzuv {

/// The surrender's clips and the humanoid they were acted on.
class AnimacoesDaPrisao : public Resource {
public:
    static constexpr std::string_view NoResources = "ZavivuvAzuv/AnimacoesDaPrisao";

    Asset<AnimationClip> MaosParaCima;
    Asset<AnimationClip> MaosNaCabeca;
    Asset<AnimationClip> Ajoelhar;
    Asset<AnimationClip> AjoelhadoParado;
    Ref<SceneObject> Boneco;

    /// Loaded on the first call only; null when the game has none.
    static Asset<AnimacoesDaPrisao> Carregar();
    static void Zerar();
};

} // namespace ZavivuvAzuv
