// The seat's height, the slides onto and across the seats, and the steering wheel.

#include "framework/onfoot/abilities/DriveAbility.h"
#include "game/car/input/Vekt_Inputs.h"
#include "game/vehicles/car_bridge/Comum.h"
#include "game/vehicles/car_bridge/CorpoDoCarro.h"

namespace KelsaCarIntegration {
namespace {

// Changes in seat height below 5 mm count as none, so no slide is started for them.
constexpr float k_MenorAjuste = 0.005f;
// Hips heights over the root that are believed for someone sitting; a reading outside them is
// tried again or given up.
constexpr Vec2 k_QuadrilPlausivel{0.1f, 0.6f};
// The rise at the middle of a crossing, along the car's up axis.
constexpr float k_ArcoDaTravessia = 0.04f;
/// Half the stick, held this long, turns any healthy car's wheels past the check's 3 degrees.
constexpr float k_VolantePedido = 0.5f, k_TempoDoVolantePedido = 1;

} // namespace

/// Puts hips that high over the root on the cushion. True when the seats moved.
bool VektDriveSource::PorOBancoNaAltura(float quadril) {
    // The root goes below the cushion by the height of his hips. With the cushion at 0.55 and hips
    // at 0.35 the seat goes to 0.20, unless the ground plus 1 cm is higher.
    const float y = math::max(AlturaDoChao(*transform()) + 0.01f, m_BancoDoModelo.y - quadril);
    if (math::abs(m_DriverLocation->localPosition().y - y) < k_MenorAjuste) return false;
    // Both seats share one height, so a crossing between them starts and ends level.
    for (const Ref<Transform>& assento : {m_DriverLocation, m_AssentoDoPassageiro})
        if (assento) assento->setLocalPosition(assento->localPosition().withY(y));
    return true;
}

void VektDriveSource::AjustarOBancoAoQuadrilConhecido() {
    if (m_BancoDoModeloTemAltura && m_DriverLocation)
        PorOBancoNaAltura(MedidasDosClipes::QuadrilSentadoNoCarro(Humanoide(), k_QuadrilSentado));
}

// Reads the hips from the live pose, in the root's space. AtualizarDirigindo calls this again each
// frame while m_BancoCalibrado is false.
void VektDriveSource::AjustarOBancoAoRig(bool deslizar) {
    const Ref<Animator> animador = Humanoide();
    // Set before the checks, so a car with no known cushion height, no seat or no rig is not asked
    // again.
    m_BancoCalibrado = true;
    if (!m_BancoDoModeloTemAltura || !m_DriverLocation || !animador) return;

    const Transform& raiz = *m_Piloto->transform();
    const float quadril = raiz.inverseTransformPoint(animador->bone(HumanBone::Hips)->position()).y;
    if (quadril >= k_QuadrilPlausivel.x && quadril <= k_QuadrilPlausivel.y) {
        MedidasDosClipes::GuardarQuadrilSentadoNoCarro(animador, quadril);
        // A slide already running needs no restart, since Deslizar reads the seat's position
        // afresh and follows the new height.
        if (PorOBancoNaAltura(quadril) && deslizar && !Deslizando())
            ComecarODeslize(raiz.position(), m_TempoParaAssentar);
    } else if (Time::now() <= m_CalibrarAte) {
        // Leaves the matter open for the next frame. EnteredVehicle sets how long this may go on.
        m_BancoCalibrado = false;
    } else {
        Avisar(fmt::format(
            "desisti de medir o quadril sentado. A ultima leitura foi {:.4f} m, fora da faixa de 0,10 a 0,60 -- perto de 0,95 quer dizer que a pose lida era a de EM PE. O banco fica na altura da constante do Kelsa.",
            quadril));
    }
}

// Sliding

bool VektDriveSource::Deslizando() const {
    // A negative start means no slide. A slide ends by the clock alone, so nothing has to clear
    // it.
    return m_Deslize.comecou >= 0 && m_CursorDoAssento && Time::now() < m_Deslize.comecou + m_Deslize.duracao;
}

void VektDriveSource::ComecarODeslize(Vec3 origem, float duracao) {
    if (!m_CursorDoAssento || !m_DriverLocation) return;
    // Back to the plain slide: no target means the driver's seat. Callers that want a target or an
    // arc must set them after this call, or they are lost here.
    m_Deslize.alvo = nullptr;
    m_Deslize.arco = 0;
    // The start is kept in the car's space, so the slide holds its path while the car moves.
    m_Deslize.deLocal = NoCarro(origem);
    // Deslizar divides by the duration, so it must not be zero.
    m_Deslize.duracao = math::max(duracao, 0.01f);
    m_Deslize.comecou = Time::now();
    // DriverLocation() hands out the cursor as soon as the slide begins, so it must already stand
    // where he is.
    m_CursorDoAssento->setPose(origem, m_DriverLocation->rotation());
}

// The seat serves here for the length of the trip, not as the target. With 0.8 m at 0.4 m/s the
// crossing takes 2 s, or m_TempoParaPassarParaOVolante if that is longer.
void VektDriveSource::ComecarATravessia(Vec3 origem, Ref<Transform> assento) {
    const float caminho = assento ? distance(origem, assento->position()) : 0;
    ComecarODeslize(origem,
                    math::max(m_TempoParaPassarParaOVolante, caminho / math::max(m_VelocidadeDaTravessia, 0.1f)));
    m_Deslize.arco = k_ArcoDaTravessia;
}

void VektDriveSource::Deslizar() {
    if (!Deslizando() || !m_DriverLocation) return;
    const Transform& alvo = m_Deslize.alvo ? *m_Deslize.alvo : *m_DriverLocation;
    const float andado = math::smooth01((Time::now() - m_Deslize.comecou) / m_Deslize.duracao);
    // The sine is zero at both ends, so he leaves and lands at seat height. Plain slides have no
    // arc and get no hop.
    const Vec3 pulo = transform()->up() * (std::sin(andado * math::kPi) * m_Deslize.arco);
    m_CursorDoAssento->setPose(lerp(transform()->transformPoint(m_Deslize.deLocal), alvo.position(), andado) + pulo,
                               alvo.rotation());
}

bool VektDriveSource::NoAssentoDeSaida(Personagem personagem) const {
    return personagem && m_AssentoDoPassageiro &&
           (personagem->transform()->position() - m_AssentoDoPassageiro->position()).flat().length() <= k_NoAssento;
}

bool VektDriveSource::PrecisaDaTravessia(Personagem personagem) const {
    return !m_Deslize.travessiaJaTentada && !NoAssentoDeSaida(personagem);
}

void VektDriveSource::ComecarTravessiaDeSaida() {
    if (m_Deslize.travessiaDeSaida || !m_Piloto || !m_AssentoDoPassageiro || !m_CursorDoAssento) return;
    // Drops the pending grip on the wheel, which AtualizarDirigindo would otherwise apply once
    // this slide ended.
    m_PrenderAoChegar = false;
    guarded("[KelsaCar]", [&] { PrenderNoColo(); });
    ComecarATravessia(m_Piloto->transform()->position(), m_AssentoDoPassageiro);
    // Must follow ComecarATravessia, which resets the target; set earlier, he would slide to the
    // driver's seat.
    m_Deslize.alvo = m_AssentoDoPassageiro;
    m_Deslize.travessiaDeSaida = true;
}

/// He asks to get out again from the other seat, and slides back if that side has closed too.
void VektDriveSource::TerminarATravessia() {
    m_Deslize.travessiaDeSaida = false;
    // Up during the request below, so that PrecisaDaTravessia does not ask for a second crossing.
    m_Deslize.travessiaJaTentada = true;
    PedirSair();
    // ExitVehicle clears m_Dirigindo, so a granted request ends here and the way back is for a
    // refusal.
    if (!m_Dirigindo || !m_Piloto) return;
    m_Deslize.travessiaJaTentada = false;
    ComecarATravessia(m_Piloto->transform()->position(), m_DriverLocation);
    guarded("[KelsaCar]", [&] { PrenderOsMembros(); });
}

// The steering wheel

void VektDriveSource::GirarOVolante() {
    // Gathers the evidence for MedirOVolanteUmaVez: the widest steering angle so far, and the
    // first moment he asked for at least half the stick.
    if (m_Ignicao.ligada) {
        m_MaiorEsterco = math::max(m_MaiorEsterco, math::abs(m_Car->steerAngle));
        // A car held by the police ignores him, rightly.
        if (m_VolantePedidoEm < 0 && m_Car->canControl &&
            math::abs(PedidoDoJogador(m_Car->Inputs()).steerInput) >= k_VolantePedido)
            m_VolantePedidoEm = Time::now();
    }
    if (!m_Volante) return;
    // The rest pose is taken once, before the first turn. Each frame starts again from it, so the
    // turns do not add up.
    if (!m_VolanteNoRepouso) m_VolanteNoRepouso = m_Volante->localRotation();
    const Vec3 eixo = m_EixoDoVolante.length() > 0.01f ? m_EixoDoVolante.normalized() : Vec3::forward();
    // The turn is on the right of the rest pose, so the axis is in the rim's own frame. A steering
    // angle of 30 with a factor of 10 gives -300 degrees.
    m_Volante->setLocalRotation(*m_VolanteNoRepouso * Quat::angleAxis(-m_Car->steerAngle * m_GrausDoVolante, eixo));
}

/// Tells a broken steering input from a missing rim.
void VektDriveSource::MedirOVolanteUmaVez() {
    constexpr float k_Espera = 6, k_MenorEsterco = 3;
    if (m_Encaixe.jaMediuOVolante || !m_Ignicao.ligada || Time::now() - m_Ignicao.quandoLigou < k_Espera) return;
    // A car driven straight is no fault: the wheels are blamed only once he has steered hard for a while.
    const bool pediuOVolante = m_VolantePedidoEm >= 0 && Time::now() - m_VolantePedidoEm >= k_TempoDoVolantePedido;
    // No verdict yet, and the flag stays down, so the question is asked again next frame.
    if (m_MaiorEsterco < k_MenorEsterco && !pediuOVolante) return;
    m_Encaixe.jaMediuOVolante = true;
    if (m_MaiorEsterco < k_MenorEsterco)
        Avisar(fmt::format(
            "VOLANTE MEDIDO -- em 6 s de motor ligado o Vkt nao esterçou (maior esterco {:.1f} graus). Quem nao vira sao as RODAS: a entrada de direcao nao esta chegando ao carro (HUD / controles de toque).", // not translated
            m_MaiorEsterco));
    else if (!m_Volante)
        Avisar(fmt::format(
            "VOLANTE MEDIDO -- esterco {:.1f} graus, mas a ponte nao tem aro apontado (nao achei f_steer* no modelo?). O volante nao vai girar.", // not translated
            m_MaiorEsterco));
}

} // namespace KelsaCarIntegration
