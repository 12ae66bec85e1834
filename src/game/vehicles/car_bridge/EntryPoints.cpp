// Where the character stands to get in, and whether he can get there.

#include "engine/physics/BoxCollider.h"
#include "game/vehicles/car_bridge/Comum.h"
#include "game/vehicles/car_bridge/CorpoDoCarro.h"
#include "game/vehicles/car_bridge/PontoPelaMacaneta.h"
#include "game/vehicles/car_bridge/Sondas.h"

namespace KelsaCarIntegration {
namespace {

// Finds the approach point on the character's side of the car and judges whether he can walk to it
// and stand there, keeping the verdict briefly in m_PortaAvaliada. PrepararAproximacao then makes
// him the pilot and turns off his collisions with the car, and AproximacaoAbandonada takes that
// back if he never gets aboard. For a car without authored pieces, RecalcularPontoDeEntrada places
// the driver's point from the seat, door and handle, and the judging later reads that same point.
constexpr float k_ValidadeDaAvaliacao = 0.1f;
constexpr float k_MesmoLugar = 0.2f;
/// The entry clip starts this far out from the seat, and this far behind it.
constexpr Vec3 k_PontoAteOBanco{1.4367f, 0, 1.0316f};
constexpr float k_MaiorGiroParaAPorta = 25;
constexpr Vec3 k_TamanhoDoGatilho{0.8f, 1.8f, 0.8f};
/// From the door's rear edge forward, the trigger reaches this far: the exit leaves him just behind that edge, clear of
/// the swinging leaf, and he must be able to get back in from there.
constexpr float k_GatilhoAteATraseira = 1.1f;

/// The clip's own start, swung about the seat towards the door's rear edge.
LugarDeEntrada PontoPeloBanco(Vec3 assento, float chao, std::optional<float> traseiraDaPorta) {
    const float lado = math::sign(assento.x);
    const Vec3 base{lado * k_PontoAteOBanco.x, 0, -k_PontoAteOBanco.z};
    float giro = 0;
    if (traseiraDaPorta) {
        // The swing keeps the distance to the seat. A seat at z 0.2 and a door edge at -0.3 give
        // dz -0.5; the side offset grows from 1.437 to 1.697 and the point turns about 19 degrees.
        // An edge level with the seat would need about 36, which the limit cuts to 25.
        const float dz = math::clamp(*traseiraDaPorta - assento.z, base.z, 0);
        const Vec3 querido{lado * std::sqrt(math::max(base.lengthSquared() - dz * dz, 0)), 0, dz};
        giro = math::clamp(signedAngle(base, querido, Vec3::up()), -k_MaiorGiroParaAPorta, k_MaiorGiroParaAPorta);
    }
    // Position and facing take the same turn, so the clip played from here still leads to the
    // seat.
    return {assento.withY(chao) + Guinada(giro) * base, -90 * lado + giro};
}

} // namespace

Ref<ApproachPoint> VektDriveSource::LocalDeSaidaDoMotorista() const {
    if (const Ref<ApproachPoint> ponto = m_PortaDoMotorista ? m_PortaDoMotorista->get<ApproachPoint>() : nullptr)
        return ponto;
    // Without a point on the driver's door, the first one that is not on the passenger's serves,
    // even if inactive.
    for (const Ref<ApproachPoint>& ponto : getAllInChildren<ApproachPoint>(Inactive::Include))
        if (ponto->transform() != m_PortaDoPassageiro) return ponto;
    return nullptr;
}

Ref<ApproachPoint> VektDriveSource::LocalDoPassageiro() const {
    return m_PermitirEntradaPeloPassageiro && m_PortaDoPassageiro ? m_PortaDoPassageiro->get<ApproachPoint>() : nullptr;
}

Ref<ApproachPoint> VektDriveSource::PontoDoLadoDe(Vec3 posicao) const {
    const Ref<ApproachPoint> motorista = LocalDeSaidaDoMotorista(), passageiro = LocalDoPassageiro();
    if (!motorista || !passageiro || !passageiro->object()->activeInHierarchy()) return motorista;
    const float dele = NoCarro(posicao).x, daPorta = NoCarro(motorista->transform()->position()).x;
    // Near the middle line the sign of x says little, so the shorter distance decides. Elsewhere
    // the sides are compared: him at x 1.4 and the driver's point at -1.2 means the passenger's.
    const bool outroLado =
        math::abs(dele) < k_LinhaDoMeio || math::abs(daPorta) < k_LinhaDoMeio
            ? distance(posicao, passageiro->targetPosition()) < distance(posicao, motorista->targetPosition())
            : math::sign(dele) != math::sign(daPorta);
    return outroLado ? passageiro : motorista;
}

Ref<ApproachPoint> VektDriveSource::PontoDeEntradaPara(Personagem personagem, std::string& motivo) {
    motivo.clear();
    if (!personagem) return nullptr;
    estado::PortaAvaliada& avaliada = m_PortaAvaliada;
    const Vec3 onde = personagem->transform()->position();
    if (avaliada.para != personagem || Time::now() >= avaliada.ate || distance(onde, avaliada.onde) >= k_MesmoLugar) {
        // Replacing the whole record also empties the old point and reason, so the early return
        // below is remembered as a refusal without a reason for 0.1 s, unless he moves 0.2 m.
        avaliada = {personagem, onde, Time::now() + k_ValidadeDaAvaliacao};
        m_PortaEscolhida = nullptr;
        const Ref<ApproachPoint> ponto = PontoDoLadoDe(onde);
        if (!ponto || !ponto->object()->activeInHierarchy()) return nullptr;

        const Vec3 destino = ponto->targetPosition();
        Sondas sondas(*transform(), personagem);
        if (!sondas.VagaLivre(destino)) {
            avaliada.motivo = "Sem espaço para entrar por este lado.";
        } else if (!sondas.CaminhoLivreEntre(onde, destino, onde.y, destino.y)) {
            avaliada.motivo = "Caminho até a porta bloqueado.";
        } else {
            avaliada.ponto = ponto;
            m_PortaEscolhida = ponto->transform();
        }
    }
    // The record holds a string_view, which works because the reasons are literals; text built at
    // run time would dangle.
    motivo = avaliada.motivo;
    return avaliada.ponto;
}

void VektDriveSource::PrepararAproximacao(Personagem personagem) {
    if (!personagem || m_Dirigindo) return;
    m_Piloto = personagem;
    RecolherColisoresAgora();
    m_Entrando = true;
    m_InicioDaEntrada = Time::now();
    IgnorarColisoesComOPiloto(true);
}

void VektDriveSource::AproximacaoAbandonada() {
    // Once he is a child of the car he is aboard, and his collisions with it must stay off.
    if (m_Dirigindo || !m_Entrando || (m_Piloto && m_Piloto->transform()->parent() == transform())) return;
    m_Entrando = false;
    m_FramesDaAproximacao = 0;
    m_InicioDaEntrada = -1;
    m_PortaEscolhida = nullptr;
    IgnorarColisoesComOPiloto(false);
}

/// He stands upright beside a car that does not.
void VektDriveSource::ManterPontosDeEntradaEmPe() {
    constexpr float k_Tolerancia = 0.1f;
    std::erase_if(m_PontosDeEntrada, [](const estado::PontoEmPe& cada) { return !cada.ponto; });
    if (m_PontosDeEntrada.empty())
        for (const Ref<ApproachPoint>& ponto : getAllInChildren<ApproachPoint>(Inactive::Include))
            m_PontosDeEntrada.push_back({ponto->transform(), ponto->transform()->localRotation()});
    for (const auto& [ponto, rotacaoLocal] : m_PontosDeEntrada) {
        // Built from the stored local rotation, not the current one, so repeated corrections do
        // not add up.
        const Quat querida = EmPe(ponto->parent() ? ponto->parent()->rotation() * rotacaoLocal : rotacaoLocal);
        if (angle(ponto->rotation(), querida) > k_Tolerancia) ponto->setRotation(querida);
    }
}

void VektDriveSource::RecalcularPontoDeEntrada() {
    // Moving the point while he is on his way in would shift his target.
    if (m_PecasAutoradas || m_Dirigindo || m_Entrando || !m_MountPointsRoot || !m_DriverLocation) return;
    if (const Ref<Transform> porta = FilhoChamado(*m_MountPointsRoot, "Driver Door")) RepararPontoDeMontar(*porta);
}

void VektDriveSource::RepararPontoDeMontar(Transform& ponto) {
    const Vec3 assento = m_DriverLocation->localPosition();
    const Bounds corpo = LimitesDoCorpo(*transform());
    const float chao = AlturaDoChao(*transform());
    const std::optional<Bounds> folha = m_PivoDaPorta ? LimitesDaFolha(*transform(), *m_PivoDaPorta) : std::nullopt;

    LugarDeEntrada lugar = PontoPeloBanco(assento, chao, folha ? std::optional(folha->min().z) : std::nullopt);
    // For a seat on the left the handle decides the place, given the yaw found above; if it yields
    // none, the seat's place stands.
    if (const std::optional<Vec3> pega = MacanetaParaOPonto(); pega && assento.x < 0) {
        const float guinadaMaxima = m_CorrigirEntrada ? 120 : 115;
        lugar = PontoPelaMacaneta(assento, *pega, chao, FolgaDoPontoPelaMacaneta(), lugar.guinada, guinadaMaxima)
                    .value_or(lugar);
    }
    ponto.object()->setActive(true);
    ponto.setLocalPose(lugar.ponto, {});
    ponto.setLocalScale(Vec3::one());

    // The car is noticed from beside the door, rather than from the point itself, and from where the exit left him.
    const Vec3 centro{math::sign(assento.x) * (corpo.extents.x + 0.6f), chao + 1.15f,
                      folha ? folha->min().z + k_GatilhoAteATraseira / 2 : corpo.center.z};
    BoxCollider& gatilho = *ponto.getOrAdd<BoxCollider>();
    gatilho.setTrigger(true);
    gatilho.setSize(folha ? k_TamanhoDoGatilho.withZ(k_GatilhoAteATraseira) : k_TamanhoDoGatilho);
    // The centre is relative to the point, and plain subtraction works because the point has no
    // rotation and unit scale. With the door edge at z -0.3, centro is at 0.25 and the box spans
    // -0.3 to 0.8.
    gatilho.setCenter(centro - lugar.ponto);

    ApproachPoint& local = *ponto.getOrAdd<ApproachPoint>();
    local.offset = {};
    local.yawOffset = lugar.guinada;
    local.distanceTolerance = 0.1f;
    local.angleTolerance = 5;
    local.requiresGround = local.precise = true;
}

} // namespace KelsaCarIntegration
