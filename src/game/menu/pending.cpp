#include "game/menu/TelaDeGanharDinheiro.h"
#include "game/menu/TelaDePersonagens.h"
#include "game/menu/TelaDeVeiculos.h"

namespace KelsaMenu {

void TelaDeVeiculos::Configurar(Ref<UiRect>, Asset<Font>, Ref<Button>, Ref<SceneObject>, Callback<> aoFechar) {
    m_AoFechar = aoFechar;
}

void TelaDeVeiculos::Abrir() {
    m_AoFechar();
}

void TelaDePersonagens::Configurar(Ref<UiRect>, Asset<Font>, Ref<Button>, Ref<SceneObject>, Callback<> aoFechar) {
    m_AoFechar = aoFechar;
}

void TelaDePersonagens::Abrir() {
    m_AoFechar();
}

void TelaDeGanharDinheiro::Configurar(Ref<UiRect>, Asset<Font>, Ref<SceneObject>) {}

void TelaDeGanharDinheiro::Abrir() {}

} // namespace KelsaMenu
