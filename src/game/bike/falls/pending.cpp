#include "game/bike/falls/CorpoCaidoNoChao.h"
#include "game/bike/falls/GuardaDoLimbo.h"
#include "game/bike/falls/ParaBarroDanificavel.h"

namespace KelsaBikeIntegration {

int GuardaDoLimbo::PontosSeguros(std::span<Vec3> pontos) {
    return 0;
}

Vec3 CorpoCaidoNoChao::SemAtravessar(Ref<LqmBikeDriveSource> ponte, Ref<SceneObject> personagem, Vec3 ponto,
                                     float raio) {
    return ponto;
}

} // namespace KelsaBikeIntegration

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
