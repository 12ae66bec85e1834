// The hold pose: the device raised before his chest in both hands, fingers round its back, the right thumb on its
// button and his head turned to it, over whatever the animation made of him this frame.

#include "engine/animation/Animator.h"
#include "engine/animation/HumanBone.h"
#include "game/character/JogadorAtivo.h"
#include "game/character/limbs/DoisOssos.h"
#include "game/crime/BloqueadorDeSinal.h"
#include "game/crime/ModeloDoBloqueador.h"

namespace KelsaBloqueador {

using KelsaPersonagem::DoisOssos;
using KelsaPersonagem::JogadorAtivo;

namespace {

constexpr float k_Subida = 2.6f;

// The given share of a turn: weight 0 gives no turn, weight 1 the whole of it.
Quat Parte(Quat giro, float peso) {
    return slerp(Quat::identity(), giro, peso);
}

// A zero vector stays zero instead of being divided by its own length.
Vec3 Unidade(Vec3 v) {
    return v.lengthSquared() > 0 ? v.normalized() : Vec3();
}

} // namespace

// Without a humanoid animator the bones found here become null, so the pose tests them before use.
// Fingers lie three joints apiece: finger 2, joint 1 is index 7, and finger 0 is the thumb.
void BloqueadorDeSinal::AcharOssos() {
    m_Animador = JogadorAtivo::AnimadorHumanoide(m_Jogador.get());
    const Ref<Animator> a = m_Animador && m_Animador->isHumanoid() ? m_Animador : nullptr;
    const auto osso = [&a](HumanBone b) { return a ? a->bone(b) : nullptr; };
    m_OmbroE = osso(HumanBone::LeftUpperArm);
    m_CotoveloE = osso(HumanBone::LeftLowerArm);
    m_MaoE = osso(HumanBone::LeftHand);
    m_OmbroD = osso(HumanBone::RightUpperArm);
    m_CotoveloD = osso(HumanBone::RightLowerArm);
    m_MaoD = osso(HumanBone::RightHand);
    m_Pescoco = osso(HumanBone::Neck);
    m_Cabeca = osso(HumanBone::Head);
    for (int i = 0; i < 15; ++i) {
        m_DedosE[size_t(i)] = osso(fingerBone(0, i / 3, i % 3));
        m_DedosD[size_t(i)] = osso(fingerBone(1, i / 3, i % 3));
    }
}

Ref<Transform> BloqueadorDeSinal::Dedo(const std::array<Ref<Transform>, 15>& dedos, int i) const {
    return dedos[size_t(i)];
}

// Where a finger bone points: to the next joint, else to its first child, else the caller's
// fallback. Bone i itself must exist. The last joint of a finger (i % 3 == 2) must not look at i +
// 1, which belongs to the next finger: 6 follows 5 but starts another.
Vec3 BloqueadorDeSinal::Direcao(const std::array<Ref<Transform>, 15>& dedos, int i, Vec3 reserva) {
    const Ref<Transform>& osso = dedos[size_t(i)];
    if (i % 3 != 2 && dedos[size_t(i + 1)]) return dedos[size_t(i + 1)]->position() - osso->position();
    if (osso->childCount() > 0) {
        const Vec3 d = osso->child(0)->position() - osso->position();
        if (d.lengthSquared() > 1e-6f) return d;
    }
    return reserva;
}

// Turns the bone in world space by a share of the shortest arc between the two directions. A
// direction of almost no length has no arc, so the bone is left alone.
void BloqueadorDeSinal::Girar(Transform& osso, Vec3 agora, Vec3 quer, float peso) {
    if (agora.lengthSquared() < 1e-10f || quer.lengthSquared() < 1e-10f) return;
    osso.setRotation(Parte(Quat::fromTo(agora, quer), peso) * osso.rotation());
}

// The order matters: the device is placed first, then the hands are solved against where it now
// is, then the head turns to it.
void BloqueadorDeSinal::Posar() {
    m_Pose = math::moveTowards(m_Pose, m_Baixando ? 0.0f : 1.0f, k_Subida * Time::delta());
    float s = math::clamp01(m_Pose);
    // Eases both ends of the movement: 0.25 becomes 0.156, 0.5 stays 0.5.
    s = 3 * s * s - 2 * s * s * s;

    const Ref<Transform> raiz = m_Jogador->transform();
    const Vec3 direita = raiz->right(), cima = raiz->up(), frente = raiz->forward();
    const float k = JogadorAtivo::EscalaHumana(m_Jogador.get());
    const float h = JogadorAtivo::AlturaDoCotovelo(raiz, m_Animador, 1.05f * k);
    const Vec3 baixo = raiz->position() + cima * (h - 0.12f * k) + frente * (0.24f * k) + direita * (0.025f * k);
    const Vec3 alto = raiz->position() + cima * (h + 0.1f * k) + frente * (0.3f * k) + direita * (0.025f * k);
    // Screen toward him, tipping up to his face as it rises.
    m_Modelo->transform()->setPose(baixo + (alto - baixo) * s,
                                   Quat::look(-frente, cima) * Quat::euler(-40 * s, -10 * s, 0));
    // While rising it shows from the very start; while lowering it goes once 0.02 or less of the
    // pose is left.
    m_Modelo->object()->setActive(m_Pose > 0.02f || !m_Baixando);

    if (m_OmbroE && m_OmbroD && m_MaoE && m_MaoD) {
        // A press rises and falls in a straight line: 0 at m_Aperto, 0.5 after 0.06 s, 1 after
        // 0.12 s and 0 again after 0.24 s.
        const float aperto = math::clamp01(1 - std::abs(Time::now() - m_Aperto - 0.12f) / 0.12f);
        Pegar(1, s, 0);
        Pegar(-1, s, aperto);
    }

    if (!m_Cabeca) return;
    const Vec3 g = Unidade(m_Modelo->transform()->position() - m_Cabeca->position());
    // Even fully raised, the head takes only 0.8 of the turn.
    const Quat olhar = Parte(Quat::fromTo(frente, g), 0.8f * s);
    if (m_Pescoco) {
        // The neck goes first, since its turn carries the head along; the head then adds the other
        // 0.6, so that together they make the whole look.
        m_Pescoco->setRotation(Parte(olhar, 0.4f) * m_Pescoco->rotation());
        m_Cabeca->setRotation(Parte(olhar, 0.6f) * m_Cabeca->rotation());
    } else {
        m_Cabeca->setRotation(olhar * m_Cabeca->rotation());
    }
}

// Lays one hand on the device: 1 is the left, -1 the right. It works from the arm outward, arm,
// palm, then fingers, because turning a bone moves those below it and the later steps read their
// new positions.
void BloqueadorDeSinal::Pegar(float lado, float peso, float aperto) {
    const bool esquerda = lado > 0;
    const Ref<Transform>& ombro = esquerda ? m_OmbroE : m_OmbroD;
    const Ref<Transform>& cotovelo = esquerda ? m_CotoveloE : m_CotoveloD;
    const Ref<Transform>& mao = esquerda ? m_MaoE : m_MaoD;
    const std::array<Ref<Transform>, 15>& dedos = esquerda ? m_DedosE : m_DedosD;
    const Ref<Transform> raiz = m_Jogador->transform();
    const float k = JogadorAtivo::EscalaHumana(m_Jogador.get());
    const float w = math::clamp01(peso);

    const Ref<Transform> d = m_Modelo->transform();
    const Vec3 R = d->right(), U = d->up(), F = d->forward(), P = d->position();
    // The device faces him, so its right is on his left; this points from the hand's own side
    // across the device.
    const Vec3 q = -R * lado;
    const Vec3 n = Unidade(U * 0.45f - F * 0.9f);
    const Ref<Transform> medio = Dedo(dedos, 6);
    // Wrist to the middle finger's first joint, or a typical length when that bone is missing.
    const float palma = medio ? distance(mao->position(), medio->position()) : 0.09f * k;
    const Vec3& meia = ModeloDoBloqueador::MeiaCaixa;
    // The hand on the LEDs' side sits farther out, clear of them.
    const float e = lado * m_Modelo->LadoDosLeds() > 0 ? 0.012f : 0;
    const float ladoDaMao = lado * (0.016f * k + meia.x + e);
    const float fundo = 0.014f * k + meia.z;
    // A target for the wrist: stepping back by the palm's length puts the knuckles, not the wrist,
    // behind the device.
    const Vec3 pega = P + R * ladoDaMao - F * fundo - U * 0.06f - n * palma;

    if (cotovelo) {
        // The elbow is drawn down, a little back and out to its own side.
        const Vec3 polo =
            ombro->position() + (raiz->up() * -0.5f - raiz->forward() * 0.15f) - raiz->right() * (0.35f * lado);
        // Starts from the animated wrist, so at weight 0 the arm aims where it already was.
        const Vec3 alvo = mao->position() + (pega - mao->position()) * w;
        DoisOssos::Resolver(*ombro, *cotovelo, *mao, alvo, polo);
    }
    if (!medio) return;

    // The palm turned to wrap the device's back.
    const Vec3 f = Unidade(medio->position() - mao->position());
    Vec3 a;
    if (Dedo(dedos, 3) && Dedo(dedos, 12))
        a = Dedo(dedos, 3)->position() - Dedo(dedos, 12)->position();
    else if (Dedo(dedos, 0))
        a = Dedo(dedos, 0)->position() - mao->position();
    // Only the part square to the fingers tells how the palm is rolled; if nothing is left, the
    // hand cannot be oriented.
    a -= f * dot(a, f);
    if (a.lengthSquared() < 1e-8f) return;
    const Quat quer = Quat::look(n, U * 0.9f + F * 0.45f);
    const Quat agora = Quat::look(f, a);
    // Undoing the palm's present frame and applying the wanted one gives the turn between them, of
    // which the weight takes its share.
    mao->setRotation(Parte(quer * agora.inverse(), w) * mao->rotation());

    // Four fingers curled round its back, each joint adding its bend.
    const Vec3 c = cross(n, q);
    for (int dedo = 1; dedo < 5; ++dedo) {
        float angulo = 0;
        Vec3 anterior = n;
        for (int junta = 0; junta < 3; ++junta) {
            const int i = dedo * 3 + junta;
            const Ref<Transform> osso = Dedo(dedos, i);
            if (!osso) break;
            // The bends add up because the direction is measured from n, not from the joint
            // before: bends of 30 and 40 degrees would put the second joint at 70.
            angulo += k_Dobra[size_t(junta)];
            const Vec3 quero = Quat::angleAxis(angulo, c) * n;
            Girar(*osso, Direcao(dedos, i, anterior), quero, w);
            anterior = quero;
        }
    }

    // The thumb over the edge onto the face, its tip bending into the button as it presses.
    const Ref<Transform> t0 = Dedo(dedos, 0), t1 = Dedo(dedos, 1), t2 = Dedo(dedos, 2);
    if (!t0 || !t1 || !t2) return;
    const float t = distance(t0->position(), t1->position());
    // How far the thumb's first bone must reach forward for its end to stand just off the front
    // face.
    const float alcance = 0.011f * k + meia.z - d->inverseTransformPoint(t0->position()).z;
    // What the bone's length leaves for going sideways: 5 cm long and reaching 3 cm forward leaves
    // 4 cm. A reach beyond its length leaves 0 and the thumb points straight ahead.
    const float deLado = std::sqrt(std::max(0.0f, t * t - alcance * alcance));
    Girar(*t0, t1->position() - t0->position(), F * alcance + Unidade(q * 0.35f + U * 0.94f) * deLado, w);
    const Vec3 meio = Unidade(q * 0.45f + U * 0.9f - F * 0.04f);
    Girar(*t1, t2->position() - t1->position(), meio, w);
    // The tip leans 0.16 into the face at rest and 0.46 at the height of a press.
    const float apertando = 0.16f + 0.3f * aperto;
    Girar(*t2, Direcao(dedos, 2, meio), Unidade(q * 0.5f + U * 0.85f - F * apertando), w);
}

} // namespace KelsaBloqueador
