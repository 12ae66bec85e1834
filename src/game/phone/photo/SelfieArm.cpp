/*
 * Poses the raised arm, the phone and its lens. PosicionarAlvo moves the hand's target around the
 * head by the dragged angles, and ApontarACamera derives the lens from that target, so it has to
 * run second. Corrigir works out the wrist's rotation separately. LevantarOBraco saves the IK
 * weights that BaixarOBraco puts back, so the two belong in pairs.
 */
#include "game/phone/photo/SelfieDoCelular.h"

#include "engine/animation/Animator.h"
#include "framework/onfoot/model/CharacterIk.h"

namespace KelsaCelular {
namespace {

using onfoot::IkSlot;

constexpr float k_RitmoDoBraco = 8;
constexpr float k_InclinacaoDaFrontal = -15;
constexpr float k_PulsoNaFrontal = -100;
constexpr float k_PulsoNaTraseira = -70;
constexpr float k_VelocidadeDasMaos = 10;
constexpr float k_OlhosDaCabeca = 0.09f; ///< Up and ahead, for a model without eye bones.
constexpr float k_AlcanceDoOlhar = 3;

/// `reserva` for one too short to point anywhere.
Vec3 Direcao(Vec3 vetor, Vec3 reserva) {
    return vetor.lengthSquared() < 0.0001f ? reserva : vetor.normalized();
}

} // namespace

void SelfieDoCelular::LevantarOBraco() {
    // Has to be read before EscreverOsPesos raises these values, or the raised ones would be
    // restored.
    m_PesosAntes = {m_IK->rightHandWeight, m_IK->handAdjustSpeed, m_IK->lookHeadWeight, m_IK->lookEyesWeight,
                    m_IK->lookBodyWeight};
    onfoot::CharacterIk::RotationHook& gancho = m_IK->rotationHook;
    if (!gancho) gancho = Corretor{this};
    // Makes Corrigir sample the animated hand afresh, while the time below restarts its blend.
    m_RotacaoAnimada.reset();
    m_ComecouOEncaixe = Time::now();
    m_IK->setTarget(IkSlot::RightHand, m_Alvo, std::max(tempoDoBraco, 0.0f));
}

void SelfieDoCelular::BaixarOBraco() {
    // Whoever else holds the hook also holds the hand.
    onfoot::CharacterIk::RotationHook& gancho = m_IK->rotationHook;
    const Corretor* meu = gancho.target<Corretor>();
    if (!gancho || (meu && meu->Selfie.get() == this)) {
        m_IK->setTarget(IkSlot::RightHand, nullptr, std::max(tempoDoBraco, 0.0f));
        gancho = nullptr;
    }
    m_IK->setLookPosition(std::nullopt);
    m_IK->rightHandWeight = m_PesosAntes.Mao;
    m_IK->handAdjustSpeed = m_PesosAntes.VelocidadeDasMaos;
    m_IK->lookHeadWeight = m_PesosAntes.Cabeca;
    m_IK->lookEyesWeight = m_PesosAntes.Olhos;
    m_IK->lookBodyWeight = m_PesosAntes.Tronco;
}

void SelfieDoCelular::EscreverOsPesos() {
    // Weights are only ever raised, so a higher one set elsewhere survives until BaixarOBraco.
    for (float* peso : {&m_IK->rightHandWeight, &m_IK->lookHeadWeight, &m_IK->lookEyesWeight})
        *peso = std::max(*peso, 1.0f);
    m_IK->lookBodyWeight = std::max(m_IK->lookBodyWeight, troncoNoOlhar);
    if (m_IK->handAdjustSpeed < 0.01f) m_IK->handAdjustSpeed = k_VelocidadeDasMaos;
}

void SelfieDoCelular::Arrastar(Vec2 movimento) {
    if (!m_Aberta) return;
    const Vec2 graus = movimento * sensibilidadeDoArrasto;
    // The limits work with either sign: 40 and -40 in giroParaEsquerda both stop the turn at -40.
    m_Giro = std::clamp(m_Giro + graus.x, -std::abs(giroParaEsquerda), std::abs(giroParaDireita));
    m_Subida = std::clamp(m_Subida + graus.y, -std::abs(descidaMaxima), std::abs(subidaMaxima));
}

Quat SelfieDoCelular::GiroDoBraco() const {
    // Tilted first and then turned about the body's up axis, so turning sideways leaves the height
    // unchanged.
    return Quat::angleAxis(m_Giro, Vec3::up()) * Quat::angleAxis(-m_Subida, Vec3::right());
}

Vec3 SelfieDoCelular::FrenteDoBraco() const {
    return (m_Raiz->rotation() * GiroDoBraco()).forward();
}

void SelfieDoCelular::PosicionarAlvo(bool deUmaVez) {
    const Vec3 cabeca = m_Cabeca->position();
    const Vec3 lugar =
        m_Raiz->inverseTransformPoint(cabeca) + GiroDoBraco() * (m_Frontal ? posicaoDaSelfie : posicaoDaTraseira);
    // Closes the same share of the gap per second at any frame rate: 12.5 percent a frame at 60
    // frames a second, 23.4 at 30, which equals two of the smaller steps.
    m_Alvo->setLocalPosition(
        lerp(m_Alvo->localPosition(), lugar, deUmaVez ? 1 : 1 - std::exp(-k_RitmoDoBraco * Time::delta())));

    const Vec3 cima = m_Raiz->up();
    const Vec3 lente = m_Frontal ? cabeca - m_Alvo->position() : FrenteDoBraco();
    // Removing the vertical part keeps the phone upright. With the target right above or below the
    // head nothing is left, and the body's own direction serves.
    const Vec3 nivelada = Direcao(lente - cima * dot(lente, cima), m_Frontal ? -m_Raiz->forward() : m_Raiz->forward());
    m_Alvo->setRotation(Quat::look(-nivelada, cima) *
                        Quat::angleAxis(m_Frontal ? k_InclinacaoDaFrontal : 0, Vec3::right()));
}

void SelfieDoCelular::ApontarACamera() {
    const Ref<Transform> lente = m_Camera->transform();
    const Vec3 cima = m_Raiz->up();
    m_Camera->fieldOfView = m_Frontal ? campoDaFrontal : campoDaTraseira;
    if (!m_Frontal) {
        const Vec3 frente = FrenteDoBraco();
        return lente->setPose(m_Alvo->position() + frente * std::max(avancoDaTraseira, 0.0f), Quat::look(frente, cima));
    }
    const Vec3 cabeca = m_Cabeca->position();
    const Vec3 paraOAparelho = Direcao(m_Alvo->position() - cabeca, m_Raiz->forward());
    const Vec3 lugar = m_Alvo->position() - paraOAparelho * std::max(avancoDaFrontal, 0.0f);
    // This first aim at the head settles lente->right(), which the next line needs to aim beside
    // the head and so set the face off centre.
    lente->setPose(lugar, Quat::look(Direcao(cabeca - lugar, -m_Raiz->forward()), cima));
    lente->lookAt(cabeca + lente->right() * enquadramentoDaFrontal, cima);
}

Quat SelfieDoCelular::Corrigir(Limb membro, Quat rotacao) {
    if (membro != Limb::RightHand || !m_Raiz || !m_Animador) return rotacao;
    // Sampled once and relative to the body: the wrist then ignores the animation's later sway but
    // still turns with the character.
    if (!m_RotacaoAnimada) m_RotacaoAnimada = m_Raiz->rotation().inverse() * m_Animador->ik().goal(membro).rotation;
    const Quat pulso = Quat::angleAxis(m_Frontal ? k_PulsoNaFrontal : k_PulsoNaTraseira, Vec3::right());
    const Quat desejada = m_Raiz->rotation() * Quat::euler(giroDaMao) * pulso * *m_RotacaoAnimada;
    // Runs from 0 to 1 over tempoDoBraco: with 0.5 s, the hand is halfway there after 0.25 s. The
    // floor of 0.01 prevents a division by zero.
    const float t = math::clamp01((Time::now() - m_ComecouOEncaixe) / std::max(tempoDoBraco, 0.01f));
    return t >= 1 ? desejada : slerp(rotacao, desejada, t);
}

Vec3 SelfieDoCelular::PosicaoDosOlhos() const {
    const Ref<Transform> esquerdo = m_Animador ? m_Animador->bone(HumanBone::LeftEye) : nullptr;
    const Ref<Transform> direito = m_Animador ? m_Animador->bone(HumanBone::RightEye) : nullptr;
    if (esquerdo && direito) return (esquerdo->position() + direito->position()) / 2;
    if (esquerdo || direito) return (esquerdo ? esquerdo : direito)->position();
    return m_Cabeca->position() + (Vec3::up() + m_Raiz->forward()) * k_OlhosDaCabeca;
}

Vec3 SelfieDoCelular::PontoDoOlhar(Vec3 ponto) const {
    const Vec3 olhos = PosicaoDosOlhos();
    // Keeps the direction but fixes the distance: a lens 0.5 m from the eyes becomes a point 3 m
    // away on the same line. Within 0.01 m there is no usable direction, so the point stays as it
    // is.
    return distance(ponto, olhos) <= 0.01f ? ponto : olhos + (ponto - olhos).normalized() * k_AlcanceDoOlhar;
}

} // namespace KelsaCelular
