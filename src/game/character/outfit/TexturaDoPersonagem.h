#pragma once

#include "engine/Prelude.h"

namespace engine {
class Renderer;
class SkinnedMeshRenderer;
} // namespace engine

namespace KelsaPersonagem {

class CustomizacaoDoPersonagem;

/// The outfit's imported textures on a character's renderers.
class TexturaDoPersonagem {
public:
    /// The body renderer of a character model: the first skinned one named "model", else the first; null for none.
    static Ref<engine::SkinnedMeshRenderer> RendererDoBase(const Ref<Transform>& modelo);
    /// One whole-renderer texture for a single-piece object, from the outfit's texture of that piece name.
    static void VestirAcessorio(const Ref<engine::Renderer>& renderer, std::string_view peca,
                                const CustomizacaoDoPersonagem* roupa);
};

} // namespace KelsaPersonagem
