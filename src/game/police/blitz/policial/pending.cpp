/*
 * Defines the officer, his moulds, the detour search and the tow scene's walk so that calls into
 * them leave the scene as it is: tests answer false, factories hand back null and movement calls
 * return at once. The little state kept here is what Iniciar and SetMontado store, which the
 * officer's inline getters read back. Callers therefore have to test each returned object before
 * using it.
 */
#include "engine/animation/AnimationClip.h"
#include "engine/audio/SoundClip.h"
#include "game/police/blitz/policial/AndarComOPolicial.h"
#include "game/police/blitz/policial/DesvioNoCaminho.h"
#include "game/police/blitz/policial/MoldesDaBlitz.h"
#include "game/police/blitz/policial/PolicialDaBlitz.h"
#include "game/police/blitz/policial/RaizDoPolicial.h"

namespace KelsaBlitz {

// Hands back the wanted direction unaltered and leaves the final reference argument at the value
// the caller gave it.
Vec3 DesvioNoCaminho::Direcao(Vec3, Vec3 desejada, float, float, Ref<Transform>, Ref<Transform>, bool, int&) {
    return desejada;
}

bool DesvioNoCaminho::Fechado(Vec3, Vec3, float, float, Ref<Transform>, Ref<Transform>, bool) {
    return false;
}

void RaizDoPolicial::onCreate() {}
void RaizDoPolicial::onAnimatorMove() {}
// Back to the neutral element of each sum: zero for travel, which is added up, and identity for
// the turn, which is multiplied.
void RaizDoPolicial::Zerar() {
    m_Andou = {};
    m_Girou = Quat::identity();
}

MoldesDaBlitz::MoldesDaBlitz(Ref<SceneObject>) {}
bool MoldesDaBlitz::TemCone() {
    return false;
}
bool MoldesDaBlitz::TemViatura() {
    return false;
}
bool MoldesDaBlitz::TemPolicial() {
    return false;
}
Ref<SceneObject> MoldesDaBlitz::NovoCone(Vec3, float, Ref<Transform>) {
    return nullptr;
}
Ref<SceneObject> MoldesDaBlitz::NovaViatura(Vec3, Quat, Ref<Transform>) {
    return nullptr;
}
Ref<SceneObject> MoldesDaBlitz::NovoPolicial(Vec3, Quat, Ref<Transform>) {
    return nullptr;
}
bool MoldesDaBlitz::GarantirClipes() {
    return false;
}
void MoldesDaBlitz::GarantirApitos() {}
void MoldesDaBlitz::Destruir() {}

void PolicialDaBlitz::onUpdate() {}
void PolicialDaBlitz::onLateUpdate() {}
void PolicialDaBlitz::onContactBegin(const Contact&) {}
void PolicialDaBlitz::onDestroy() {}
// Only role, post and heading are stored. The moulds pointer is not touched, so null does no harm
// here, and the body is not moved to the post.
void PolicialDaBlitz::Iniciar(MoldesDaBlitz*, Papel papel, Vec3 posto, float rumo) {
    m_Funcao = papel;
    m_Posto = posto;
    m_RumoDoPosto = rumo;
}
void PolicialDaBlitz::PorEm(Vec3, float) {}
void PolicialDaBlitz::PorNoPosto() {}
void PolicialDaBlitz::AndarAte(Vec3, float, Callback<>) {}
void PolicialDaBlitz::CorrerAte(Vec3, Callback<>) {}
void PolicialDaBlitz::VoltarAoPosto() {}
void PolicialDaBlitz::Apitar(const Asset<SoundClip>&) {}
bool PolicialDaBlitz::Acao(const Asset<AnimationClip>&) {
    return false;
}
void PolicialDaBlitz::AcaoEm(float, float) {}
void PolicialDaBlitz::TocarAcao(float, float) {}
void PolicialDaBlitz::PesarAcao(float) {}
void PolicialDaBlitz::CongelarAcao(float) {}
float PolicialDaBlitz::TempoDaAcao() const {
    return 0;
}
void PolicialDaBlitz::SoltarAcao(float) {}
// The output is zeroed before returning false, so a caller that ignores the result still reads a
// defined vector.
bool PolicialDaBlitz::MedirAcao(const Asset<AnimationClip>&, float, Vec3& quadrilNaRaiz) {
    quadrilNaRaiz = {};
    return false;
}
void PolicialDaBlitz::SetMontado(bool montado) {
    m_Montado = montado;
}

} // namespace KelsaBlitz

namespace KelsaGuincho {

// Null means no walker was made, so the result must be tested before IrPara or Passo is called
// through it.
std::unique_ptr<AndarComOPolicial> AndarComOPolicial::Ligar(Ref<onfoot::CharacterMotor>, Ref<Animator>,
                                                            Asset<AnimationClip>, Asset<AnimationClip>) {
    return nullptr;
}
AndarComOPolicial::~AndarComOPolicial() = default;
void AndarComOPolicial::IrPara(Vec3, Quat, float) {}
void AndarComOPolicial::Passo(float) {}
void AndarComOPolicial::Desligar() {}

} // namespace KelsaGuincho
