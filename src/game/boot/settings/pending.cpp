#include "game/boot/settings/TelaConfiguracoes.h"

namespace KelsaUI {

void TelaConfiguracoes::Abrir() {}

} // namespace KelsaUI
