#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/UiGroup.h"
#include "game/hud/Grafico.h"
#include "game/hud/panels/kit/Widgets.h"

namespace KelsaPainel {

// What the displays are put together with. A centre is measured from the centre of the parent.

using KelsaHud::Grafico;
using KelsaHud::Plano;

/// Lettering of one size and colour.
struct Letra {
    float corpo;
    Color cor;
    bool negrito = false;
    bool italico = false;
};

Ref<Label> Texto(std::string nome, std::string_view texto, const SceneEntity* pai, Vec2 centro, Vec2 caixa,
                 const Letra& letra);
Ref<Picture> Imagem(std::string nome, const SceneEntity* pai, Vec2 centro, Vec2 tamanho, Color cor,
                    Asset<Sprite> sprite = nullptr);
Ref<SimboloXre> Simbolo(std::string nome, const SceneEntity* pai, SimboloXre::Tipo tipo, Vec2 centro, Vec2 tamanho,
                        Color cor);
Ref<FundoDoPainel> Fundo(std::string nome, const SceneEntity* pai, Pontos contorno, Vec2 tamanho, Color cor);

template <class T>
Ref<T> Seta(std::string nome, const SceneEntity* pai, Vec2 centro, Vec2 tamanho, Color cor, bool direita) {
    const Ref<T> seta = Grafico<T>(std::move(nome), pai, centro, tamanho, cor);
    seta->Direita = direita;
    return seta;
}

/// A plane of `grade` units, stretched over `tamanho` of its parent's.
Ref<UiRect> Grade(std::string nome, const SceneEntity* pai, Vec2 grade, Vec2 tamanho);
/// Lifts it towards the rider.
void Avancar(const SceneEntity* elemento, float mm);
/// Makes a graphic a button that never changes its look.
Ref<Button> Botao(Ref<Graphic> face, Callback<> aoClicar);
/// Switches a button and whatever listens beside it for a long press.
void LigarBotao(Button& botao, bool ligado);
/// A rectangle of a sheet that was laid out at the size `referencia`.
Asset<Sprite> Recortar(const Asset<Texture>& folha, Rect area, Vec2 referencia);

} // namespace KelsaPainel
