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

// The sticker editor and the helmet files.

void AbaDeCapacetes::AbrirAdesivos() {}

void AbaDeCapacetes::ImportarPintura() {}

void AbaDeCapacetes::BaixarTextura() {}

void AbaDeCapacetes::ApagarPintura() {}

void AbaDeCapacetes::Exportar() {}

void AbaDeCapacetes::ImportarArquivo() {}

} // namespace KelsaMenu
