#pragma once

#include "engine/Prelude.h"

namespace engine {
class Canvas;
}

namespace KelsaUI {
class TelaConfiguracoes;
}

namespace KelsaCelular {

class Celular;

/// What the tuning strips across the top of the screen share: their canvas, the screens that cover them and the
/// cursor they free in keyboard-and-mouse mode.
namespace FaixaDoTopo {

/// An overlay canvas at that order, scaled as the phone's, that lives and dies with the phone's scene.
Ref<Canvas> NovaTela(const char* nome, int ordem, const Ref<Celular>& celular);

/// The phone, the pause, the workshop, an arrest, the emotes, photo mode, a lesson's panel, a hidden HUD or that
/// settings screen is over the game.
bool Coberta(const Ref<KelsaUI::TelaConfiguracoes>& configuracoes);

/// The order of the strip on the screen now, -1 with none, for a card that must stay readable over it.
int OrdemNaTela();

/// Where the strip shown now ends, down from the top of the screen in its canvas's units; 0 with none.
float Fundo();

/// Frees the cursor in keyboard-and-mouse mode, and gives it back as it was.
struct Cursor {
    bool Solto = false;
    bool TravaAntes = false, VisivelAntes = true;

    void Soltar();
    void Devolver();
    /// While shown, a cursor that something locked or hid again is freed again.
    void Manter();
};

} // namespace FaixaDoTopo

} // namespace KelsaCelular
