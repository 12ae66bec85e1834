/*
 * Answers calls on PilotoDoGuincho and CameraDaApreensao without putting a rider or a camera into
 * the scene: the factories return null, the per-frame hooks are empty and the position queries
 * give fixed values. Callers have to handle that null, and the rider's factories give the reason
 * in motivo. Encerrar and Desligar do act, each destroying the object its component sits on, and
 * Cortar stores a framing.
 */
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/police/blitz/policial/PolicialDaBlitz.h"
#include "game/police/blitz/policial/RaizDoPolicial.h"
#include "game/police/guincho/piloto/CameraDaApreensao.h"
#include "game/police/guincho/piloto/PilotoDoGuincho.h"
#include "game/vehicles/car_bridge/VektDriveSource.h"

namespace KelsaGuincho {

const Vec3 PilotoDoGuincho::k_QuadrilDaMontadaNoKelsa{0.4964f, 0.9173f, -0.1975f};
const Vec2 PilotoDoGuincho::k_QuadrilDaDescidaNoKelsa{-0.228f, -0.144f};

Ref<PilotoDoGuincho> PilotoDoGuincho::Criar(Policial, Ref<KelsaBikeIntegration::LqmBikeDriveSource>, Ref<SceneObject>,
                                            std::string& motivo) {
    motivo = "sem policial ou sem moto";
    return nullptr;
}
Ref<PilotoDoGuincho> PilotoDoGuincho::CriarNoCarro(Policial, Ref<KelsaCarIntegration::VektDriveSource>,
                                                   Ref<SceneObject>, std::string& motivo) {
    motivo = "sem policial ou sem carro";
    return nullptr;
}
void PilotoDoGuincho::onUpdate() {}
void PilotoDoGuincho::onLateUpdate() {}
void PilotoDoGuincho::onDestroy() {}
bool PilotoDoGuincho::Ativo() const {
    return false;
}
bool PilotoDoGuincho::NoCarro() const {
    // Depends only on the car reference, so it can be true while Ativo is false.
    return static_cast<bool>(m_Carro);
}
Vec3 PilotoDoGuincho::Banco() const {
    return {};
}
Vec3 PilotoDoGuincho::PeDoBoneco() const {
    return {};
}
Vec3 PilotoDoGuincho::FrenteDeMontar() const {
    return Vec3::forward();
}
bool PilotoDoGuincho::LugarDeMontar(int, Vec3& lugar) const {
    // Overwritten although the answer is false, so a caller must not expect an earlier value to
    // survive the call.
    lugar = {};
    return false;
}
void PilotoDoGuincho::Montar(int) {}
void PilotoDoGuincho::Desmontar(Vec3, float) {}
void PilotoDoGuincho::Pernas(int) {}
void PilotoDoGuincho::Encerrar() {
    // Takes the whole object, with every other component on it, not just this one.
    destroy(object().get());
}

Static<int> CameraDaApreensao::s_Vivas{0};

bool CameraDaApreensao::Ativa() {
    return *s_Vivas > 0;
}
void CameraDaApreensao::ZerarAsVivas() {
    s_Vivas = 0;
}
Ref<CameraDaApreensao> CameraDaApreensao::Ligar(Vec3, Vec3, float) {
    return nullptr;
}
void CameraDaApreensao::onCreate() {}
void CameraDaApreensao::onLateUpdate() {}
void CameraDaApreensao::onDestroy() {}
void CameraDaApreensao::Cortar(Vec3 lugar, Vec3 alvo, float raio) {
    // Only stores the three values; nothing is moved at this point.
    Lugar = lugar;
    Alvo = alvo;
    Raio = raio;
}
void CameraDaApreensao::Desligar() {
    destroy(object().get());
}

} // namespace KelsaGuincho
