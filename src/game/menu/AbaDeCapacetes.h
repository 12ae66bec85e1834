#pragma once

#include "engine/Prelude.h"

namespace engine {
class Font;
class UiRect;
} // namespace engine

namespace KelsaMenu {

/// The helmets tab of the characters screen: the rider's and the partner's helmet, model and paint, on a showcase.
class AbaDeCapacetes : public Behaviour {
public:
    /// Everything is built inside `aba`, on the first opening.
    void Configurar(Ref<UiRect> aba, Asset<Font> fonte);
    void Abrir();
    /// Drops what was not applied, and lets go of the showcase and the paints' pictures.
    void Fechar();
    void AplicarTema();
    bool Aberta() const;

private:
    Ref<UiRect> m_Aba;
    Asset<Font> m_Fonte;
};

} // namespace KelsaMenu
