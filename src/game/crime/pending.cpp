#include "game/crime/AppDoDrone.h"
#include "game/crime/CloseDoBloqueador.h"
#include "game/crime/ControleDoDrone.h"
#include "game/crime/DinheiroSujo.h"
#include "game/crime/MissaoDaXJ6.h"
#include "game/crime/MotoDaMissaoXJ6.h"
#include "game/crime/RegistroDaXJ6.h"
#include "game/phone/apps/AppParceiro.h"

namespace KelsaXJ6 {

bool MissaoDaXJ6::Interagindo() {
    return false;
}

bool MotoDaMissaoXJ6::Bloqueia(Ref<SceneObject> objeto) {
    return false;
}

std::string MotoDaMissaoXJ6::Motivo(Ref<SceneObject> objeto) {
    return {};
}

} // namespace KelsaXJ6

int KelsaXJ6::DinheiroSujo::Pendente() {
    return s_Pendente;
}

int KelsaXJ6::DinheiroSujo::PerderPendente(std::string_view motivo) {
    return std::exchange(*s_Pendente, 0);
}

namespace KelsaDrone {

Ref<ControleDoDrone> ControleDoDrone::Atual() {
    return nullptr;
}

} // namespace KelsaDrone

namespace KelsaBloqueador {

bool CloseDoBloqueador::Ativo() {
    return false;
}

} // namespace KelsaBloqueador

namespace KelsaXJ6 {

bool RegistroDaXJ6::Tem(std::string_view id) {
    return false;
}

bool RegistroDaXJ6::Furtada(std::string_view id) {
    return Eh(id);
}

bool RegistroDaXJ6::RoubadaParaAPolicia(std::string_view id) {
    return false;
}

void RegistroDaXJ6::Apreender(std::string_view id) {}

namespace {
Static<int> s_PecasPendentes{0};
}

int RegistroDaXJ6::Pecas() {
    return *s_PecasPendentes;
}

void RegistroDaXJ6::GuardarPecas(int pecas) {
    s_PecasPendentes = std::clamp(pecas, 0, 8);
}

int DinheiroSujo::Centavos() {
    return 0;
}

namespace {

Static<Ref<MissaoDaXJ6>> s_Missao;

} // namespace

Ref<MissaoDaXJ6> MissaoDaXJ6::Instancia() {
    return *s_Missao;
}

void MissaoDaXJ6::onCreate() {
    s_Missao = Ref<MissaoDaXJ6>(this);
}

void MissaoDaXJ6::onDestroy() {
    if ((*s_Missao).get() == this) s_Missao = nullptr;
}

bool MissaoDaXJ6::TemAcaoNaTarja() const {
    return false;
}

bool MissaoDaXJ6::BancadaEmUso(Vec3&, float&) {
    return false;
}

bool MissaoDaXJ6::SoltarMotoGuardada() {
    return false;
}

} // namespace KelsaXJ6

namespace KelsaDrone {

// Until the drone is built its app has no screen: it only keeps the icons that follow it in their places.
void AppDoDrone::Instalar() {
    KelsaCelular::AppParceiro::Instalar();
}

} // namespace KelsaDrone

// The lock-pick's grips and posing, until they are built: the arms are found, but nothing is posed.
#include "engine/animation/Animator.h"
#include "game/crime/lockpick/AnimacaoDoT.h"
#include "game/crime/lockpick/ModeloDoT.h"

namespace KelsaXJ6 {

bool AnimacaoDoT::Eixos(const Ref<Transform>&, const OssosDosDedos&, Vec3&, Vec3&) const {
    return false;
}

float AnimacaoDoT::Palmo(const Braco&) const {
    return 0.09f * m_Escala;
}

Vec3 AnimacaoDoT::BaseDaPalma(const Braco& braco) const {
    return braco.mao ? braco.mao->position() : Vec3();
}

void AnimacaoDoT::MedirPalma() {}

AnimacaoDoT::Pegada AnimacaoDoT::Cilindro(const Braco& braco, Vec3 centro, Vec3, float, Vec3, Vec3) const {
    return {.pulso = braco.mao ? braco.mao->position() : centro, .contato = centro};
}

AnimacaoDoT::Pegada AnimacaoDoT::NaHaste(const Braco& braco) const {
    return Cilindro(braco, m_T ? m_T->transform()->position() : Vec3(), {}, 0, {}, k_Haste);
}

AnimacaoDoT::Pegada AnimacaoDoT::NaBarraDoLado(const Braco& braco, float) const {
    return NaHaste(braco);
}

AnimacaoDoT::Pegada AnimacaoDoT::Palmada(const Braco& braco, float, Vec3, Vec3) const {
    return NaHaste(braco);
}

AnimacaoDoT::Pegada AnimacaoDoT::Misturar(const Pegada& a, const Pegada& b, float s) {
    return s > 0.5f ? b : a;
}

AnimacaoDoT::Pegada AnimacaoDoT::ArcoPorFora(Pegada g, float) const {
    return g;
}

AnimacaoDoT::Braco AnimacaoDoT::NovoBraco(bool direita) const {
    Braco b;
    b.direita = direita;
    const int lado = direita ? 1 : 0;
    b.ombro = Osso(onSide(HumanBone::LeftUpperArm, lado));
    b.cotovelo = Osso(onSide(HumanBone::LeftLowerArm, lado));
    b.mao = Osso(onSide(HumanBone::LeftHand, lado));
    b.dedos = Dedos(onSide(HumanBone::LeftThumbProximal, lado));
    return b;
}

AnimacaoDoT::OssosDosDedos AnimacaoDoT::Dedos(HumanBone primeiro) const {
    OssosDosDedos dedos;
    for (int i = 0; i < 15; ++i) dedos[size_t(i)] = Osso(primeiro + i);
    return dedos;
}

Ref<Transform> AnimacaoDoT::Osso(HumanBone osso) const {
    return m_Anim ? m_Anim->bone(osso) : nullptr;
}

Vec3 AnimacaoDoT::CorpoAgora() const {
    return m_Jogador ? m_Jogador->transform()->position() + m_Passo : m_Passo;
}

Vec3 AnimacaoDoT::Frente() const {
    return m_Jogador ? m_Jogador->transform()->forward() : Vec3::forward();
}

Vec3 AnimacaoDoT::Direita() const {
    return cross(Vec3::up(), Frente());
}

void AnimacaoDoT::PorBraco(Braco&, const Pegada&, float) {}

void AnimacaoDoT::IK(Transform&, Transform&, Transform&, Vec3, Vec3) {}

bool AnimacaoDoT::CotoveloNoTronco(const Braco&) const {
    return false;
}

void AnimacaoDoT::Orientar(const Ref<Transform>&, const OssosDosDedos&, Vec3, Vec3, bool, float) {}

void AnimacaoDoT::Corpo(float, const Pegada*, const Pegada*) {}

void AnimacaoDoT::Aproximar(float) {}

void AnimacaoDoT::Inclinar(float) {}

void AnimacaoDoT::Olhar(float) {}

} // namespace KelsaXJ6
