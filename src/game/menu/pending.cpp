#include "engine/ui/UiRect.h"
#include "game/menu/AbaDeCapacetes.h"
#include "game/menu/TelaDeGanharDinheiro.h"
#include "game/menu/TelaDeVeiculos.h"

namespace KelsaMenu {

void TelaDeVeiculos::Configurar(Ref<UiRect>, Asset<Font>, Ref<Button>, Ref<SceneObject>, Callback<> aoFechar) {
    m_AoFechar = aoFechar;
}

void TelaDeVeiculos::Abrir() {
    m_AoFechar();
}

void TelaDeGanharDinheiro::Configurar(Ref<UiRect>, Asset<Font>, Ref<SceneObject>) {}

void TelaDeGanharDinheiro::Abrir() {}

void AbaDeCapacetes::Configurar(Ref<UiRect> aba, Asset<Font> fonte) {
    m_Aba = aba;
    m_Fonte = fonte;
}

void AbaDeCapacetes::Abrir() {
    if (m_Aba) m_Aba->object()->setActive(true);
}

void AbaDeCapacetes::Fechar() {
    if (m_Aba) m_Aba->object()->setActive(false);
}

void AbaDeCapacetes::AplicarTema() {}

bool AbaDeCapacetes::Aberta() const {
    return m_Aba && m_Aba->object()->activeSelf();
}

} // namespace KelsaMenu
