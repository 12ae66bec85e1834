#include "game/bike/falls/CorpoCaidoNoChao.h"
#include "game/bike/falls/GuardaDoLimbo.h"
#include "game/bike/falls/MotorEstragado.h"
#include "game/bike/falls/ParaBarroDanificavel.h"
#include "game/bike/tuning/ModuloZevova.h"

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

// Nothing breaks an engine until the wear is built, so every bike answers healthy.
bool MotorEstragado::Estragado(Ref<LqmBikeDriveSource> moto) {
    const auto achado = s_Estado.find(KelsaZevova::ModuloZevova::Id(moto));
    return moto && achado != s_Estado.end() && achado->second;
}

void MotorEstragado::Consertar(std::string_view idDaMoto) {
    const auto achado = s_Estado.find(idDaMoto);
    if (achado == s_Estado.end() || !achado->second) return;
    achado->second = false;
    AoMudar.raise(std::string(idDaMoto));
}

bool MotorEstragado::LuzDaInjecao(Ref<LqmBikeDriveSource> moto) {
    return false;
}

} // namespace KelsaBikeIntegration
