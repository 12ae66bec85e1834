#include "game/menu/AbaDeCapacetes.h"

namespace KelsaMenu {

// The sticker editor and the helmet files.

void AbaDeCapacetes::AbrirAdesivos() {}

void AbaDeCapacetes::ImportarPintura() {}

void AbaDeCapacetes::BaixarTextura() {}

void AbaDeCapacetes::ApagarPintura() {}

void AbaDeCapacetes::Exportar() {}

void AbaDeCapacetes::ImportarArquivo() {}

} // namespace KelsaMenu
