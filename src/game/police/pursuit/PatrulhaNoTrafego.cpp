/*
 * Keeps a small fleet of patrol cars in the traffic spawner's pool and some of them near the
 * camera. onStart waits for the menu to go, clones the cars switched off and calls Aplicar, which
 * also answers changes of the game options by moving the fleet into or out of the pool. onUpdate
 * counts the patrols close by; when too few stay near for long enough, ForcarUma places one on a
 * lane, or RecolherALonge frees a distant one for a later try. Two slower checks return lost
 * patrols to the pool and log the state of an idle police.
 */
#include "game/police/pursuit/PatrulhaNoTrafego.h"

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Camera.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/boot/menu/KelsaMenuController.h"
#include "game/character/outfit/Capacete.h"
#include "game/police/CameraDaViatura.h"
#include "game/police/Captura.h"
#include "game/police/CoordenadorDaPolicia.h"
#include "game/police/NivelDeProcura.h"
#include "game/police/OpcoesDoJogo.h"
#include "game/police/PatrulhaDaPolicia.h"
#include "game/police/pursuit/Infracoes.h"
#include "game/vehicles/VeiculoDaGaragem.h"
#include "game/vehicles/traffic/Qzt_CarController.h"
#include "game/vehicles/traffic/Qzt_TrafficSpawner.h"
#include "game/vehicles/traffic/Qzt_Waypoint.h"

