/*
 * Creates the displays' parts under a parent element and sets what their constructors do not take.
 * The widget makers go through Grafico, then fill in fields that buildMesh reads later. The rest
 * adjusts finished elements: scaling a plane into its own units, lifting it, turning a graphic
 * into a button, or cutting a sprite from a sheet.
 */
#include "game/hud/panels/kit/Montagem.h"

#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"
#include "game/controls/ApertoLongo.h"

namespace KelsaPainel {

Ref<Label> Texto(std::string nome, std::string_view texto, const SceneEntity* pai, Vec2 centro, Vec2 caixa,
                 const Letra& letra) {
    const Ref<Label> rotulo =
        ui::label(pai, std::move(nome), Placement::centered(centro, caixa), texto, letra.corpo, letra.cor);
    rotulo->setBold(letra.negrito);
    rotulo->setItalic(letra.italico);
    return rotulo;
}

Ref<Picture> Imagem(std::string nome, const SceneEntity* pai, Vec2 centro, Vec2 tamanho, Color cor,
                    Asset<Sprite> sprite) {
    const Ref<Picture> imagem = Grafico<Picture>(std::move(nome), pai, centro, tamanho, cor);
    imagem->setSprite(std::move(sprite));
    return imagem;
}

Ref<SimboloXre> Simbolo(std::string nome, const SceneEntity* pai, SimboloXre::Tipo tipo, Vec2 centro, Vec2 tamanho,
                        Color cor) {
    const Ref<SimboloXre> simbolo = Grafico<SimboloXre>(std::move(nome), pai, centro, tamanho, cor);
    // A plain field: assigning it later would not go through change(), as SetValor does.
    simbolo->Desenho = tipo;
    return simbolo;
}

Ref<FundoDoPainel> Fundo(std::string nome, const SceneEntity* pai, Pontos contorno, Vec2 tamanho, Color cor) {
    const Ref<FundoDoPainel> fundo = Grafico<FundoDoPainel>(std::move(nome), pai, {}, tamanho, cor);
    // Copied because Pontos is just a view, while the mesh is built from the stored points. They
    // are used as given, around the centre; `tamanho` does not scale them.
    fundo->Contorno.assign(contorno.begin(), contorno.end());
    return fundo;
}

Ref<UiRect> Grade(std::string nome, const SceneEntity* pai, Vec2 grade, Vec2 tamanho) {
    const Ref<UiRect> plano = Plano(std::move(nome), pai, {}, grade);
    // Children can then be placed in grid units: a grid of 200 by 100 over 50 by 25 gets a scale
    // of 0.25. Neither side of `grade` may be zero.
    plano->transform()->setLocalScale({tamanho.x / grade.x, tamanho.y / grade.y, 1});
    return plano;
}

void Avancar(const SceneEntity* elemento, float mm) {
    // Towards the rider is negative z. The shift is relative, so repeated calls add up.
    elemento->transform()->setLocalPosition(elemento->transform()->localPosition() - Vec3{0, 0, mm});
}

Ref<Button> Botao(Ref<Graphic> face, Callback<> aoClicar) {
    const Ref<Button> botao = ui::makeButton(face, std::move(aoClicar));
    botao->tints = ControlTints::none();
    return botao;
}

void LigarBotao(Button& botao, bool ligado) {
    botao.setInteractable(ligado);
    botao.target()->setTouchable(ligado);
    // The long press is optional; buttons without one skip this step.
    if (const auto longo = botao.get<KelsaControles::ApertoLongo>()) longo->setEnabled(ligado);
}

Asset<Sprite> Recortar(const Asset<Texture>& folha, Rect area, Vec2 referencia) {
    // Converts layout units to real pixels, so the sheet can change resolution without touching
    // the rectangles: laid out at 1024 and loaded at 2048, x = 100 becomes 200.
    const Vec2 escala{float(folha->width()) / referencia.x, float(folha->height()) / referencia.y};
    return Sprite::create(folha, Rect{area.min() * escala, area.size() * escala}, {});
}

} // namespace KelsaPainel
