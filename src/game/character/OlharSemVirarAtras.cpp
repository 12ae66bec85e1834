/*
 * Keeps the player's head within a range of yaw and pitch while he walks, by giving his IK
 * components a look target of its own. On each frame the direction to the default look position is
 * split into two angles relative to the body, both are clamped, and a sudden jump of the yaw is
 * turned into a swing. On a horse or in a drive the target is released instead. Resolver renews
 * the references on a timer, and Soltar has to run before the list of IK components changes.
 */
#include "game/character/OlharSemVirarAtras.h"

#include "engine/animation/Animator.h"
#include "framework/onfoot/CharacterMotor.h"
#include "framework/onfoot/abilities/DriveAbility.h"
#include "framework/onfoot/abilities/RideAbility.h"
#include "framework/onfoot/model/CharacterIk.h"
#include "game/boot/SistemaDaCidade.h"
#include "game/character/JogadorAtivo.h"

namespace KelsaPersonagem {
namespace {

using namespace onfoot;

constexpr float k_Intervalo = 0.5f;
// From GuinadaMaxima up to this yaw the head waits at the limit on the target's own side; past it,
// the side no longer follows the target.
constexpr float k_Atras = 120;
/// A jump of the wanted yaw beyond this is smoothed, unless the frame was longer than k_QuadroEngasgado.
constexpr float k_SaltoQueInverte = 40;
constexpr float k_QuadroEngasgado = 0.1f;
// A factor on the smoothing time: 3 * 0.25 s ends a swing after 0.75 s at the latest.
constexpr float k_MaximoDaInversao = 3;
// Length of the horizontal part of a unit vector: below 0.25 the look is steeper than about 75
// degrees, and its yaw means little.
constexpr float k_HorizontalMinima = 0.25f;
constexpr float k_DistanciaDoAlvo = 100;
// The look's weights on a horse.
constexpr float k_CorpoDeFabrica = 0.025f;
constexpr float k_CabecaDeFabrica = 0.2f;
constexpr float k_TravaDeFabrica = 0.35f;

Static<Ref<OlharSemVirarAtras>> s_Instancia;

} // namespace

void OlharSemVirarAtras::NoBoot() {
    s_Instancia = nullptr;
}

void OlharSemVirarAtras::CriarSozinho() {
    KelsaBoot::CriarNaCidade(*s_Instancia, "Olhar Sem Virar Atras", CriarSozinho);
}

void OlharSemVirarAtras::onCreate() {
    if (s_Instancia) return destroy(object());
    s_Instancia = this;
}

void OlharSemVirarAtras::onUpdate() {
    // A lost or inactive reference brings on the search at once, without waiting for the timer.
    if (Time::unscaledNow() >= m_Proxima || !m_IK || !m_Cabeca || !m_JogadorVisto ||
        !m_JogadorVisto->activeInHierarchy() || !m_IK->object()->activeInHierarchy()) {
        m_Proxima = Time::unscaledNow() + k_Intervalo;
        Resolver();
    }
    if (!m_IK || !m_Cabeca || !m_JogadorVisto || !m_IK->isActiveAndEnabled()) return Soltar();

    const bool aCavalo = m_Locomocao && m_Locomocao->isActive<RideAbility>();
    if (aCavalo) PesosDeFabrica();
    if (aCavalo || (m_Locomocao && m_Locomocao->isActive<DriveAbility>()))
        Soltar();
    else
        Olhar();
}

void OlharSemVirarAtras::Olhar() {
    const Vec3 cabeca = m_Cabeca->position();
    const Vec3 ateOAlvo = m_IK->defaultLookPosition() - cabeca;
    // Too short to normalise. The target set before stays in force.
    if (ateOAlvo.lengthSquared() < 1e-6f) return;
    const Vec3 direcao = ateOAlvo.normalized();
    const Vec3 cima = m_JogadorVisto->transform()->up(), frente = m_JogadorVisto->transform()->forward();

    // The dot product of two unit vectors is the sine of the angle above the body's horizontal
    // plane; a look 70 degrees up is held at 45.
    const float arfagem = math::clamp(math::asinDeg(dot(cima, direcao)), -ArfagemMaxima, ArfagemMaxima);
    // Has to come before the next statement, which turns by the m_GuinadaEntregue it updates.
    Entregar(GuinadaDesejada(frente, projectOnPlane(direcao, cima), cima));
    const Vec3 olhar =
        cima * math::sinDeg(arfagem) + Quat::angleAxis(m_GuinadaEntregue, cima) * frente * math::cosDeg(arfagem);
    for (const Ref<CharacterIk>& ik : m_Todos)
        if (ik) ik->setLookPosition(cabeca + olhar * k_DistanciaDoAlvo);
    m_AlvoLigado = true;
}

float OlharSemVirarAtras::GuinadaDesejada(Vec3 frente, Vec3 horizontal, Vec3 cima) {
    if (horizontal.length() < k_HorizontalMinima) return m_TemEntregue ? m_GuinadaEntregue : 0;
    const float guinada = signedAngle(frente, horizontal, cima);
    // Behind him, the head stays over the shoulder it was last turned to.
    if (math::abs(guinada) > k_Atras) return m_UltimoLado * GuinadaMaxima;
    // Within a degree of straight ahead the sign can flicker, so the last side stands. After a
    // target at 100 degrees, one at -130 still gives 60; at -110 the side changes and the result
    // is -60.
    if (math::abs(guinada) > 1) m_UltimoLado = math::sign(guinada);
    return math::clamp(guinada, -GuinadaMaxima, GuinadaMaxima);
}

void OlharSemVirarAtras::Entregar(float desejada) {
    // The first yaw after a release is taken as it is, since there is nothing to swing from. Later
    // a step from 60 to -60 is 120 degrees and starts a swing.
    const bool saltou =
        std::exchange(m_TemEntregue, true) && math::abs(desejada - m_GuinadaEntregue) > k_SaltoQueInverte;
    if (!m_EmInversao && saltou && Time::delta() <= k_QuadroEngasgado) {
        m_EmInversao = true;
        m_VelInversao = m_TempoDaInversao = 0;
    }
    if (m_EmInversao) {
        // The floors keep a zero time step or smoothing time out of smoothDamp.
        const float dt = math::max(Time::delta(), 1e-4f);
        const float suavidade = math::max(SuavidadeDaInversao, 0.01f);
        m_TempoDaInversao += dt;
        m_GuinadaEntregue =
            math::smoothDamp(m_GuinadaEntregue, desejada, m_VelInversao, suavidade, math::kInfinity, dt);
        // The swing ends within 1.5 degrees of the goal or when its time is up, and the last line
        // then closes the gap.
        m_EmInversao =
            math::abs(m_GuinadaEntregue - desejada) > 1.5f && m_TempoDaInversao <= k_MaximoDaInversao * suavidade;
    }
    if (!m_EmInversao) m_GuinadaEntregue = desejada;
}

void OlharSemVirarAtras::Soltar() {
    // Forgetting the delivered yaw lets the next walk start at the wanted angle with no swing.
    m_EmInversao = m_TemEntregue = false;
    if (!std::exchange(m_AlvoLigado, false)) return;
    for (const Ref<CharacterIk>& ik : m_Todos)
        if (ik) ik->setLookPosition(std::nullopt);
}

void OlharSemVirarAtras::Resolver() {
    const Ref<SceneObject> jogador = JogadorAtivo::Objeto();
    const Ref<Animator> animador = JogadorAtivo::AnimadorHumanoide(jogador);
    if (!animador || !animador->get<CharacterIk>()) return Esquecer();

    // Asked twice a second: the list found last time is reused rather than a new one made.
    std::vector<Ref<CharacterIk>>& todos = m_Busca;
    animador->getAll(todos);
    if (jogador != m_JogadorVisto || todos != m_Todos) {
        // Done while m_Todos still names the old components, or they would keep the target.
        Soltar();
        Log::info(
            "[OlharSemVirarAtras] olhar limitado a +-{:.0f} / +-{:.0f} graus em {} ({} ZividizarED em {}), so a pe.",
            GuinadaMaxima, ArfagemMaxima, jogador->name(), todos.size(), animador->name());
    }
    m_JogadorVisto = jogador;
    std::swap(m_Todos, todos);
    // The list has an entry, because the get above found a CharacterIk on the same animator.
    m_IK = m_Todos.front();
    m_Cabeca = animador->bone(HumanBone::Head);
    m_Locomocao = jogador->get<CharacterMotor>();
}

void OlharSemVirarAtras::Esquecer() {
    Soltar();
    m_JogadorVisto = nullptr;
    m_IK = nullptr;
    m_Cabeca = nullptr;
    m_Locomocao = nullptr;
    m_Todos.clear();
}

void OlharSemVirarAtras::PesosDeFabrica() {
    for (const Ref<CharacterIk>& ik : m_Todos) {
        if (!ik) continue;
        // min and max only tighten: a body weight of 0.3 becomes 0.025, and one of 0.01 stays.
        ik->lookBodyWeight = math::min(ik->lookBodyWeight, k_CorpoDeFabrica);
        ik->lookHeadWeight = math::min(ik->lookHeadWeight, k_CabecaDeFabrica);
        ik->lookClamp = math::max(ik->lookClamp, k_TravaDeFabrica);
    }
}

} // namespace KelsaPersonagem
