#pragma once

#include "engine/Prelude.h"

#include "engine/ui/Ui.h"

// Pieces that the start screen, the menu and the notices between them have in common.

namespace KelsaUI {

/// Makes the graphic a button that greys while pressed and is not left highlighted afterwards.
Ref<Button> BotaoSemRealce(Ref<Graphic> face, Callback<> acao);

/// An illustration that covers its parent, cropping what does not fit.
Ref<Picture> ArteDeFundo(const SceneEntity* pai, std::string nome, Asset<Sprite> arte);

/// Holds the art in the picture, or lets it go, for a picture that shows it only now and then: a piece takes 10 MB of
/// the chip with its levels, and comes back from its file, read on a worker before its first draw.
void SegurarArte(Picture& imagem, const std::string& caminho, bool segurar);

/// The camera and the ears of a scene that is nothing but screens.
void CameraDeFundo(const SceneEntity* pai, Color cor);

} // namespace KelsaUI
