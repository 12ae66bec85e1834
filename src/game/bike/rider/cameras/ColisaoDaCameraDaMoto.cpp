/*
 * Clears the line from the look point to the lens by correcting the camera's position at the body
 * stage. Subir first lifts the lens over ground-like faces, then Cortar pulls it in from what
 * still blocks the view. The order matters, because Cortar measures from the lifted position. Both
 * sweep with Bate, which passes over the filmed bike and thin objects, and share the statics kept
 * in m_PertoDaLinha.
 */
#include "game/bike/rider/cameras/ColisaoDaCameraDaMoto.h"

#include "engine/physics/Physics.h"
#include "game/vehicles/CamadasDeObstaculo.h"

namespace KelsaBikeIntegration {
namespace {

constexpr float k_FolgaDaParede = 0.3f;
constexpr float k_RaioDaLente = 0.1f;
constexpr float k_TempoDeVolta = 1;
constexpr float k_PegadaFina = 1;
constexpr float k_AlturaSobrePegada = 1.5f;

/// A face whose normal is this upright is risen over rather than pulled in from.
constexpr float k_ChaoAPartirDe = 0.5f;
constexpr float k_RaioDaLadeira = 0.2f;
constexpr float k_SubidaMaxima = 4;
constexpr float k_MargemDaSubida = 0.5f;
constexpr int k_PassosDaBusca = 6;
constexpr float k_TempoSubindo = 0.25f;
constexpr float k_TempoDescendo = 0.8f;

/// The share of the way back out that one step of `delta` seconds covers.
float LagShare(float delta) {
    constexpr float kRate = 4.6f;
    // Exponential, so the pace does not depend on the frame rate: a step of 0.02 s covers about
    // 9%, and about 1% is left after k_TempoDeVolta.
    return 1 - std::exp(-kRate * delta / k_TempoDeVolta);
}

} // namespace

bool ColisaoDaCameraDaMoto::Fino(const Collider& colisor) {
    const Vec3 tamanho = colisor.bounds().size();
    const float pegada = math::max(tamanho.x, tamanho.z);
    // Judged on the axis-aligned box: 0.4 by 0.3 and 3 tall is thin, while 0.8 by 0.8 and 1 tall
    // is not, as it would need a height of 1.2.
    return pegada <= k_PegadaFina && tamanho.y >= k_AlturaSobrePegada * pegada;
}

void ColisaoDaCameraDaMoto::adjust(camera_rig::VirtualCamera& camera, camera_rig::CameraStage stage,
                                   camera_rig::CameraState& state, float delta) {
    if (stage != camera_rig::CameraStage::Body || !state.lookPoint) return;
    AcharAMoto(camera);
    // On the first call, or when the camera has no previous state, both corrections snap instead
    // of easing from values that belong to another moment.
    if (!std::exchange(m_Iniciado, true) || !camera.hasPreviousState()) delta = -1;
    state.positionCorrection.y += Subir(*state.lookPoint, state.position(), delta);
    state.positionCorrection += Cortar(*state.lookPoint, state.position(), delta);
}

float ColisaoDaCameraDaMoto::Subir(Vec3 alvo, Vec3 lente, float delta) {
    const std::optional<RayHit> toque = Bate(alvo, lente, k_RaioDaLadeira, &m_PertoDaLinha);
    // Only the first face met decides. One steeper than about 60 degrees asks for no rise and is
    // left to Cortar.
    const float minima = toque && toque->normal.y >= k_ChaoAPartirDe ? MenorSubida(alvo, lente) : 0;
    const float meta = minima > 0 ? math::min(minima + k_MargemDaSubida, k_SubidaMaxima) : 0;
    if (delta < 0) {
        m_VelocidadeDaSubida = 0;
        return m_Subida = meta;
    }
    const float tempo = meta > m_Subida ? k_TempoSubindo : k_TempoDescendo;
    // The lift never eases below the least one that clears the view, so only the margin on top of
    // it arrives gradually.
    return m_Subida =
               math::max(minima, math::smoothDamp(m_Subida, meta, m_VelocidadeDaSubida, tempo, math::kInfinity, delta));
}

Vec3 ColisaoDaCameraDaMoto::Cortar(Vec3 alvo, Vec3 lente, float delta) {
    const float distancia = distance(alvo, lente);
    const std::optional<RayHit> parede = Bate(alvo, lente, k_RaioDaLente, &m_PertoDaLinha);
    // Stops 0.3 short of the wall, or halfway to it when it is nearer than 0.6: a hit at 2 leaves
    // 1.7, and one at 0.4 leaves 0.2.
    const float livre = parede ? math::max(parede->distance - k_FolgaDaParede, parede->distance / 2) : distancia;
    const float corte = math::max(0, distancia - livre);
    // In at once, and out gently.
    m_Corte = corte < m_Corte && delta >= 0 ? math::lerp(m_Corte, corte, LagShare(delta)) : corte;
    if (distancia < 0.01f) m_Corte = 0;
    if (m_Corte <= 0.001f) return {};

    const Vec3 correcao = (alvo - lente) * (m_Corte / distancia);
    const float minima = math::min(distancia, NuncaMaisPertoQue), resta = distancia - m_Corte;
    // Makes up with height for what the pull-in took, as the third side of a right triangle: with
    // 0.72 left of a minimum of 1.2, it rises 0.96.
    float subida = std::sqrt(math::max(0, minima * minima - resta * resta));
    const Vec3 puxada = lente + correcao;
    if (const std::optional<RayHit> teto = Bate(puxada, puxada + Vec3::up() * subida, k_RaioDaLente))
        subida = math::max(teto->distance - k_FolgaDaParede, 0);
    return correcao + Vec3::up() * subida;
}

std::optional<RayHit> ColisaoDaCameraDaMoto::Bate(Vec3 de, Vec3 ate, float raio, Physics::NearbyStatics* perto) const {
    if (distance(de, ate) < 0.01f) return std::nullopt;
    std::array<RayHit, 32> acertos;
    const Probe bola = Probe::sphere(de, raio);
    const LayerMask mascara = KelsaVeiculos::CamadasDeObstaculo::Mascara();
    // Leaves too, which nothing but a camera meets.
    const int quantos = perto ? Physics::sweepAll(bola, ate - de, acertos, distance(de, ate), mascara, Triggers::Ignore,
                                                  {}, *perto, OptIn::Include)
                              : Physics::sweepAll(bola, ate - de, acertos, distance(de, ate), mascara, Triggers::Ignore,
                                                  OptIn::Include);
    // Hits at distance 0 are skipped, so that a collider touching the sphere at its start does not
    // count as blocking.
    for (const RayHit& acerto : std::span(acertos).first(quantos))
        if (acerto.distance > 0 && !EhAMoto(acerto.body) && !Fino(*acerto.collider)) return acerto;
    return std::nullopt;
}

/// 0 when even the greatest rise would not clear the view.
float ColisaoDaCameraDaMoto::MenorSubida(Vec3 alvo, Vec3 lente) const {
    const auto tapada = [&](float subida) {
        return Bate(alvo, lente + Vec3::up() * subida, k_RaioDaLadeira).has_value();
    };
    if (tapada(k_SubidaMaxima)) return 0;
    float baixa = 0, alta = k_SubidaMaxima;
    // Halving relies on every rise above a clear one being clear too. Six steps narrow 4 down to
    // 0.0625, and alta is returned because it has itself been tested clear.
    for (int passo = 0; passo < k_PassosDaBusca; ++passo) {
        const float meio = (baixa + alta) / 2;
        (tapada(meio) ? baixa : alta) = meio;
    }
    return alta;
}

} // namespace KelsaBikeIntegration
