#pragma once

#include "engine/Prelude.h"

namespace engine {
class Label;
class Picture;
class UiRect;
} // namespace engine

namespace KelsaXJ6 {

/// The stolen-bike mission's screen. For now only its builders of code-made screens, which the golden advert
/// button shares.
class PainelDaXJ6 : public Behaviour {
public:
    /// A named rectangle of that size at that position from its parent's centre.
    static Ref<UiRect> Ret(std::string nome, const SceneEntity* pai, Vec2 posicao, Vec2 tamanho);
    /// A rectangle filled with one colour; it lets touches through.
    static Ref<Picture> Imagem(std::string nome, const SceneEntity* pai, Vec2 posicao, Vec2 tamanho, Color cor);
    /// A line of text in the default font, centred or on the left of the middle line; it lets touches through.
    static Ref<Label> Texto(std::string nome, std::string_view texto, const SceneEntity* pai, bool centrado,
                            Vec2 posicao, Vec2 tamanho, float corpo, Color cor);
};

} // namespace KelsaXJ6
