#pragma once

#include "engine/Prelude.h"

namespace engine {
class Font;
class UiRect;
} // namespace engine

namespace KelsaMenu {

/// The screen on which adverts are watched for money.
class TelaDeGanharDinheiro : public Behaviour {
public:
    void Configurar(Ref<UiRect> canvas, Asset<Font> fonte, Ref<SceneObject> depoisDe);
    void Abrir();
};

} // namespace KelsaMenu
