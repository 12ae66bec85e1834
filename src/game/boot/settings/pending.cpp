/*
 * Fixed answers for the settings calls: a default graphics state, a view range of 1000, no 32-bit
 * process, and requests to open or reapply that do nothing.
 */
#include "game/boot/settings/ConfiguracoesGraficas.h"
#include "game/boot/settings/TelaConfiguracoes.h"

namespace KelsaUI {

void TelaConfiguracoes::Abrir() {}

EstadoGrafico ConfiguracoesGraficas::Atual() {
    return {};
}

float ConfiguracoesGraficas::AlcanceDeVisao() {
    return 1000;
}

bool ConfiguracoesGraficas::Processo32Bits() {
    return false;
}

void ConfiguracoesGraficas::Reaplicar(bool relistarLentes) {}

void ConfiguracoesGraficas::Reaplicar(Ref<SceneObject> raizDasLentes) {}

} // namespace KelsaUI
