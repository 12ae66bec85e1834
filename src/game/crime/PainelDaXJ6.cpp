#include "game/crime/PainelDaXJ6.h"

#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiRect.h"

namespace KelsaXJ6 {

Ref<UiRect> PainelDaXJ6::Ret(std::string nome, const SceneEntity* pai, Vec2 posicao, Vec2 tamanho) {
    return ui::node(pai, std::move(nome), Placement::centered(posicao, tamanho));
}

Ref<Picture> PainelDaXJ6::Imagem(std::string nome, const SceneEntity* pai, Vec2 posicao, Vec2 tamanho, Color cor) {
    const Ref<Picture> imagem = ui::panel(pai, std::move(nome), Placement::centered(posicao, tamanho), cor);
    imagem->setTouchable(false);
    return imagem;
}

Ref<Label> PainelDaXJ6::Texto(std::string nome, std::string_view texto, const SceneEntity* pai, bool centrado,
                              Vec2 posicao, Vec2 tamanho, float corpo, Color cor) {
    const Ref<Label> rotulo = ui::label(pai, std::move(nome), Placement::centered(posicao, tamanho), texto, corpo, cor,
                                        centrado ? TextAlign::Center : TextAlign::Left);
    rotulo->setTouchable(false);
    return rotulo;
}

} // namespace KelsaXJ6
