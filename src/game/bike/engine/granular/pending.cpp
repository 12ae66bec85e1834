#include "game/bike/engine/granular/RoncoGranular.h"

namespace KelsaBikeIntegration {

bool RoncoGranular::Pronto() const {
    return false;
}
const EstadoDoMotor* RoncoGranular::Estado() const {
    return nullptr;
}
void RoncoGranular::Alimentar(float, float, float, float, bool, float, bool, bool, bool, int) {}
void RoncoGranular::Partida() {}
void RoncoGranular::Pegou() {}
void RoncoGranular::Desligou(bool) {}
void RoncoGranular::LigarDireto() {}
void RoncoGranular::AoTrocarMarcha(bool, bool) {}
void RoncoGranular::RearmarLimitador() {}
void RoncoGranular::VoltouDoFundo() {}
void RoncoGranular::onCreate() {}
void RoncoGranular::onEnable() {}
void RoncoGranular::onLateUpdate() {}
void RoncoGranular::onDisable() {}
void RoncoGranular::onDestroy() {}
void RoncoGranular::onPause(bool) {}
void RoncoGranular::onFocus(bool) {}

} // namespace KelsaBikeIntegration
