/*
 * Keeps the car's camera out of walls and films the car from fixed points around it. Each late
 * update reads the mode from Vekt_Camera. In the chase modes the lens is drawn in along the line
 * from the car and lifted clear of vehicles; in the fixed mode a free point with a view of the car
 * is searched for and held until the car gets too close, leaves or stays hidden. Any other mode
 * only gets the lens back where it was. The lens's local position is borrowed, so it must be
 * restored before another lens or car is taken up.
 */
#include "game/vehicles/services/CameraDoCarroSemParede.h"

#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/camera/Vekt_FixedCamera.h"
#include "game/car/trailer/Vekt_TrailerController.h"
#include "game/vehicles/CamadasDeObstaculo.h"

namespace KelsaVeiculos {
namespace {

using CameraMode = Vekt_Camera::CameraMode;

constexpr float k_OrbitaNoDedo = 10000; ///< So stiff that the orbit follows the finger exactly.
constexpr float k_PertoDemais = 0.05f;
constexpr float k_RapidezDeDescer = 3; ///< m/s
constexpr size_t k_MaximoDeAcertos = 16;
constexpr int k_CamadaDaAgua = 4;

// Where a fixed point is looked for, best first.
constexpr float k_FracoesAFrente[] = {1, 0.7f, 1.3f, 0.45f};
constexpr float k_DistanciasDaPista[] = {6, 9, 4};
constexpr float k_AlturasDaFixa[] = {1.8f, 3, 1.4f};
constexpr Vec3 k_PorTras{3, 4, 9}; ///< Aside, up and behind.
constexpr float k_SegundosAFrente = 2.2f;
constexpr float k_MenosAFrente = 14;
constexpr float k_MaisAFrente = 34;
constexpr float k_Andando = 2; ///< m/s

// What makes a fixed point good, in metres.
constexpr float k_AlturaDoRaio = 40;
constexpr float k_ComprimentoDoRaio = 90;
constexpr float k_ChaoAcimaDoFoco = 4;
constexpr float k_ChaoAbaixoDoFoco = 10;
constexpr float k_RaioLivre = 0.5f;
constexpr float k_RaioDaVisada = 0.2f;
constexpr float k_AntesDoFoco = 0.8f;
constexpr float k_FixaDistanciaMinima = 3;

constexpr float k_EntreTrocas = 0.6f;
constexpr float k_TempoTapada = 0.25f;
constexpr float k_RapidezDeMirar = 10;
constexpr float k_MeiaCena = 4.5f; ///< Metres shown above and below the car.
constexpr float k_MenorCampo = 18;
constexpr float k_MaiorCampo = 65;

// Uses unscaled time, so slow motion does not slow the camera.
float Aproximacao(float rapidez) {
    return 1 - std::exp(-rapidez * Time::unscaledDelta());
}

bool EhPerseguicao(CameraMode modo) {
    using enum CameraMode;
    return modo == TPS || modo == CINEMATIC || modo == TOP || modo == TRUCKTRAILER;
}

Vec3 Velocidade(Vekt_CarController& carro) {
    return carro.Rigid() ? carro.Rigid()->velocity() : Vec3();
}

/// How far a sphere gets before it meets the world, when it does; with `folhas`, the leaves of the crowns too.
std::optional<float> Obstaculo(Vec3 de, Vec3 direcao, float distancia, float raio, OptIn folhas, const Transform* carro,
                               const Transform* reboque = nullptr) {
    // Hits at distance zero are things the sphere already overlaps at its start. Counting them
    // would shorten the path to nothing, so they are skipped, as are the car and its trailer.
    std::array<RayHit, k_MaximoDeAcertos> acertos;
    const int quantos = Physics::sweepAll(Probe::sphere(de, raio), direcao, acertos, distancia,
                                          CamadasDeObstaculo::Mascara(), Triggers::Ignore, folhas);
    for (const RayHit& acerto : std::span(acertos).first(quantos)) {
        if (!acerto.collider) continue;
        const Transform& dono = *acerto.collider->transform();
        if (acerto.distance > 0 && !dono.isChildOf(carro) && !dono.isChildOf(reboque)) return acerto.distance;
    }
    return std::nullopt;
}

bool Tapada(Vec3 ponto, Vec3 foco, const Transform& carro) {
    // Under 1 m the view counts as open. The sweep ends 0.8 m before the focus, so what lies right
    // at the car does not block it: 10 m apart, 9.2 m are checked.
    const float distancia = distance(ponto, foco);
    // A fixed point that sees the car only through leaves is no good one.
    return distancia >= 1 &&
           Obstaculo(ponto, foco - ponto, distancia - k_AntesDoFoco, k_RaioDaVisada, OptIn::Include, &carro);
}

Static<std::optional<LayerMask>> s_MascaraDeSolidos;

/// The world with vehicles and people in it, built once.
LayerMask MascaraDeSolidos() {
    if (!*s_MascaraDeSolidos)
        *s_MascaraDeSolidos =
            CamadasDeObstaculo::Mascara() | Layers::mask({"Vekt_Vehicle", "Qzt_TrafficVehicle", "TrafegoVeiculo",
                                                          "TrafegoPedestre", "Enemy", "Character", "BikeSolid"});
    return **s_MascaraDeSolidos;
}

// The car's own colliders do not count, so it may stand close to the point.
bool Encostado(Vec3 ponto, const Transform& carro) {
    std::array<Ref<Collider>, k_MaximoDeAcertos> encostados;
    const int quantos =
        Physics::overlap(Probe::sphere(ponto, k_RaioLivre), encostados, MascaraDeSolidos(), Triggers::Ignore);
    return std::ranges::any_of(std::span(encostados).first(quantos), [&carro](const Ref<Collider>& colisor) {
        return !colisor->transform()->isChildOf(&carro);
    });
}

/// The point `altura` above the ground there, if it is free and sees the car.
std::optional<Vec3> PontoFixoBom(Vec3 lugar, float altura, Vec3 foco, const Transform& carro) {
    // The ray starts 40 m above the car and reaches 50 m below it. Ground more than 4 m above the
    // focus, such as a roof, or more than 10 m below is refused. Water counts as ground, which
    // keeps the point above its surface.
    const auto chao = Physics::raycast(lugar.withY(foco.y + k_AlturaDoRaio), Vec3::down(), k_ComprimentoDoRaio,
                                       CamadasDeObstaculo::Mascara() | Layers::bit(k_CamadaDaAgua), Triggers::Ignore);
    if (!chao || chao->point.y > foco.y + k_ChaoAcimaDoFoco || chao->point.y < foco.y - k_ChaoAbaixoDoFoco)
        return std::nullopt;
    const Vec3 ponto = chao->point + Vec3::up() * altura;
    if (Encostado(ponto, carro) || Tapada(ponto, foco, carro)) return std::nullopt;
    return ponto;
}

// Tries up to 72 places ahead of the car and then two behind it, and takes the first good one, so
// the order within the tables is the order of preference. Height varies fastest, then distance
// from the road, then side.
std::optional<Vec3> ProcurarPontoFixo(const Transform& carro, Vec3 velocidade, Vec3 foco) {
    const float rapidez = velocidade.flat().length();
    // Up to 2 m/s the velocity says little about where the car is heading, so its nose is used
    // instead.
    Vec3 rumo = (rapidez > k_Andando ? velocidade : carro.forward()).flat().normalized();
    if (rumo == Vec3::zero()) rumo = Vec3::forward();
    // The side tried first is random, so that shots on the same stretch are not all alike.
    const Vec3 primeiroLado = cross(Vec3::up(), rumo) * (Random::value() < 0.5f ? -1 : 1);
    const Vec3 lados[] = {primeiroLado, -primeiroLado};
    // About 2.2 s of travel: 10 m/s looks 22 m ahead, a parked car still gets 14 m, and 34 m is
    // the most.
    const float aFrente = math::clamp(rapidez * k_SegundosAFrente, k_MenosAFrente, k_MaisAFrente);

    for (const float fracao : k_FracoesAFrente)
        for (const Vec3 lado : lados)
            for (const float daPista : k_DistanciasDaPista)
                for (const float altura : k_AlturasDaFixa)
                    if (auto ponto =
                            PontoFixoBom(foco + rumo * (aFrente * fracao) + lado * daPista, altura, foco, carro))
                        return ponto;
    for (const Vec3 lado : lados)
        if (auto ponto = PontoFixoBom(foco - rumo * k_PorTras.z + lado * k_PorTras.x, k_PorTras.y, foco, carro))
            return ponto;
    return std::nullopt;
}

} // namespace

// May be called again on the same camera. The camera's own occlusion is turned off so that it does
// not move the lens as well, and a stiffer orbit than the constant is left as it is.
Ref<CameraDoCarroSemParede> CameraDoCarroSemParede::Garantir(Ref<Vekt_Camera> camera) {
    if (!camera) return nullptr;
    const Ref<CameraDoCarroSemParede> semParede = camera->getOrAdd<CameraDoCarroSemParede>();
    semParede->m_Vekt = camera;
    camera->useOcclusion = false;
    camera->orbitSmooth = math::max(camera->orbitSmooth, k_OrbitaNoDedo);
    return semParede;
}

// Puts the lens back at its recorded local position and forgets the car. With the distance
// cleared, the next chase starts at the right length without easing from an old one.
void CameraDoCarroSemParede::Restaurar() {
    if (m_Camera) m_Camera->setLocalPosition(m_LocalBase);
    m_Camera = nullptr;
    m_VeiculoAnterior = nullptr;
    m_ReboqueAnterior = nullptr;
    m_Distancia.reset();
}

Vec3 CameraDoCarroSemParede::Foco(const Vekt_CarController& carro) const {
    return carro.transform()->position() + carro.transform()->up() * alturaDoFoco;
}

void CameraDoCarroSemParede::onLateUpdate() {
    if (!m_Vekt) m_Vekt = get<Vekt_Camera>();
    if (!m_Vekt) return;
    const Ref<Transform> lente = m_Vekt->actualCamera ? m_Vekt->actualCamera->transform() : nullptr;
    const Ref<Vekt_CarController> carro = m_Vekt->cameraTarget.playerVehicle;
    if (!lente || !carro || !m_Vekt->isActiveAndEnabled() || !lente->parent()) {
        // Forgetting the mode makes the next valid frame count as a fresh entry.
        m_ModoAnterior.reset();
        return Restaurar();
    }
    const CameraMode modo = m_Vekt->cameraMode;
    // An empty optional differs from every mode, so the first frame counts as entering too.
    const bool entrou = std::exchange(m_ModoAnterior, modo) != modo;
    if (EhPerseguicao(modo)) return Perseguir(lente, carro, entrou);
    Restaurar();
    if (modo == CameraMode::FIXED) Filmar(carro, entrou);
}

// Shortens the arm from focus to lens to the free length, then raises the lens if it would sit
// inside a vehicle.
void CameraDoCarroSemParede::Perseguir(Ref<Transform> lente, Ref<Vekt_CarController> carro, bool entrou) {
    const Ref<Vekt_TrailerController> reboque = carro->ConnectedTrailer();
    if (entrou || lente != m_Camera || carro != m_VeiculoAnterior || reboque != m_ReboqueAnterior) {
        // Must come before the lens is read: it undoes the last shift, so `m_LocalBase` records
        // the undisturbed position and not one already drawn in.
        Restaurar();
        m_Camera = lente;
        m_LocalBase = lente->localPosition();
        m_VeiculoAnterior = carro;
        m_ReboqueAnterior = reboque;
    }
    const Vec3 foco = Foco(*carro);
    // Measured from the recorded base and not from the lens as it stands, so last frame's
    // shortening does not feed into this one.
    const Vec3 braco = lente->parent()->transformPoint(m_LocalBase) - foco;
    const float querida = braco.length();
    // With the lens practically on the focus there is no direction to sweep, and the division
    // below would blow up.
    if (querida < k_PertoDemais) return lente->setLocalPosition(m_LocalBase);

    const Ref<Transform> raizDoReboque = reboque ? reboque->transform() : nullptr;
    // The chase view passes through the crowns, as a player expects, rather than jump in under every street tree
    // that a tall car's view reaches; trunks and walls still stop it.
    const float livre =
        Obstaculo(foco, braco, querida, raio, OptIn::Skip, carro->transform(), raizDoReboque).value_or(querida);
    // The inner `min` keeps the limits in order when the arm is shorter than the minimum: an arm
    // of 1.5 m with a minimum of 2 gives 1.5 for both.
    AcompanharDistancia(math::clamp(livre, math::min(distanciaMinima, querida), querida));

    const Vec3 ponto = foco + braco * (*m_Distancia / querida);
    const float subida = CamadasDeObstaculo::SubidaParaSairDeVeiculo(ponto, raio, carro->transform(), raizDoReboque);
    // Rises at once but sinks at 3 m/s, so 1.2 m takes 0.4 s to lose and the picture does not bob
    // between parked cars.
    m_Subida = math::max(subida, m_Subida - k_RapidezDeDescer * Time::unscaledDelta());
    lente->setPosition(ponto + Vec3::up() * m_Subida);
}

void CameraDoCarroSemParede::AcompanharDistancia(float alvo) {
    if (!m_Distancia) {
        m_Distancia = alvo;
        return;
    }
    const float rapidez = alvo < *m_Distancia ? rapidezDeEncurtar : rapidezDeAlongar;
    // The `min` keeps the lens from ever lying beyond the free length: from 6 m to 2 m it lands on
    // 2 in the same frame, while from 2 m to 6 m it eases out.
    m_Distancia = math::min(alvo, math::lerp(*m_Distancia, alvo, Aproximacao(rapidez)));
}

// Poses the fixed camera itself, so that camera's own tracking is switched off each frame.
void CameraDoCarroSemParede::Filmar(Ref<Vekt_CarController> carro, bool entrou) {
    const Ref<Vekt_FixedCamera> fixa = Vekt_FixedCamera::Existing();
    if (!fixa) return;
    fixa->canTrackNow = false;
    const Vec3 foco = Foco(*carro);
    const bool trocar = entrou || !m_PontoFixo || PrecisaDeOutroPonto(*carro, foco);
    if (trocar) EscolherPontoFixo(*carro, foco);
    // The search may have found nothing, in which case it has already changed the mode.
    if (!m_PontoFixo) return;

    const Quat mira = Quat::look(foco - *m_PontoFixo);
    const Ref<Transform> tripe = fixa->transform();
    // A new point is a cut, so the aim is set outright; on a point being held it eases after the
    // car.
    tripe->setPose(*m_PontoFixo, trocar ? mira : slerp(tripe->rotation(), mira, Aproximacao(k_RapidezDeMirar)));
    // The lens that shows 4.5 m above and below the car: about 53 degrees from 9 m and 25 from 20
    // m, within 18 to 65.
    const float campo = 2 * math::atan2Deg(k_MeiaCena, distance(*m_PontoFixo, foco));
    m_Vekt->targetFieldOfView = math::clamp(campo, k_MenorCampo, k_MaiorCampo);
}

// No change is considered within 0.6 s of the last, which keeps the picture from hopping between
// points.
bool CameraDoCarroSemParede::PrecisaDeOutroPonto(Vekt_CarController& carro, Vec3 foco) {
    const float agora = Time::unscaledNow();
    if (agora - m_FixaTrocouEm <= k_EntreTrocas) return false;
    const Vec3 ateOCarro = foco - *m_PontoFixo;
    // Being far away is reason to change only if the car is also moving off; one still approaching
    // keeps its point.
    const bool ficouParaTras = dot(Velocidade(carro), ateOCarro) > 0 && ateOCarro.length() > fixaDistanciaMaxima;
    if (ateOCarro.length() < k_FixaDistanciaMinima || ficouParaTras) return true;
    if (!Tapada(*m_PontoFixo, foco, *carro.transform())) {
        m_FixaTapadaDesde.reset();
        return false;
    }
    // The clock starts when the car is first hidden and is cleared whenever it shows again, so a
    // passing post shorter than 0.25 s causes no cut.
    if (!m_FixaTapadaDesde) m_FixaTapadaDesde = agora;
    return agora - *m_FixaTapadaDesde > k_TempoTapada;
}

// The time is stamped even when the search fails. Failure returns the camera to the chase mode,
// and the message is logged only once per component.
void CameraDoCarroSemParede::EscolherPontoFixo(Vekt_CarController& carro, Vec3 foco) {
    m_FixaTrocouEm = Time::unscaledNow();
    m_FixaTapadaDesde.reset();
    m_PontoFixo = ProcurarPontoFixo(*carro.transform(), Velocidade(carro), foco);
    if (m_PontoFixo) return;
    if (!std::exchange(m_AvisouSemPonto, true))
        Log::info(
            "[KelsaCar] camera fixa: nenhum ponto livre em volta do carro (lugar fechado?) -- voltando para a de tras.");
    m_Vekt->ChangeCamera(CameraMode::TPS);
}

} // namespace KelsaVeiculos
