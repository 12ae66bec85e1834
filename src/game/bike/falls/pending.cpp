/*
 * Reports a part as needing repair while it is torn off, has damage or has dropped its held piece,
 * and clears all three together.
 */
#include "game/bike/falls/ParaBarroDanificavel.h"

namespace KelsaBikeIntegration {

bool ParaBarroDanificavel::PontoRaspado(Vec3 ponto) const {
    return false;
}

bool ParaBarroDanificavel::ForaDaMoto() const {
    return false;
}

bool ParaBarroDanificavel::PrecisaDeConserto() const {
    return Arrancado || Dano > 0 || PecaPresaCaiu;
}

void ParaBarroDanificavel::Reparar() {
    Dano = 0;
    Arrancado = false;
    PecaPresaCaiu = false;
}

} // namespace KelsaBikeIntegration