namespace ZavivuvAzuv {
namespace {

Static<int> s_Forcadas;

bool Acordado(const Ref<Qzt_CarController>& carro) {
    return carro && carro->object()->activeSelf();
}

const char* SimNao(bool valor) {
    return valor ? "True" : "False";
}

} // namespace

int PatrulhaNoTrafego::Forcadas() {
    return *s_Forcadas;
}

void PatrulhaNoTrafego::Zerar() {
    *s_Forcadas = 0;
}

Routine PatrulhaNoTrafego::onStart() {
    co_await nextFrame();
    m_Spawner = Find::first<Qzt_TrafficSpawner>(Inactive::Include);
    if (!m_Spawner) co_return;
    // The template is built now, behind the loading screen, so that taking it later holds up no frame in town.
    const auto previa = Resources::loadTemplateAsync(std::string(k_Modelo));
    // Waits for the menu to disappear, 30 s at most. Unscaled time keeps the limit running even
    // while game time is stopped.
    const float ate = Time::unscaledNow() + 30;
    while (Find::first<KelsaMenu::KelsaMenuController>(Inactive::Include) && Time::unscaledNow() < ate)
        co_await nextFrame();
    co_await realSeconds(k_FolgaDepoisDaTela);
    auto carga = Resources::loadTemplateAsync(std::string(k_Modelo));
    co_await carga;
    // The waits span many frames, in which the spawner may be destroyed, so it is tested again
    // here and in the clone loop.
    if (!m_Spawner) co_return;
    const Ref<SceneObject> modelo = carga->result;
    if (!modelo) {
        Log::warning("[ZavivuvAzuv] sem o modelo '{}': a cidade fica sem patrulhas no trafego.", k_Modelo);
        co_return;
    }
    if (!modelo->get<Qzt_CarController>()) {
        Log::warning("[ZavivuvAzuv] ZavivuvAzuv/Patrulha Vezudore nao e um carro Qzt.");
        co_return;
    }
    const Ref<SceneObject> pai = Find::byName("Qzt_TrafficVehiclesContainer", Inactive::Include);
    // At least one car is made even if Quantas is zero or negative, and the frame between clones
    // spreads their cost.
    for (int i = 0; i < math::max(1, Quantas); ++i) {
        if (i > 0) co_await nextFrame();
        if (!m_Spawner) co_return;
        const Ref<SceneObject> carro = clone(modelo.get(), Vec3::zero(), Quat::identity(), pai.get());
        carro->setName(fmt::format("Viatura em patrulha {}", i + 1));
        carro->setActive(false);
        carro->getOrAdd<PatrulhaDaPolicia>()->Preparar(m_Spawner);
        m_Minhas.push_back(carro->get<Qzt_CarController>());
    }
    // Removing first keeps a single subscription even if this runs twice.
    OpcoesDoJogo::AoMudar.remove(this, &PatrulhaNoTrafego::Aplicar);
    OpcoesDoJogo::AoMudar.add(this, &PatrulhaNoTrafego::Aplicar);
    Aplicar();
}

void PatrulhaNoTrafego::onDestroy() {
    OpcoesDoJogo::AoMudar.remove(this, &PatrulhaNoTrafego::Aplicar);
}

bool PatrulhaNoTrafego::NoPoolDoTrafego(const Ref<Qzt_CarController>& carro) const {
    const auto& pool = m_Spawner->spawnedTrafficVehicles;
    return std::find(pool.begin(), pool.end(), carro) != pool.end();
}

void PatrulhaNoTrafego::Aplicar() {
    if (!m_Spawner) return;
    const bool ligadas = OpcoesDoJogo::ViaturasLigadas();
    // m_NoPool holds the last state applied, so an option change that leaves the police as they
    // were does nothing here.
    if (ligadas == m_NoPool) return;
    m_NoPool = ligadas;
    auto& pool = m_Spawner->spawnedTrafficVehicles;
    for (const Ref<Qzt_CarController>& carro : m_Minhas) {
        if (!carro) continue;
        if (!ligadas) {
            std::erase(pool, carro);
            carro->object()->setActive(false);
        } else if (!NoPoolDoTrafego(carro)) {
            pool.push_back(carro);
        }
    }
}

// A third of the traffic limit caps the minimum, but at least one is wanted, and never more than
// the fleet holds. With MinimoNaRua at 2 and five cars, a limit of 12 gives 2, a limit of 4 gives
// 1 and a limit of 2 still gives 1.
int PatrulhaNoTrafego::Desejadas() const {
    const int porTrafego = m_Spawner ? m_Spawner->maximumActiveVehicles / 3 : 0;
    return math::min(math::max(math::min(MinimoNaRua, porTrafego), 1), int(m_Minhas.size()));
}

void PatrulhaNoTrafego::onUpdate() {
    // A switched-off spawner is streets kept empty: no patrol either.
    if (!m_Spawner || !m_Spawner->isActiveAndEnabled() || m_Minhas.empty()) return;
    const float real = Time::unscaledNow();
    if (real >= m_ProximoDiagnostico) {
        m_ProximoDiagnostico = real + 5;
        Diagnosticar();
    }
    if (m_NoPool && real >= m_ProximoConserto) {
        m_ProximoConserto = real + 5;
        ConsertarOPool();
    }
    if (!m_NoPool) return;
    if (!CoordenadorDaPolicia::PodeAgir()) {
        m_SemPatrulhaDesde = -1;
        return;
    }
    const Ref<Camera> camera = Camera::main();
    int perto = 0;
    for (const Ref<Qzt_CarController>& carro : m_Minhas)
        if (Acordado(carro) &&
            (!camera || distance(carro->transform()->position(), camera->transform()->position()) <= RaioDaCota))
            ++perto;
    if (perto >= Desejadas()) {
        m_SemPatrulhaDesde = -1;
        return;
    }
    const float agora = Time::now();
    // A negative value means that no shortage is being timed, so the first short frame only starts
    // the clock.
    if (m_SemPatrulhaDesde < 0) {
        m_SemPatrulhaDesde = agora;
        return;
    }
    // With the default 5 s, a shortage that starts at 100 s gets its first try at 105 s and, while
    // tries fail, another about every 2 s.
    if (agora - m_SemPatrulhaDesde < SegundosSemPatrulha || agora < m_ProximaForcada) return;
    m_ProximaForcada = agora + 2;
    if (!ForcarUma()) {
        // A failed try may mean that every patrol is already out, so a distant one is called in to
        // be idle next time.
        RecolherALonge(camera.get());
        return;
    }
    m_SemPatrulhaDesde = -1;
}

// Searches equally far above and below the point and keeps the acceptable hit closest to it in
// height, so a road is not mistaken for a bridge over it. With a height limit of 3 the ray starts
// 5 above the point and is 10 long. On failure acerto is left untouched.
bool PatrulhaNoTrafego::AcharAsfalto(Vec3 ponto, LayerMask mascara, RayHit& acerto) {
    const float acima = m_Spawner->maximumGroundHeightDifference + 2;
    const int quantos =
        Physics::raycastAll(ponto + Vec3::up() * acima, Vec3::down(), m_Acertos, 2 * acima, mascara, Triggers::Ignore);
    const float inclinacao = math::cosDeg(m_Spawner->maximumSpawnSlope);
    const RayHit* melhor = nullptr;
    for (const RayHit& hit : std::span(m_Acertos).first(size_t(quantos))) {
        const float diferenca = math::abs(hit.point.y - ponto.y);
        // Drops anything with a rigid body, such as a vehicle, and ground that is too steep: a
        // limit of 60 degrees needs a normal.y of at least 0.5.
        if (hit.body || hit.normal.y < inclinacao || diferenca > m_Spawner->maximumGroundHeightDifference) continue;
        if (!melhor || diferenca < math::abs(melhor->point.y - ponto.y)) melhor = &hit;
    }
    if (melhor) acerto = *melhor;
    return melhor != nullptr;
}

bool PatrulhaNoTrafego::ForcarUma() {
    const Ref<Camera> camera = Camera::main();
    if (!camera) return false;
    Ref<Qzt_CarController> patrulha;
    for (const Ref<Qzt_CarController>& carro : m_Minhas)
        if (carro && !carro->object()->activeSelf()) {
            patrulha = carro;
            break;
        }
    if (!patrulha) return false;

    const Vec3 olho = camera->transform()->position();
    int ativos = 0;
    Ref<Qzt_CarController> maisLonge;
    float longe = -1;
    for (const Ref<Qzt_CarController>& carro : m_Spawner->spawnedTrafficVehicles) {
        if (!Acordado(carro)) continue;
        ++ativos;
        // Patrols count towards the limit but are never the car sent away to make room.
        if (std::find(m_Minhas.begin(), m_Minhas.end(), carro) != m_Minhas.end()) continue;
        const float d = distance(carro->transform()->position(), olho);
        if (d > longe) {
            longe = d;
            maisLonge = carro;
        }
    }
    if (m_Spawner->maximumActiveVehicles <= 0) return false;
    // At the limit, the ordinary car farthest from the camera gives up its place, where its going
    // is least noticed.
    if (ativos >= m_Spawner->maximumActiveVehicles) {
        if (!maisLonge) return false;
        m_Spawner->DeactivateVehicle(maisLonge);
    }
    const std::vector<Ref<Qzt_Waypoint>>& candidatos = m_Spawner->waypointsInRadius;
    if (candidatos.empty()) return false;
    const Vec3 frente = camera->transform()->forward().flat().normalized();
    const int n = int(candidatos.size());
    // A random start with wrap-around varies the lane chosen and visits no index twice: with 10
    // candidates and a start of 7 the order is 7, 8, 9, 0, 1 and so on.
    const int inicio = Random::rangeInt(0, n);
    const Qzt_CarController::Bound& caixa = patrulha->bounds;
    for (int t = 0; t < math::min(n, k_MaximoDeWaypoints); ++t) {
        const Ref<Qzt_Waypoint>& ponto = candidatos[size_t((inicio + t) % n)];
        if (!ponto) continue;
        const Vec3 lugar = ponto->transform()->position();
        const Vec3 ate = (lugar - olho).flat();
        const float d = ate.length();
        if (d < DistanciaDaForcada.x || d > DistanciaDaForcada.y) continue;
        // Keeps waypoints within about 70 degrees of the view direction; the 0.01 floor avoids a
        // division by zero.
        if (dot(ate / math::max(d, 0.01f), frente) < 0.35f) continue;
        if (CameraDaViatura::NaTela(camera.get(), lugar + Vec3::up(), 0.1f, math::kInfinity)) continue;
        RayHit chao;
        if (!AcharAsfalto(lugar, m_Spawner->spawnGroundMask, chao)) continue;
        Vec3 rumo = projectOnPlane(ponto->transform()->forward(), chao.normal);
        if (rumo.lengthSquared() < 0.01f) continue;
        const Quat giro = Quat::look(rumo.normalized(), chao.normal);
        // This is a trial pose: the loop below needs the wheels' world heights at this spot.
        patrulha->transform()->setPose(lugar.withY(chao.point.y), giro);
        float erguer = 0;
        for (const Qzt_CarController::Wheel& roda : patrulha->wheels) {
            if (!roda.wheelCollider) continue;
            const WheelCollider& w = *roda.wheelCollider;
            // Lifts the car by what its neediest wheel lacks. With radius 0.35, travel 0.2,
            // clearance 0.05 and a wheel 0.3 above the ground, that is 0.35 + 0.1 + 0.05 - 0.3 =
            // 0.2. Since erguer starts at 0, it never sinks the car.
            erguer = math::max(erguer, chao.point.y + w.radius() + w.travel() / 2 + m_Spawner->spawnGroundClearance -
                                           w.transform()->position().y);
        }
        const Vec3 posicao = chao.point + chao.normal * erguer - patrulha->spawnPositionOffset;
        const Vec3 centro = posicao + giro * Vec3{(caixa.left + caixa.right) / 2, (caixa.up + caixa.down) / 2 + 0.2f,
                                                  (caixa.front + caixa.rear) / 2};
        const Vec3 meia{(caixa.right - caixa.left) / 2, (caixa.up - caixa.down) / 2, (caixa.front - caixa.rear) / 2};
        const int quantos = Physics::overlap(Probe::box(centro, meia, giro), m_Colisores, m_Spawner->spawnObstacleMask,
                                             Triggers::Ignore);
        // Only other objects with a rigid body block the place; scenery without one, and the
        // patrol's own colliders, do not.
        const bool ocupado =
            std::any_of(m_Colisores.begin(), m_Colisores.begin() + quantos, [&](const Ref<Collider>& c) {
                return c && !c->transform()->isChildOf(patrulha->transform().get()) && c->body();
            });
        if (ocupado) continue;
        // The box test only catches overlap, so this keeps 15 m from every other active car in the
        // pool.
        const bool vizinho =
            std::any_of(m_Spawner->spawnedTrafficVehicles.begin(), m_Spawner->spawnedTrafficVehicles.end(),
                        [&](const Ref<Qzt_CarController>& c) {
                            return Acordado(c) && c != patrulha && distance(c->transform()->position(), posicao) < 15;
                        });
        if (vizinho) continue;
        patrulha->transform()->setPose(posicao, giro);
        // The waypoint is set before activation, so the car has its lane when it starts to drive.
        patrulha->SetWaypoint(ponto);
        m_Spawner->ActivateVehicle(patrulha, true);
        ++*s_Forcadas;
        return true;
    }
    return false;
}

void PatrulhaNoTrafego::RecolherALonge(const Camera* camera) {
    if (!camera) return;
    const Vec3 olho = camera->transform()->position();
    Ref<Qzt_CarController> maisLonge;
    // Starting from RaioDaCota means that only patrols beyond it can be picked, so none of those
    // counted as near is lost.
    float longe = RaioDaCota;
    for (const Ref<Qzt_CarController>& carro : m_Minhas) {
        if (!Acordado(carro)) continue;
        const float d = distance(carro->transform()->position(), olho);
        if (d > longe) {
            longe = d;
            maisLonge = carro;
        }
    }
    if (maisLonge) m_Spawner->DeactivateVehicle(maisLonge);
}

// Aplicar does nothing while its state is unchanged, so a patrol dropped from the pool by other
// code is put back here.
void PatrulhaNoTrafego::ConsertarOPool() {
    int voltaram = 0;
    for (const Ref<Qzt_CarController>& carro : m_Minhas)
        if (carro && !NoPoolDoTrafego(carro)) {
            m_Spawner->spawnedTrafficVehicles.push_back(carro);
            ++voltaram;
        }
    if (voltaram > 0)
        Log::warning(
            "[ZavivuvAzuv] {} patrulha(s) tinham saido do pool do trafego e voltaram. Sem isto elas nunca mais "
            "seriam ligadas pelo Qzt -- e a policia nao vinha mais atras de voce.",
            voltaram);
}

void PatrulhaNoTrafego::Diagnosticar() {
    const float real = Time::unscaledNow();
    if (!CoordenadorDaPolicia::PodeAgir()) {
        m_PodiaDesde = -1;
        m_JaAvisou = false;
        return;
    }
    if (m_PodiaDesde < 0) {
        m_PodiaDesde = real;
        return;
    }
    const float livre = real - m_PodiaDesde;
    // Reports once per free stretch, and only after at least one arrest and 60 s of freedom; the
    // flag is cleared when the police can no longer act.
    if (m_JaAvisou || Captura::Prisoes() < 1 || livre < k_SegundosParaDesconfiar) return;
    m_JaAvisou = true;
    int noPool = 0, ligadas = 0;
    for (const Ref<Qzt_CarController>& carro : m_Minhas) {
        if (carro && NoPoolDoTrafego(carro)) ++noPool;
        if (Acordado(carro)) ++ligadas;
    }
    const std::string_view infracao = Infracoes::Atual();
    const auto moto = KelsaVeiculos::VeiculoDaGaragem::MotoMontada();
    // With no infraction, a police that does nothing is only the game going on as it should: a report, not a warning.
    const std::string relato = fmt::format(
        "[ZavivuvAzuv] a policia esta LIVRE para agir ha {:.0f} s e nada aconteceu ({} prisao(oes) nesta "
        "partida). Estado:\n  ViaturasLigadas={}  Perseguindo={}  EmTregua={} (falta {:.0f} s)  Prendendo={}\n"
        "  patrulhas: {} minhas, {} no pool do trafego, {} ligadas agora; no pool={}; flagrantes={} (ultimo: "
        "{})\n  INFRACAO AGORA={}  (moto da garagem montada={}, capacete posto={}, estrelas={})\n  Sem "
        "INFRACAO a patrulha nao tem por que te parar: de moto e grau acima de {:.0f} graus OU sem capacete; "
        "de carro, som ligado.",
        livre, Captura::Prisoes(), SimNao(OpcoesDoJogo::ViaturasLigadas()), SimNao(CoordenadorDaPolicia::Perseguindo()),
        SimNao(CoordenadorDaPolicia::EmTregua()), math::max(0.0f, CoordenadorDaPolicia::TreguaAte() - Time::now()),
        SimNao(Captura::Prendendo()), m_Minhas.size(), noPool, ligadas, SimNao(m_NoPool),
        PatrulhaDaPolicia::Flagrantes(), PatrulhaDaPolicia::UltimoFlagrante(),
        infracao.empty() ? std::string_view("nenhuma") : infracao,
        moto ? moto->object()->name() : std::string("nenhuma"), SimNao(KelsaPersonagem::Capacete::Posto()),
        NivelDeProcura::Estrelas(), *Infracoes::AnguloDeGrau);
    Log::write(infracao.empty() ? LogLevel::Info : LogLevel::Warning, relato);
}

} // namespace ZavivuvAzuv
