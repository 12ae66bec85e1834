#pragma once

#include "engine/Prelude.h"
#include "engine/ui/Ui.h"

// What the driving school's screens share.
namespace KelsaAutoEscola {

/// The first font whose name begins with "Teko", else the completion overlay's.
Asset<Font> FonteDaAula();
/// A text that lets touches through.
Ref<Label> Texto(const SceneEntity* pai, std::string nome, const Placement& lugar, std::string_view texto,
                 float tamanho, Color cor, TextAlign alinhamento, bool quebra);
/// A disc as large as its rectangle.
Ref<Picture> Circulo(const SceneEntity* pai, std::string nome, const Placement& lugar, Color cor);

} // namespace KelsaAutoEscola
