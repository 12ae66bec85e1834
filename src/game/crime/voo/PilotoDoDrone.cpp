// The pilot while his drone flies: pinned where he launched it, no gameplay input, the remote before his chest in both
// hands and his head turned to its screen. Posed after the frame's animation, since the flight runs late.
#include "engine/animation/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "framework/onfoot/CharacterMotor.h"
#include "framework/onfoot/abilities/MoveTowardsAbility.h"
#include "framework/onfoot/input/CharacterControls.h"
#include "game/boot/Pausa.h"
#include "game/character/JogadorAtivo.h"
#include "game/character/limbs/DoisOssos.h"
#include "game/crime/ControleDoDrone.h"
#include "game/crime/ModeloDoDrone.h"
#include "game/police/Captura.h"

namespace KelsaDrone {

using KelsaPersonagem::JogadorAtivo;

// Finds and keeps what SegurarPersonagem and SoltarPersonagem work on, so it has to run before
// either. The launch position and rotation are read here and then held during the flight.
void ControleDoDrone::TravarPersonagem() {
    if (!m_Jogador) return;
    m_Handler = m_Jogador->getInChildren<onfoot::CharacterControls>(Inactive::Include);
    // Read before the handler is switched off below, or the end of the flight would find it off. A
    // pilot with no handler counts as enabled, so SoltarPersonagem can still give his gameplay
    // input back.
    m_DevolverHandler = !m_Handler || m_Handler->enabled();
    m_Locomocao = m_Jogador->get<onfoot::CharacterMotor>();
    if (!m_Locomocao) m_Locomocao = m_Jogador->getInChildren<onfoot::CharacterMotor>(Inactive::Include);
    m_Fixo = m_Jogador->transform()->position();
    m_GiroFixo = m_Jogador->transform()->rotation();
    if (m_Locomocao)
        if (const Ref<onfoot::MoveTowardsAbility> andar = m_Locomocao->ability<onfoot::MoveTowardsAbility>();
            andar && andar->isActive())
            andar->forceStop();
    if (m_Handler) m_Handler->setEnabled(false);
    if (m_Locomocao) m_Locomocao->setTakesGameplayInput(false);
    m_Animador = JogadorAtivo::AnimadorHumanoide(m_Jogador.get());
    // Bones are looked up only on a humanoid rig. Without them he is still pinned, but
    // SegurarPersonagem returns before it poses anything.
    if (m_Animador && m_Animador->isHumanoid()) {
        m_OmbroE = m_Animador->bone(HumanBone::LeftUpperArm);
        m_CotoveloE = m_Animador->bone(HumanBone::LeftLowerArm);
        m_MaoE = m_Animador->bone(HumanBone::LeftHand);
        m_OmbroD = m_Animador->bone(HumanBone::RightUpperArm);
        m_CotoveloD = m_Animador->bone(HumanBone::RightLowerArm);
        m_MaoD = m_Animador->bone(HumanBone::RightHand);
        m_Pescoco = m_Animador->bone(HumanBone::Neck);
        m_Cabeca = m_Animador->bone(HumanBone::Head);
    }
    m_Controle = CriarControle(m_Jogador->transform());
}

void ControleDoDrone::Bloco(const Ref<Transform>& pai, bool caixa, const Asset<Material>& material, Vec3 pos,
                            Vec3 escala, Vec3 giro) {
    // A drawn primitive only: nothing of it may touch the world.
    const Ref<SceneObject> peca = SceneObject::create(caixa ? "Cube" : "Cylinder", pai.get());
    peca->transform()->setLocalPose(pos, Quat::euler(giro));
    peca->transform()->setLocalScale(escala);
    const Ref<MeshRenderer> desenho = peca->add<MeshRenderer>();
    desenho->setMesh(caixa ? primitives::cube() : primitives::cylinder());
    if (material) desenho->setMaterial(material);
}

// The remote hangs under the pilot's root at no offset; SegurarPersonagem moves it to his chest
// each time it runs. Its parts are laid out in its own space, x across it and minus z towards the
// pilot, with the side pieces mirrored in x.
Ref<SceneObject> ControleDoDrone::CriarControle(const Ref<Transform>& raiz) {
    const Ref<SceneObject> controle = SceneObject::create("Controle do drone", raiz.get());
    controle->transform()->setLocalPose({}, Quat::identity());
    const Ref<Transform> t = controle->transform();
    const Asset<Material> corpo = ModeloDoDrone::Pegar("Controle");
    const Asset<Material> preto = ModeloDoDrone::Pegar("Controle preto");
    const Asset<Material> tela = ModeloDoDrone::Pegar("Controle tela");
    Bloco(t, true, corpo, {0, 0, 0}, {0.2f, 0.035f, 0.1f}, {});
    Bloco(t, true, corpo, {-0.105f, -0.01f, -0.02f}, {0.045f, 0.05f, 0.09f}, {});
    Bloco(t, true, corpo, {0.105f, -0.01f, -0.02f}, {0.045f, 0.05f, 0.09f}, {});
    Bloco(t, false, preto, {-0.055f, 0.026f, -0.015f}, {0.014f, 0.012f, 0.014f}, {});
    Bloco(t, false, preto, {-0.075f, 0.03f, 0.06f}, {0.008f, 0.04f, 0.008f}, {-30, 0, 0});
    Bloco(t, false, preto, {0.055f, 0.026f, -0.015f}, {0.014f, 0.012f, 0.014f}, {});
    Bloco(t, false, preto, {0.075f, 0.03f, 0.06f}, {0.008f, 0.04f, 0.008f}, {-30, 0, 0});
    Bloco(t, true, preto, {0, 0.05f, 0.05f}, {0.15f, 0.075f, 0.008f}, {-20, 0, 0});
    Bloco(t, true, tela, {0, 0.051f, 0.045f}, {0.138f, 0.065f, 0.004f}, {-20, 0, 0});
    return controle;
}

void ControleDoDrone::Braco(const Ref<Transform>& ombro, const Ref<Transform>& cotovelo, const Ref<Transform>& mao,
                            Vec3 alvo, Vec3 polo) {
    // SegurarPersonagem does not test the elbows, so they are checked here; an arm with a joint
    // missing keeps its animated pose.
    if (!ombro || !cotovelo || !mao) return;
    // The shared two-bone reach: folded no tighter than the bones' difference + 1 mm, open to 99.5 %, the hand
    // keeping its twist on the forearm.
    KelsaPersonagem::DoisOssos::Resolver(*ombro, *cotovelo, *mao, alvo, polo, 1, {0.001f, 0.995f, true});
}

void ControleDoDrone::SegurarPersonagem() {
    if (!m_Jogador) return;
    if (m_Handler) m_Handler->setEnabled(false);
    if (m_Locomocao) {
        m_Locomocao->setMoveInput({0, 0});
        m_Locomocao->place(m_Fixo, m_GiroFixo);
    }
    if (!m_Controle || !m_OmbroE || !m_OmbroD || !m_MaoE || !m_MaoD) return;
    // Grows by 2.5 a second, so from zero the arms take 0.4 s to reach the remote instead of
    // snapping to it.
    m_Pose = std::min(1.0f, m_Pose + 2.5f * Time::delta());

    const Ref<Transform> raiz = m_Jogador->transform();
    const float e = JogadorAtivo::EscalaHumana(m_Jogador.get());
    const float b = JogadorAtivo::AlturaDoCotovelo(raiz, m_Animador, e * 1.05f);
    const Vec3 cima = raiz->up(), frente = raiz->forward();
    const Ref<Transform> controle = m_Controle->transform();
    // Lengths are scaled by e to fit the pilot. With e at 1 and b at 1.05, the remote sits 1.10
    // above his root and 0.3 ahead.
    controle->setPose(raiz->position() + cima * (b + 0.05f * e) + frente * (0.3f * e),
                      raiz->rotation() * Quat::euler(-38, 0, 0));

    const Vec3 r = controle->right(), u = controle->up(), f = controle->forward(), c = controle->position();
    const float w = math::clamp01(m_Pose);
    // The blend starts from the hand's current place, so the frame's animation must have run
    // already. At w 0.5 the hand goes halfway to its grip.
    const Vec3 alvoE = lerp(m_MaoE->position(), c - r * (0.13f * e) - u * (0.015f * e) - f * (0.02f * e), w);
    // The pole lies below, slightly behind and outward of the shoulder, so the elbow hangs down
    // and out; the right arm flips the sign on r.
    Braco(m_OmbroE, m_CotoveloE, m_MaoE, alvoE, m_OmbroE->position() - cima * 0.5f - frente * 0.15f - r * 0.35f);
    const Vec3 alvoD = lerp(m_MaoD->position(), c + r * (0.13f * e) - u * (0.015f * e) - f * (0.02f * e), w);
    Braco(m_OmbroD, m_CotoveloD, m_MaoD, alvoD, m_OmbroD->position() - cima * 0.5f - frente * 0.15f + r * 0.35f);

    if (!m_Cabeca) return;
    const Vec3 para = c + u * 0.03f - m_Cabeca->position();
    if (para.lengthSquared() < 1e-10f) return;
    const Quat q = Quat::fromTo(frente, para.normalized());
    // q turns from the body's forward, not the head's own, and goes on top of the animated
    // rotation. Even at full pose only 85 % of it is used.
    const Quat qq = slerp(Quat::identity(), q, m_Pose * 0.85f);
    if (m_Pescoco) {
        // The neck goes first, since it carries the head along; the head then adds its share. A 40
        // degree turn becomes 16 in the neck and 24 in the head.
        m_Pescoco->setRotation(slerp(Quat::identity(), qq, 0.4f) * m_Pescoco->rotation());
        m_Cabeca->setRotation(slerp(Quat::identity(), qq, 0.6f) * m_Cabeca->rotation());
    } else {
        m_Cabeca->setRotation(qq * m_Cabeca->rotation());
    }
}

void ControleDoDrone::SoltarPersonagem() {
    if (!m_Jogador) return;
    if (m_Handler) m_Handler->setEnabled(m_DevolverHandler);
    // Gameplay input comes back only if the handler was on before the flight, and not during a
    // pause.
    if (!m_DevolverHandler || KelsaControles::Pausa::Pausado() || !m_Locomocao) return;
    // An arrest holds it until its release, and gives it back then, as it found it before the flight.
    if (ZavivuvAzuv::Captura::Prendendo())
        ZavivuvAzuv::Captura::DevolverNaSoltura();
    else
        m_Locomocao->setTakesGameplayInput(true);
}

} // namespace KelsaDrone
