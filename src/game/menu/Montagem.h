#pragma once

#include "engine/Prelude.h"

#include "engine/ui/Ui.h"
#include "game/ads/Anuncios.h"

// What the menu's code-built screens are made of.
namespace KelsaMenu::montagem {

/// A top-left corner from the parent's top-left, y growing downwards, and a size.
inline Placement Em(Vec2 pos, Vec2 tam) {
    return Placement::topLeft(pos.x, pos.y, tam.x, tam.y);
}

/// On one line, spilling past its box rather than shrinking, and no touch target.
Ref<Label> Texto(const SceneEntity* pai, std::string nome, std::string_view texto, TextAlign alinhamento, float tamanho,
                 Color cor, Vec2 pos, Vec2 tam, Asset<Font> fonte);

/// A button whose face keeps the colour the screen gives it, even while it is switched off.
Ref<Button> BotaoLiso(Ref<Graphic> face, Callback<> acao);

/// What a screen's periodic refresh looks at; while none of it changes, the screen is left as it stands.
struct Relance {
    int Centavos = 0;
    int Lingua = 0;
    bool Pronto = false;
    bool TelaCheia = false;
    bool Escuro = false;
    int Segundos = -1; ///< The screen's own countdown.
    int Extra = 0;     ///< Whatever else of its own it shows.

    bool operator==(const Relance&) const = default;
    static Relance Agora(int segundos, int extra = 0);
};

/// A rewarded advert's wait is over: the flag, the routine and its validity test are forgotten.
void EncerrarEspera(bool& esperando, RoutineHandle& espera, KelsaAnuncios::TesteDeValidade& validade);
/// Stops a wait still running, telling the advert service that this screen no longer wants it.
void CancelarEspera(bool& esperando, RoutineHandle& espera, KelsaAnuncios::TesteDeValidade& validade);
/// Escape, a phone's back key too, was pressed for this screen: it is taken, so the menu behind does not see it.
/// An advert on screen keeps it for its own close.
bool PediuParaVoltar();

} // namespace KelsaMenu::montagem
