// Poses the bike itself where the controller does not: the bars against the rider, and the lean of a bike at rest.

#include "game/bike/rider/Comum.h"
#include "game/bike/stunts/CatalogoDeManobras.h"
#include "game/bike/stunts/ManobrasDaMoto.h"

namespace KelsaBikeIntegration {
namespace {

constexpr float k_FracaoDeSaidaPadrao = 0.55f;
// While a trick steers the bars, they may turn this many times faster than they do against the
// body.
constexpr float k_PressaDaManobra = 3;
constexpr float k_InclinaDoNpcPorSegundo = 25;

} // namespace

float LqmBikeDriveSource::TetoDoGuidaoNaMaoNoAsfalto() const {
    // Zero or less means no limit: with infinity, the clamp in GuidaoContraOCorpo lets any angle
    // through.
    return m_TetoDoGuidaoNaMaoNoAsfalto > 0 ? m_TetoDoGuidaoNaMaoNoAsfalto : math::kInfinity;
}

// Finds the pivot once and keeps it, looking again on each call while there is none. Without a
// BikeSteeringParent the steering's own parent serves, but only when the steering is its one
// child, since turning it would turn the other children too.
Ref<Transform> LqmBikeDriveSource::EixoDoGuidao() {
    if (m_Guidao.eixo || !m_BikeController) return m_Guidao.eixo;
    m_Guidao.eixo = m_BikeController->bikeReferences.BikeSteeringParent;
    if (const Ref<Transform> pai = BikeSteering() ? BikeSteering()->parent() : nullptr;
        !m_Guidao.eixo && pai && pai->childCount() == 1)
        m_Guidao.eixo = pai;
    // Read at the moment the pivot is found, before GuidaoContraOCorpo turns it. Read again later,
    // it could take a turned pivot for the rest position, and the turns would pile up.
    if (m_Guidao.eixo) m_Guidao.repouso = m_Guidao.eixo->localRotation();
    return m_Guidao.eixo;
}

// Straightens the bars and answers how they stood, for the caller to give back through
// DevolverGuidao. Both rotations must be read before they are overwritten, and EixoDoGuidao must
// run before m_Guidao.repouso is used, because it fills it in.
LqmBikeDriveSource::GuidaoGuardado LqmBikeDriveSource::GuidaoNoRepouso() {
    GuidaoGuardado guardado{.direcao = BikeSteering(), .eixo = EixoDoGuidao()};
    if (guardado.direcao) guardado.direcaoAntes = guardado.direcao->localRotation();
    if (guardado.eixo) guardado.eixoAntes = guardado.eixo->localRotation();
    DevolverGuidao({guardado.direcao, Quat(), guardado.eixo, m_Guidao.repouso});
    return guardado;
}

void LqmBikeDriveSource::DevolverGuidao(const GuidaoGuardado& guardado) {
    if (guardado.direcao) guardado.direcao->setLocalRotation(guardado.direcaoAntes);
    if (guardado.eixo) guardado.eixo->setLocalRotation(guardado.eixoAntes);
}

// Degrees of turn, as a product of weights, so any one of them at zero leaves the bars alone. With
// no trick and no steering, a wheelie at half its full angle and a trunk at half its full lean
// give a quarter of m_AnguloDoGuidaoNoGrau.
float LqmBikeDriveSource::GuidaoPedidoPeloCorpo() {
    const Ref<BikerAnimationController> boneco = m_GuidaoContraOCorpo && Montado() ? BonecoDaMoto() : nullptr;
    if (!boneco) return 0;
    const float empinada = math::clamp01(Grau() / math::max(1, boneco->wheelieCounterLeanFullAngle));
    // Steering hands the bars to the controller's own counter-steer.
    const float comando = math::abs(m_BikeController->smoothSteer);
    const float reta = m_ComandoQueCalaOCorpo > 0 ? 1 - math::smooth01(comando / m_ComandoQueCalaOCorpo) : 1;
    const float tronco = math::clamp(boneco->LadoDoTronco() / math::max(1, m_CorpoParaGuidaoCheio), -1, 1);
    return (1 - ManobrasDaMoto::PesoDaManobra(this)) * reta * empinada * m_AnguloDoGuidaoNoGrau * tronco;
}

/// The trick lets go of the bars as the wheelie sinks to where tricks end.
float LqmBikeDriveSource::PesoDaManobraNoGuidao() {
    const float peso = ManobrasDaMoto::PesoDoGuidaoDaMao(this);
    if (peso <= 0 || !m_BikeController) return peso;
    const float efetivo = m_BikeController->effectiveWheelieBalanceAngle;
    const float equilibrio = efetivo > 0 ? efetivo : m_BikeController->bikeWheelie.balanceAngle;
    const Asset<CatalogoDeManobras> catalogo = CatalogoDeManobras::Carregar();
    const float saida = catalogo ? catalogo->FracaoDeSaida : k_FracaoDeSaidaPadrao;
    // With a balance angle of 60 and an exit fraction of 0.55, the trick keeps its whole weight
    // from 33 degrees up and loses it smoothly below that, down to nothing at 0.
    return peso * math::smooth01(Grau() / math::max(1, equilibrio * saida));
}

void LqmBikeDriveSource::GuidaoContraOCorpo() {
    const Ref<Transform> eixo = EixoDoGuidao();
    if (!eixo) return;
    const float passo = Time::delta() * math::max(1, m_VelocidadeDoGuidao);
    m_Guidao.normal = math::moveTowards(m_Guidao.normal, GuidaoPedidoPeloCorpo(), passo);

    const float manobra = PesoDaManobraNoGuidao();
    // Signed, so that a steering yaw of 350 counts as -10.
    const float direcao = BikeSteering() ? math::deltaAngle(0, BikeSteering()->localEulerAngles().y) : 0;
    if (manobra <= 0) {
        // Follows the real angle of the bars while no trick holds them, so that the next trick
        // starts from where they are instead of jumping.
        m_Guidao.totalDaMao = direcao + m_Guidao.normal;
    } else {
        const float teto = TetoDoGuidaoNaMaoNoAsfalto();
        const float pedido = math::clamp(ManobrasDaMoto::GuidaoTotalDaMaoNoAsfalto(this), -teto, teto);
        m_Guidao.totalDaMao = math::moveTowards(m_Guidao.totalDaMao, pedido, k_PressaDaManobra * passo);
    }
    // Lets the frame in which the turn falls to zero still write the pivot back to its rest.
    const float antes = m_Guidao.doCorpo;
    // The trick asks for a total angle, of which the steering already makes a part, so the pivot
    // adds the remainder. For a total of 30 with the steering at 10, the pivot turns 20; at half
    // weight, with a normal turn of 4, it turns 12.
    m_Guidao.doCorpo = math::lerp(m_Guidao.normal, m_Guidao.totalDaMao - direcao, manobra);
    // At rest the pivot is left to whoever else wants it.
    if (math::max(math::abs(antes), math::abs(m_Guidao.doCorpo)) > 0.0001f)
        eixo->setLocalRotation(m_Guidao.repouso * Quat::euler(0, m_Guidao.doCorpo, 0));
}

void LqmBikeDriveSource::UpdateParkedPose() {
    UpdateFall();
    if (!m_BikeController) return;
    const bool aPe = m_State == RideState::OnFoot, caindo = m_State == RideState::Falling;
    if (m_Parada.steering && (aPe || m_State == RideState::Dismounting) && !m_Npc.pilotando && BikeSteering())
        BikeSteering()->setLocalRotation(*m_Parada.steering);

    const bool noDescanso = aPe && !m_Queda.downed && !m_Npc.pilotando;
    // Drops to zero at once when the bike is not standing parked, so that each new parking eases
    // in from the start.
    m_Parada.leanWeight = noDescanso ? math::moveTowards(m_Parada.leanWeight, 1, PassoDe(m_ParkedLeanDuration)) : 0;
    const Ref<Transform> inclinacao = LeanTransform();
    if (!inclinacao) return;

    // One branch at most poses the lean in a frame, and the order decides which. While the rider's
    // pose still has weight in a fall, the lean is left alone and the settling is held at its
    // start.
    if (caindo && m_Pose.weight > 0.01f) {
        m_Queda.leanWeight = 0;
    } else if ((aPe || caindo) && m_Queda.downed) {
        DeitarAMoto(*inclinacao);
    } else if (LevantamentoEmCurso()) {
        ErguerAMoto(*inclinacao);
    } else if (m_Npc.pilotando) {
        InclinarComONpc(*inclinacao);
    } else if (noDescanso && math::abs(m_ParkedLeanAngle) > 0.01f) {
        inclinacao->setLocalRotation(slerp(inclinacao->localRotation(), Quat::euler(0, 0, m_ParkedLeanAngle),
                                           math::smooth01(m_Parada.leanWeight)));
    }
}

Quat LqmBikeDriveSource::GiroDeitada() const {
    return Quat::euler(0, 0, m_DownedLeanAngle * m_Queda.sign);
}

void LqmBikeDriveSource::DeitarAMoto(Transform& inclinacao) {
    m_Lift.fracao = 0;
    // It lands first; from then on its height is set here.
    if (m_Queda.leanWeight == 0 && m_Rigidbody && (m_Rigidbody->frozen() & Freeze::PositionY) == Freeze::None) {
        // Still in the air: freezing the height now would leave the bike hanging there.
        if (!NoChao()) return;
        // Added to the freezes already set, so that those stay.
        m_Rigidbody->setFrozen(m_Rigidbody->frozen() | Freeze::PositionY);
    }
    m_Queda.leanWeight = math::moveTowards(m_Queda.leanWeight, 1, PassoDe(m_DownedSettleDuration));
    inclinacao.setLocalRotation(slerp(inclinacao.localRotation(), GiroDeitada(), math::smooth01(m_Queda.leanWeight)));
    if (const std::optional<float> altura = m_Rigidbody ? AlturaSustentada() : std::nullopt)
        PorARaizNaAltura(*altura, 0.005f);
}

// Moves the body only when it is off by more than the tolerance, and only in height. It uses
// m_Rigidbody unchecked, so the caller must have tested it.
void LqmBikeDriveSource::PorARaizNaAltura(float altura, float tolerancia) {
    if (math::abs(altura - transform()->position().y) > tolerancia)
        m_Rigidbody->setPosition(m_Rigidbody->position().withY(altura));
}

void LqmBikeDriveSource::InclinarComONpc(Transform& inclinacao) {
    float& aplicada = m_Npc.inclinacaoAplicada;
    // At 25 degrees a second, a lean of 10 takes 0.4 seconds to build up.
    aplicada = math::moveTowards(aplicada, m_Npc.inclinacaoParado, k_InclinaDoNpcPorSegundo * Time::delta());
    if (aplicada <= 0.01f) return;
    const Ref<Transform> pai = inclinacao.parent();
    // A local rotation is relative to the parent, so the bike's forward has to be turned into the
    // parent's space first.
    const Vec3 eixo = pai ? pai->inverseTransformDirection(BikeFlatForward()) : BikeFlatForward();
    inclinacao.setLocalRotation(Quat::angleAxis(aplicada, eixo));
}

} // namespace KelsaBikeIntegration
