/*
 * Moves a gate between its closed pose, fraction 0, and its open one, fraction 1. Orders only set
 * the target; each physics step then asks whether closing is barred, tests the path ahead,
 * advances the motor, lets the shown position trail it smoothly and adds a thud at the ends.
 * Closing on something reverses the gate, while opening into something makes it wait. It registers
 * with the central, which offers the nearest gate to the player and toggles it.
 */
#include "game/world/gates/PortaoBasculante.h"

#include "engine/physics/Queries.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/bike/physics/NaoEChaoDaMoto.h"
#include "game/jobs/services/AvisoDeAcao.h"
#include "game/world/gates/CentralDosPortoes.h"
#include "game/world/gates/GenteEVeiculos.h"

namespace KelsaPortoes {
namespace {

constexpr float kIntervaloDosAvisos = 2.5f;
constexpr float kDuracaoDoAviso = 1.8f;
constexpr float kFrequenciaDoBaque = 7;
constexpr float kAmortecimentoDoBaque = 0.22f;

int MenorEixo(Vec3 v) {
    return v.x <= v.y && v.x <= v.z ? 0 : v.y <= v.z ? 1 : 2;
}

} // namespace

Static<std::function<std::optional<std::string>(Ref<PortaoBasculante>)>> PortaoBasculante::ImpedirFechar;

void PortaoBasculante::ZerarImpedimento() {
    *ImpedirFechar = nullptr;
}

void PortaoBasculante::onCreate() {
    m_Corpo = getOrAdd<RigidBody>();
    m_Corpo->setKinematic(true);
    getOrAdd<Brivo_Pro::NaoEChaoDaMoto>();
    m_Pai = transform()->parent();
    m_PosicaoFechada = transform()->localPosition();
    m_RotacaoFechada = transform()->localRotation();
    if (const Ref<MeshRenderer> desenho = get<MeshRenderer>(); desenho && desenho->mesh()) {
        // Poses carry no scale, so the mesh's centre and half-size take it here. The half-size
        // drops the sign, since a mirrored scale would make it negative.
        m_CentroDaMalha = desenho->mesh()->bounds().center * transform()->worldScale();
        m_MeiaDaMalha = desenho->mesh()->bounds().extents * absEach(transform()->worldScale());
    }
    if (!poseAbertaDefinida) {
        // Leaving here keeps the gate unready, so it ignores orders and is not offered to the
        // player.
        return Log::warning(
            "[Portao] {} sem pose aberta: rode Tools/Mapa/Portoes: instalar, ou preencha 'Posicao Aberta' e 'Rotacao Aberta' no componente (o 'Pose Aberta Definida' liga sozinho).",
            name());
    }
    // A sliding gate has no turn to take an axis from.
    if (angle(m_RotacaoFechada, rotacaoAberta) > 0.1f) {
        // The axis of the turn from closed to open, in the parent's space; the thud shakes the
        // gate about it.
        float graus = 0;
        (rotacaoAberta * m_RotacaoFechada.inverse()).toAngleAxis(graus, m_EixoDoBaque);
    }
    AjustarMotor();
    if (comecaAberto) {
        // All three must agree, or the gate would start moving on its first step.
        m_Motor.Posicao = m_Alvo = m_Vista = 1;
        Aplicar(1, 0, true);
    }
    m_Pronto = true;
}

void PortaoBasculante::onEnable() {
    if (m_Pronto) CentralDosPortoes::Registrar(this);
}

void PortaoBasculante::onStart() {
    if (som) m_Som.emplace(*object(), volume, 0.8f, 35);
}

void PortaoBasculante::onUpdate() {
    if (m_Som) m_Som->Atualizar(m_Esperando ? 0 : m_Motor.Rapidez(), Time::delta());
}

void PortaoBasculante::onDisable() {
    CentralDosPortoes::Tirar(this);
    if (m_Som) m_Som->Parar();
}

// Fits the whole travel, ramps included, into the given time. With 10 seconds and a ramp share of
// 0.2, each ramp lasts 2 seconds, the top speed is 1 / 8 = 0.125 and the acceleration 0.0625; the
// travel is then 0.125 + 0.75 + 0.125 = 1. The clamps keep both divisors above zero.
void PortaoBasculante::AjustarMotor() {
    const float total = math::max(segundos, 0.2f);
    const float rampa = total * math::clamp(arranque, 0.05f, 0.5f);
    m_Motor.VelocidadeMaxima = 1 / (total - rampa);
    m_Motor.Aceleracao = m_Motor.VelocidadeMaxima / rampa;
    m_Motor.Frenagem = 8 * m_Motor.Aceleracao;
    m_Motor.Minimo = 0;
    m_Motor.Maximo = 1;
}

void PortaoBasculante::Alternar() {
    if (!m_Pronto) return;
    if (const auto frase = AbrindoOuAberto() ? Impedimento() : std::nullopt) {
        // An order that is refused gets its answer at once, even just after another notice.
        m_ProximoAviso = 0;
        return Avisar(*frase);
    }
    m_Esperando = false;
    m_Alvo = AbrindoOuAberto() ? 0 : 1;
    // A turn that was ordered brakes at the ordinary rate.
    m_Motor.Emergencia = false;
}

void PortaoBasculante::Abrir() {
    if (m_Pronto) m_Alvo = 1;
}

void PortaoBasculante::Fechar() {
    if (!m_Pronto) return;
    if (const auto frase = Impedimento()) return Avisar(*frase);
    m_Alvo = 0;
}

Vec3 PortaoBasculante::Centro() const {
    // Measured at the closed pose, so the button and its range stay put while the gate moves.
    return m_Pronto ? Pose(0).transformPoint(m_CentroDaMalha) : transform()->position();
}

engine::Pose PortaoBasculante::Pose(float fracao) const {
    const Vec3 posicao = lerpUnclamped(m_PosicaoFechada, posicaoAberta, fracao);
    const Quat rotacao = slerpUnclamped(m_RotacaoFechada, rotacaoAberta, fracao);
    if (!m_Pai) return {posicao, rotacao};
    return {m_Pai->transformPoint(posicao), m_Pai->rotation() * rotacao};
}

void PortaoBasculante::Aplicar(float fracao, float baqueEmGraus, bool imediato) {
    auto [posicao, rotacao] = Pose(fracao);
    if (math::abs(baqueEmGraus) > 0.0001f) {
        rotacao = Quat::angleAxis(baqueEmGraus, m_Pai ? m_Pai->rotation() * m_EixoDoBaque : m_EixoDoBaque) * rotacao;
    }
    if (imediato) return transform()->setPose(posicao, rotacao);
    m_Corpo->moveTo(posicao);
    m_Corpo->turnTo(rotacao);
}

bool PortaoBasculante::CaminhoOcupado(float fracao) const {
    const engine::Pose pose = Pose(fracao);
    Vec3 folga = Vec3::one() * 0.1f;
    // The thinnest axis gets the wider margin: half-sizes of 1.5, 1 and 0.05 become 1.6, 1.1 and
    // 0.3.
    folga[MenorEixo(m_MeiaDaMalha)] = 0.25f;
    return Physics::overlapsAny(Probe::box(pose.transformPoint(m_CentroDaMalha), m_MeiaDaMalha + folga, pose.rotation),
                                GenteEVeiculos::ComTrafego(), Triggers::Ignore);
}

bool PortaoBasculante::EmRepouso() const {
    // The follower's lag needs a tighter limit than its own test gives, or the last pose would
    // show a jump.
    return m_Motor.ParadoEm(m_Alvo) && math::abs(m_Suave.Valor) < 0.0001f && m_Suave.Quieta() && m_Baque.Quieta() &&
           m_BaquePendente == 0;
}

void PortaoBasculante::onPhysicsStep() {
    if (!m_Pronto) return;
    if (EmRepouso()) {
        // Only the first step at rest sets the exact final pose; later ones do nothing.
        if (!std::exchange(m_Andando, false)) return;
        m_Suave.Zerar();
        m_Vista = m_Motor.Posicao;
        return Aplicar(m_Vista, 0, false);
    }
    m_Andando = true;
    const float dt = Time::delta();
    // This comes before the path test because it may turn the target back to open.
    ConsultarImpedimento();
    m_Esperando = PrecisaEsperar(dt);
    if (m_Esperando) {
        m_Motor.Velocidade = 0;
        Avisar("Saia da frente do portão");
    } else {
        MoverMotor(dt);
    }
    SeguirSuave(dt);
    m_Baque.Passo(kFrequenciaDoBaque, kAmortecimentoDoBaque, 0, dt);
}

void PortaoBasculante::ConsultarImpedimento() {
    if (AbrindoOuAberto() || !*ImpedirFechar || Time::now() < m_ProximaConsulta) return;
    // Asks at most once every quarter of a second while closing.
    m_ProximaConsulta = Time::now() + 0.25f;
    if (const auto frase = Impedimento()) Reabrir(*frase);
}

bool PortaoBasculante::PrecisaEsperar(float dt) {
    if (!sensor) return false;
    const float atual = m_Motor.Posicao;
    const float proximo = m_Motor.Prever(m_Alvo, dt);
    // From a standstill the predicted step can be too small to give a direction. A gate already
    // waiting goes on waiting while the way just ahead, towards open, is taken.
    if (math::abs(proximo - atual) <= 0.000001f) return m_Esperando && CaminhoOcupado(math::clamp01(atual + 0.03f));
    const float sentido = math::sign(proximo - atual);
    // Looks past the next step by the stopping distance and a margin: at 0.125 a second with a
    // braking rate of 0.5, that is about 0.016 + 0.015.
    const float adiante = math::clamp01(proximo + sentido * (m_Motor.DistanciaDeParada() + 0.015f));
    // The halfway pose catches what stands between the present place and the far one.
    if (!CaminhoOcupado((atual + adiante) / 2) && !CaminhoOcupado(adiante)) return false;
    if (sentido < 0) Reabrir("Tem alguém no caminho do portão");
    return sentido > 0;
}

void PortaoBasculante::MoverMotor(float dt) {
    // Only the step on which the motor comes to a stop at an end calls for a thud. Its sign gives
    // the direction of the kick, positive for closing.
    const bool andava = m_Motor.Velocidade != 0;
    m_Motor.Passo(m_Alvo, dt);
    if (!andava || m_Motor.Velocidade != 0) return;
    if (m_Motor.Posicao <= 0) m_BaquePendente = 1;
    if (m_Motor.Posicao >= 1) m_BaquePendente = -1;
}

// A critically damped follower, solved exactly for a motor standing still during the step, so a
// long step cannot make it unstable. Where the clamp cuts the result, the speed is dropped too, so
// that it does not go on pushing against the end.
void PortaoBasculante::SeguirSuave(float dt) {
    const float omega = math::kTau * math::max(suavidade, 0.1f);
    const float queda = std::exp(-omega * dt);
    const float atraso = m_Vista - m_Motor.Posicao;
    const float impulso = m_Suave.Velocidade + omega * atraso;
    const float vista = m_Motor.Posicao + queda * (atraso + impulso * dt);
    m_Vista = math::clamp01(vista);
    m_Suave = {m_Vista - m_Motor.Posicao, vista == m_Vista ? queda * (m_Suave.Velocidade - omega * impulso * dt) : 0};

    if (m_BaquePendente != 0) {
        const bool fechando = m_BaquePendente > 0;
        // The shown gate trails the motor, so the thud waits until the gate is seen to arrive.
        if (math::abs(m_Vista - (fechando ? 0 : 1)) < 0.003f) {
            m_Baque.Velocidade += std::exchange(m_BaquePendente, 0) * baque * 25;
            if (m_Som) m_Som->Bater(fechando ? 1 : 0.7f);
        } else if (m_Motor.Posicao > 0 && m_Motor.Posicao < 1) {
            // The motor has left the end before the gate got there, so there is nothing to hit.
            m_BaquePendente = 0;
        }
    }
    Aplicar(m_Vista, m_Baque.Valor, false);
}

void PortaoBasculante::Reabrir(std::string_view frase) {
    m_Alvo = 1;
    // Brakes at the emergency rate, eight times the ordinary one, until the gate heads for open.
    m_Motor.Emergencia = true;
    Avisar(frase);
}

void PortaoBasculante::Avisar(std::string_view frase) {
    if (Time::now() < m_ProximoAviso) return;
    // The interval starts even when the player is too far away to be shown the notice.
    m_ProximoAviso = Time::now() + kIntervaloDosAvisos;
    if (CentralDosPortoes::JogadorPerto(this)) KelsaTrabalhos::AvisoDeAcao::Segurar(frase, kDuracaoDoAviso);
}

// Gives the reason why the gate may not close, or nothing where no callback is set or it has no
// objection.
std::optional<std::string> PortaoBasculante::Impedimento() {
    std::optional<std::string> frase;
    if (*ImpedirFechar) guarded(name(), [&] { frase = ImpedirFechar(this); });
    return frase;
}

} // namespace KelsaPortoes
