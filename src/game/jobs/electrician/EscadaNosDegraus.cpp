/*
 * Pulls the climber's hands and feet onto the ladder's rungs by changing their IK goals. On an IK
 * pass, onAnimatorIk first makes sure the character is carried by the active ladder, lets
 * Sincronizar line up the clip when a climb or descent begins, and then corrects the four limbs.
 * Corrigir needs a limb's place from the previous frame to tell a hold from a swing, so m_Ultimos
 * and m_Vistos keep one fixed slot per limb.
 */
#include "game/jobs/electrician/EscadaNosDegraus.h"

#include "engine/animation/Animator.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/jobs/electrician/EscadaDriveSource.h"

namespace KelsaEletricista {
namespace {

/// A hold moves along the ladder no faster than this; a swing does.
constexpr float k_Parado = 0.08f;
constexpr float k_Andando = 0.4f;

} // namespace

void EscadaNosDegraus::Garantir(SceneObject& modelo) {
    modelo.getOrAdd<EscadaNosDegraus>();
}

void EscadaNosDegraus::onAnimatorIk(int) {
    const Ref<EscadaDriveSource> escada = EscadaDriveSource::Ativa();
    const Ref<Animator> animador = get<Animator>();
    const bool minha = escada && animador && escada->EmUso() && animador->getInParent<onfoot::CharacterMotor>() &&
                       animador->getInParent<onfoot::CharacterMotor>()->carrier() == escada->vehicle();
    // A new climb, or a frame skipped, starts the speeds afresh.
    const bool seguido = m_UltimoQuadro == Time::frameCount() - 1;
    m_UltimoQuadro = Time::frameCount();
    if (!minha) {
        m_Vistos = {};
        m_Sincronizado = 0;
        return;
    }
    Sincronizar(*animador, *escada);
    if (!seguido) m_Vistos = {};
    Corrigir(Limb::LeftFoot, k_TornozeloAcima, k_TornozeloAtras, *escada, m_Ultimos[0], m_Vistos[0]);
    Corrigir(Limb::RightFoot, k_TornozeloAcima, k_TornozeloAtras, *escada, m_Ultimos[1], m_Vistos[1]);
    Corrigir(Limb::LeftHand, k_PulsoAcima, k_PulsoAtras, *escada, m_Ultimos[2], m_Vistos[2]);
    Corrigir(Limb::RightHand, k_PulsoAcima, k_PulsoAtras, *escada, m_Ultimos[3], m_Vistos[3]);
}

void EscadaNosDegraus::Sincronizar(Animator& animador, EscadaDriveSource& escada) {
    const int camada = animador.findLayer("Full Body Layer");
    if (camada < 0) return;
    const StateInfo estado = animador.inTransition(camada) ? animador.nextState(camada) : animador.currentState(camada);
    const int qual = estado.is(k_Subida) ? 1 : estado.is(k_Descida) ? 2 : 0;
    // Leaving both states resets the mark, so the next climb is lined up again; going straight
    // from climb to descent also passes, as the number differs.
    if (qual == 0 || qual == m_Sincronizado) {
        m_Sincronizado = qual;
        return;
    }
    m_Sincronizado = qual;
    const Ref<Transform> raiz = animador.getInParent<onfoot::CharacterMotor>()->transform();
    const float altura = dot(raiz->position() - escada.PeDaEscada(), escada.Eixo());
    // The holds repeat every pitch, a half cycle, with the feet and hands swapped.
    const float meioCiclo = (altura - m_PrimeiroDegrau - k_RaioDoDegrau) / (2 * m_Passo);
    // The descent is treated as the climb run backwards, so 0.2 of the way down counts as 0.8 here
    // and is turned back below.
    const float agora = qual == 1 ? estado.normalizedTime : 1 - estado.normalizedTime;
    // Two phases half a cycle apart fit the rungs, and the one nearer the present phase wins, to
    // keep the jump small. At a height of 1.0665 the value is 0.75 / 0.6 = 1.25, so 0.25 and 0.75
    // fit; from 0.9 the choice is 0.75. Comparing as angles makes 0.95 and 0.05 close neighbours.
    float melhor = meioCiclo - std::floor(meioCiclo);
    for (const float cada : {melhor, melhor + 0.5f})
        if (const float t = cada - std::floor(cada);
            math::abs(math::deltaAngle(360 * t, 360 * agora)) < math::abs(math::deltaAngle(360 * melhor, 360 * agora)))
            melhor = t;
    const float tempo = qual == 1 ? melhor : 1 - melhor;
    animador.play(qual == 1 ? k_Subida : k_Descida, camada, 0.1f, tempo - std::floor(tempo));
}

void EscadaNosDegraus::Corrigir(Limb membro, float acima, float atras, EscadaDriveSource& escada, float& ultimo,
                                bool& visto) {
    IkGoal& meta = get<Animator>()->ik().goal(membro);
    const Vec3 pe = escada.PeDaEscada(), eixo = escada.Eixo();
    const Vec3 frente = projectOnPlane(escada.Frente(), eixo).normalized();
    const Vec3 relativo = meta.position - pe;
    const float ao = dot(relativo, eixo);
    const float contato = ao - acima;

    // Held still against the ladder, not while it swings to the next rung.
    const float rapidez = visto && Time::delta() > 0 ? math::abs(contato - ultimo) / Time::delta() : k_Andando;
    ultimo = contato;
    visto = true;
    // Full weight up to k_Parado, none from k_Andando on. A limb with no previous frame is given
    // k_Andando, so it stays where the clip has it until its speed is known.
    const float peso = 1 - math::smooth01(math::clamp01((rapidez - k_Parado) / (k_Andando - k_Parado)));
    // A contact at 1.27 gives 3.23, hence rung 3 at a height of 1.2. Below 0.15 the index turns
    // negative and the limb is left alone.
    const int degrau = math::roundToInt((contato - m_PrimeiroDegrau) / m_Passo);
    if (peso <= 0 || degrau < 0) return;

    const float altura = m_PrimeiroDegrau + float(degrau) * m_Passo;
    // A ladder leant the other way round has its fly section on the climber's side.
    const Ref<Transform> visual = escada.m_Visual ? escada.m_Visual : escada.transform();
    const float virada = dot(visual->forward(), frente) < 0 ? -1.f : 1.f;
    const float fundo = virada * (altura <= m_FimDaBase ? m_ProfundidadeDaBase : m_ProfundidadeDaExtensao);
    // The sideways part of the goal is kept as it was; the correction acts along the ladder and in
    // depth.
    const Vec3 lado = relativo - eixo * ao - frente * dot(relativo, frente);
    const Vec3 alvo = pe + eixo * (altura + acima) + frente * (fundo - atras) + lado;
    meta.position = lerp(meta.position, alvo, peso);
    // The weight is raised if needed and not lowered, so a stronger hold set earlier remains.
    meta.positionWeight = math::max(meta.positionWeight, peso);
}

} // namespace KelsaEletricista
