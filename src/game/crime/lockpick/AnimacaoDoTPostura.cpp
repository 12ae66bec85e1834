/*
 * Poses the player's body, arms and head onto the hand targets, on top of the pose the bones
 * already have. The body part slides the visible model towards the ignition and bends the spine;
 * the arm part solves shoulder and elbow, turns the hand, backs the palm out of the T and closes
 * the fingers. The body has to be placed before the arms, because moving it carries the shoulders
 * and would drag a solved hand off its target. The current step is shared through m_Passo, which
 * also feeds the front and right directions used throughout.
 */
#include "game/crime/lockpick/AnimacaoDoT.h"

#include "engine/animation/Animator.h"
#include "game/character/limbs/DoisOssos.h"
#include "game/crime/lockpick/ModeloDoT.h"

#include <cmath>
#include <limits>

// The arms, body and head posed onto the grips, over the frame's animation.

namespace KelsaXJ6 {

AnimacaoDoT::Braco AnimacaoDoT::NovoBraco(bool direita) const {
    const int lado = direita ? 1 : 0;
    Braco b;
    b.direita = direita;
    b.ombro = Osso(onSide(HumanBone::LeftUpperArm, lado));
    b.cotovelo = Osso(onSide(HumanBone::LeftLowerArm, lado));
    b.mao = Osso(onSide(HumanBone::LeftHand, lado));
    b.dedos = Dedos(onSide(HumanBone::LeftThumbProximal, lado));
    // The length is the sum of two bone lengths, so it does not depend on how the arm is bent. It
    // stays 0 when a bone is absent, and PorBraco then leaves the arm alone.
    if (b.ombro && b.cotovelo && b.mao)
        b.comprimento =
            distance(b.ombro->position(), b.cotovelo->position()) + distance(b.cotovelo->position(), b.mao->position());
    return b;
}

AnimacaoDoT::OssosDosDedos AnimacaoDoT::Dedos(HumanBone primeiro) const {
    OssosDosDedos dedos;
    // Counts on the enum listing one hand's fifteen finger bones in a row, thumb first, which is
    // the order the finger indices elsewhere rely on.
    for (int i = 0; i < 15; ++i) dedos[size_t(i)] = Osso(primeiro + i);
    return dedos;
}

Ref<Transform> AnimacaoDoT::Osso(HumanBone osso) const {
    return m_Anim ? m_Anim->bone(osso) : nullptr;
}

Vec3 AnimacaoDoT::CorpoAgora() const {
    return (m_Jogador ? m_Jogador->transform()->position() : Vec3()) + m_Passo;
}

Vec3 AnimacaoDoT::Frente() const {
    const Vec3 dele = m_Jogador ? m_Jogador->transform()->forward() : Vec3::forward();
    // While the T is only carried, or nothing is followed, the player's own front counts.
    // Otherwise it is the level direction to the ignition, unless the body is within 1 cm of it
    // and there is no direction to take.
    if (!m_Seguir || Agora == Etapa::NaMao) return dele;
    const Vec3 para = (Ignicao() - CorpoAgora()).flat();
    return para.lengthSquared() > 1e-4f ? para.normalized() : dele;
}

Vec3 AnimacaoDoT::Direita() const {
    return cross(Vec3::up(), Frente());
}

void AnimacaoDoT::IK(Transform& ombro, Transform& cotovelo, Transform& mao, Vec3 alvo, Vec3 polo) {
    KelsaPersonagem::DoisOssos::Resolver(ombro, cotovelo, mao, alvo, polo);
}

// Treats the trunk as a line from hips to neck, 16 cm thick all round at scale 1, and tests both
// the elbow and the middle of the forearm against it. Points beside the lowest twentieth of the
// line, or beyond its ends, do not count.
bool AnimacaoDoT::CotoveloNoTronco(const Braco& braco) const {
    if (!m_Quadril || !m_Pescoco || !braco.cotovelo || !braco.mao) return false;
    const Vec3 base = m_Quadril->position();
    const Vec3 linha = m_Pescoco->position() - base;
    const float ll = linha.lengthSquared();
    if (ll < 1e-8f) return false;
    const Vec3 cotovelo = braco.cotovelo->position();
    for (const Vec3 p : {cotovelo, (cotovelo + braco.mao->position()) / 2}) {
        const float m = dot(p - base, linha) / ll;
        if (m >= 0.05f && m <= 1 && distance(p, base + linha * m) < 0.16f * m_Escala) return true;
    }
    return false;
}

void AnimacaoDoT::Orientar(const Ref<Transform>& mao, const OssosDosDedos& dedos, Vec3 f, Vec3 n, bool direita,
                           float peso) {
    if (mao) MaoNoCilindro::OrientarMao(*mao, dedos, f, n, direita, peso);
}

void AnimacaoDoT::PorBraco(Braco& braco, const Pegada& g, float peso) {
    if (peso <= 0.001f || !braco.ombro || !braco.cotovelo || !braco.mao) return;
    Transform& ombro = *braco.ombro;
    Transform& cotovelo = *braco.cotovelo;
    Transform& mao = *braco.mao;
    const Vec3 s = ombro.position();
    Vec3 alvo = lerp(mao.position(), g.pulso, math::clamp01(peso));
    const float alcance = k_Alcance * braco.comprimento;
    // The target is pulled back along the line from the shoulder so the elbow keeps some bend: a
    // 60 cm arm reaches 51 cm at most.
    if (distance(alvo, s) > alcance) alvo = s + (alvo - s).normalized() * alcance;

    const Vec3 lado = braco.direita ? Direita() : -Direita();
    const Vec3 frente = Frente();
    // A slap swings the elbow out to the side; a grip keeps it down, out and back.
    const Vec3 polo = g.martelo ? s + lado * 0.5f - frente * 0.2f + Vec3::up() * 0.02f
                                : s + lado * 0.32f + Vec3::down() * 0.55f - frente * 0.12f;
    IK(ombro, cotovelo, mao, alvo, polo);
    // An elbow inside the trunk is solved again for the same wrist target, with the pole further
    // out and up.
    if (CotoveloNoTronco(braco)) IK(ombro, cotovelo, mao, alvo, polo + lado * 0.6f + Vec3::up() * 0.25f);
    braco.Esticado = distance(s, mao.position()) / std::max(braco.comprimento, 0.01f);
    Orientar(braco.mao, braco.dedos, g.dedos, g.palma, braco.direita, peso);

    // The palm and finger tests below read these capsules, so they must match where the T is now.
    CapsulasDoT();
    // A slap has to touch the head, so only a grip is pushed out of the T.
    if (!g.martelo) {
        // Moving the wrist bends the arm anew and can leave another overlap, hence several passes.
        // An overlap of 4 mm moves the target 5 mm; where no way out is known, the hand retreats
        // against its palm.
        for (int vez = 0; vez < 5; ++vez) {
            Vec3 tirar;
            const float fundo = MaoNoCilindro::PenetracaoDaPalma(braco.mao, braco.dedos, m_Escala, m_CapsT, 2, tirar);
            if (fundo <= 0) break;
            if (tirar == Vec3()) tirar = -g.palma;
            alvo += tirar * (fundo + 0.001f);
            IK(ombro, cotovelo, mao, alvo, polo);
            Orientar(braco.mao, braco.dedos, g.dedos, g.palma, braco.direita, peso);
        }
    }

    const Ref<Transform>& no = braco.dedos[6];
    // The fingers search for the cylinder only once the middle knuckle is within 6 cm, scaled, of
    // its surface. A hand still on its way uses the grip's fixed bends instead.
    const bool envolve =
        g.envolve && no && MaoNoCilindro::Afastamento(no->position(), g.contato, g.eixo) < g.raio + 0.06f * m_Escala;
    // The last argument closes the fingers at full weight even while the arm itself is only partly
    // blended in.
    MaoNoCilindro::Fechar(braco.dedos, g.dedos, g.palma, braco.direita, m_Escala, m_CapsT, 2, envolve, g.contato,
                          g.eixo, g.raio, g.curva, g.p0, g.p1, g.p2, 1);
    // Kept for the next grip built for this arm, which takes its forearm direction from here.
    braco.cotoveloAntes = cotovelo.position();
    braco.temCotovelo = true;
}

void AnimacaoDoT::Corpo(float quanto, const Pegada* a, const Pegada* b) {
    // Starts below every possible value so that a lone arm decides. The result is how far the
    // worse-placed wrist target lies beyond reach, negative when there is reach to spare.
    float falta = -std::numeric_limits<float>::infinity();
    if (a && m_D.ombro)
        falta = std::max(falta, distance(m_D.ombro->position(), a->pulso) - k_Alcance * m_D.comprimento);
    if (b && m_E.ombro)
        falta = std::max(falta, distance(m_E.ombro->position(), b->pulso) - k_Alcance * m_E.comprimento);
    if (a || b) {
        // The shortfall corrects the step already taken: with 0.10 m taken and 0.05 m still
        // lacking, 0.15 m is wanted, and with 0.04 m to spare, 0.06 m. The change is limited to
        // 0.8 m a second so the body glides.
        const float quer = std::clamp(falta + m_Extra, 0.0f, k_ChegarMais);
        m_Extra = math::moveTowards(m_Extra, quer, 0.8f * Time::delta());
    }
    Aproximar(quanto);
    Inclinar(quanto);
}

void AnimacaoDoT::Aproximar(float quanto) {
    if (!m_Anim || !m_Jogador) return;
    const Ref<Transform> modelo = m_Anim->transform();
    // Only the visible model steps, never the player's root or its collider.
    if (!modelo->parent() || modelo == m_Jogador->transform()) return;
    // The resting place is stored only on the first step. Storing it again would take a shifted
    // model for the resting one.
    if (!m_Deslocado) {
        m_Modelo = modelo;
        m_ModeloLocal = modelo->localPosition();
        m_Deslocado = true;
    }
    if (!m_Modelo || !m_Modelo->parent()) return;
    const Transform& jogador = *m_Jogador->transform();
    const Vec3 rumo = m_Seguir ? (Ignicao() - (jogador.position() + m_PassoAlvo)).flat().normalized()
                               : jogador.forward().flat().normalized();
    m_Passo = (m_PassoAlvo + rumo * m_Extra) * quanto;
    // Placed anew from the resting place instead of added to the present position, so calling this
    // every frame does not make the step pile up.
    m_Modelo->setPosition(m_Modelo->parent()->transformPoint(m_ModeloLocal) + m_Passo);
}

void AnimacaoDoT::Inclinar(float peso) {
    if (!m_Coluna || peso <= 0.001f || !m_T) return;
    const Vec3 corpo = CorpoAgora();
    const Ref<Transform> ombroD = m_D.ombro, ombroE = m_E.ombro;
    const float ombros =
        ombroD && ombroE ? (ombroD->position().y + ombroE->position().y) / 2 : corpo.y + 1.4f * m_Escala;
    const Vec3 topo = m_T->Topo();
    const float alem = dot(topo - corpo, Frente()) - 0.42f * m_Escala;
    // 90 degrees for each metre the T's top lies more than 10 cm below the shoulders, and 45 for
    // each metre beyond 42 cm ahead. At scale 1, 20 cm below and 52 cm ahead give 9 + 4.5 = 13.5
    // degrees.
    const float graus =
        std::clamp((ombros - topo.y - 0.1f * m_Escala) * 90 + std::max(alem, 0.0f) * 45, 0.0f, 22.0f) * peso;
    const std::array<Ref<Transform>, 3> coluna{m_Coluna, m_Peito, m_PeitoAlto};
    int quantos = 0;
    for (const Ref<Transform>& osso : coluna) quantos += osso ? 1 : 0;
    // Each bone carries the ones above it, so equal shares add up to the whole bend at the top:
    // 13.5 degrees over three bones is 4.5 each. The check on m_Coluna keeps the divisor from
    // being zero.
    const Quat parte = Quat::angleAxis(graus / float(quantos), Direita());
    for (const Ref<Transform>& osso : coluna)
        if (osso) osso->setRotation(parte * osso->rotation());
}

void AnimacaoDoT::Olhar(float peso) {
    if (!m_Cabeca || peso <= 0.001f || !m_T || !m_Jogador) return;
    const Vec3 para = (m_T->Topo() - m_Cabeca->position()).normalized();
    const Vec3 frente = m_Jogador->transform()->forward().flat().normalized();
    const Quat giro = slerp(Quat::identity(), Quat::fromTo(frente, para), 0.6f * peso);
    if (m_Pescoco) {
        // The head rides on the neck, so the neck's 40% and the head's own 60% add up to the turn.
        // For a T 50 degrees off the front, at full weight, that is 30 in all: 12 by the neck and
        // 18 by the head.
        m_Pescoco->setRotation(slerp(Quat::identity(), giro, 0.4f) * m_Pescoco->rotation());
        m_Cabeca->setRotation(slerp(Quat::identity(), giro, 0.6f) * m_Cabeca->rotation());
    } else {
        m_Cabeca->setRotation(giro * m_Cabeca->rotation());
    }
}

} // namespace KelsaXJ6
