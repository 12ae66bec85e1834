/*
 * Wets and dries the ground over time and lays puddles around the followed body in a single mesh.
 * Each update moves one wetness value towards the rain and feeds it to the puddle material and the
 * global ground shader; once the body has moved far enough, puddles are picked cell by cell and
 * the mesh is rebuilt from them. A cell's hash decides whether and where it tries a puddle, and
 * raycasts then reject sloping, covered or uneven spots. The static queries read the registered
 * instance, so the puddles drawn are also those tested underfoot.
 */
#include "game/world/weather/PocasDeChuvaMobile.h"

#include "engine/core/Text.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Queries.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Quality.h"
#include "engine/render/Shader.h"
#include "game/character/JogadorAtivo.h"
#include "game/world/Desenho.h"
#include "game/world/Servico.h"
#include "game/world/weather/SistemaClimatico.h"

namespace KelsaClima {
namespace {

using Poca = PocasDeChuvaMobile::Poca;

constexpr int k_Segmentos = 12;
constexpr float k_Celula = 8;
constexpr float k_Altura = 0.018f;
constexpr int kAneis = 3;
constexpr float kChaoPlano = 0.985f; ///< The least height of the ground's normal.
// A fraction of the radii in AreaPlana, but a bound on the squared distance in EmPoca, where it
// reaches sqrt(0.72), about 0.85 of the radius.
constexpr float kMiolo = 0.72f;
constexpr float kMolhaPorSegundo = 0.085f;
constexpr float kSecaPorSegundo = 0.012f;
constexpr float kMolhadoQueRespinga = 0.22f;

const PropertyId k_Molhado{"_Molhado"}, k_Chuva{"_Chuva"};
/// The town's ground darkens and shines with the puddles' wetness.
const PropertyId k_ChaoMolhado{"_ChaoMolhado"};

Static<Ref<PocasDeChuvaMobile>> s_Instancia;

// Casting to unsigned lets negative cells wrap around instead of overflowing, so they hash as
// repeatably as the rest.
uint32_t Hash(int x, int z) {
    uint32_t a = uint32_t(x) * 374761393u + uint32_t(z) * 668265263u;
    a = (a ^ (a >> 13)) * 1274126177u;
    return a ^ (a >> 16);
}

// sal draws separate values from one hash. The XOR stays within 24 bits, so the result runs from 0
// to 1, both ends included.
float Aleatorio(uint32_t hash, uint32_t sal) {
    uint32_t b = hash ^ (sal * 2246822519u);
    b = (b ^ (b >> 15)) * 3266489917u;
    return float((b & 0xFFFFFF) ^ (b >> 16)) / 16777215;
}

/// The nearest part of the static world along a ray that `aceita` takes.
template <class Filtro> std::optional<RayHit> PrimeiroFixo(Vec3 origem, Vec3 direcao, float alcance, Filtro aceita) {
    std::array<RayHit, 12> toques;
    const int total = Physics::raycastAll(origem, direcao, toques, alcance, Layers::kAll, Triggers::Ignore);
    for (const RayHit& toque : std::span(toques).first(total)) {
        if (!toque.body && aceita(toque)) return toque;
    }
    return std::nullopt;
}

std::optional<RayHit> AcharChao(Vec3 origem) {
    // PocaDaCelula starts the ray 12 above the given height, so 28 reaches 16 below it. A refused
    // surface doesn't end the search, which goes on to the next hit.
    return PrimeiroFixo(origem, Vec3::down(), 28, [](const RayHit& toque) {
        const Vec3 tamanho = toque.collider->bounds().size();
        return toque.normal.y >= 0.9f && tamanho.x >= 1.5f && tamanho.z >= 1.5f &&
               !text::containsAnyIgnoreCase(toque.collider->name(),
                                            {"agua", "water", "arvore", "tree", "toco", "poste"});
    });
}

bool EstaCoberto(const RayHit& chao) {
    const auto outro = [&](const RayHit& toque) { return toque.collider != chao.collider; };
    // Starting 0.12 up and ignoring the ground's own collider keeps the ground from being taken
    // for its own roof.
    return PrimeiroFixo(chao.point + Vec3::up() * 0.12f, Vec3::up(), 22, outro).has_value();
}

bool PontoPlano(const RayHit& chao, Vec3 ponto) {
    const auto toque = PrimeiroFixo(ponto + Vec3::up() * 1.2f, Vec3::down(), 2.4f, [](const RayHit&) { return true; });
    return toque && toque->normal.y >= kChaoPlano && math::abs(toque->point.y - chao.point.y) <= 0.075f;
}

bool AreaPlana(const RayHit& chao, const Poca& poca) {
    const Vec3 aoLongo = Vec3(poca.Cosseno, 0, poca.Seno) * (kMiolo * poca.RaioX);
    const Vec3 deLado = Vec3(-poca.Seno, 0, poca.Cosseno) * (kMiolo * poca.RaioZ);
    // Probes both ends of each axis at 0.72 of the radii: with RaioX 1.5, the first two land 1.08
    // from the centre.
    return std::ranges::all_of(std::array{aoLongo, -aoLongo, deLado, -deLado},
                               [&](Vec3 desvio) { return PontoPlano(chao, chao.point + desvio); });
}

std::optional<Poca> PocaDaCelula(int x, int z, float altura) {
    const uint32_t hash = Hash(x, z);
    // Keeps 151 of 256 hash values, so about 59% of cells go on to the costlier raycasts.
    if ((hash & 255) > 150) return std::nullopt;
    // The centre stays between 0.18 and 0.82 of the cell: cell 2 places it between 17.44 and
    // 22.56, and centres in neighbouring cells are at least 2.88 apart.
    const auto chao = AcharChao({k_Celula * (x + 0.18f + 0.64f * Aleatorio(hash, 8)), altura + 12,
                                 k_Celula * (z + 0.18f + 0.64f * Aleatorio(hash, 16))});
    if (!chao || chao->normal.y < kChaoPlano || EstaCoberto(*chao)) return std::nullopt;
    const float angulo = math::kTau * Aleatorio(hash, 12);
    const Poca poca{chao->point + chao->normal * k_Altura, 0.75f + 1.15f * Aleatorio(hash, 2),
                    0.5f + 0.85f * Aleatorio(hash, 5), std::cos(angulo), std::sin(angulo)};
    return AreaPlana(*chao, poca) ? std::optional(poca) : std::nullopt;
}

Ref<Transform> CorpoSeguido() {
    if (const Ref<Transform> jogador = KelsaPersonagem::JogadorAtivo::Raiz()) return jogador;
    const Ref<Camera> camera = Camera::main();
    return camera ? camera->transform() : nullptr;
}

} // namespace

bool PocasDeChuvaMobile::EmPoca(Vec3 ponto) {
    if (!s_Instancia || s_Instancia->m_Molhado < kMolhadoQueRespinga) return false;
    return std::ranges::any_of(s_Instancia->m_Pocas, [&](const Poca& poca) {
        const Vec3 d = ponto - poca.Centro;
        // In the ellipse's own axes, scaled so that its edge lies at 1: a point at 0.8 of RaioX
        // along the main axis gives 0.64 and counts, while 0.9 gives 0.81 and doesn't.
        const float u = (d.x * poca.Cosseno + d.z * poca.Seno) / poca.RaioX;
        const float v = (d.z * poca.Cosseno - d.x * poca.Seno) / poca.RaioZ;
        return u * u + v * v <= kMiolo && math::abs(d.y) < 0.45f;
    });
}

float PocasDeChuvaMobile::Molhado() {
    return s_Instancia ? s_Instancia->m_Molhado : 0;
}

void PocasDeChuvaMobile::Criar() {
    KelsaMundo::CriarServico(*s_Instancia, "Pocas de Chuva Mobile", Criar);
}

void PocasDeChuvaMobile::Reiniciar() {
    *s_Instancia = nullptr;
}

void PocasDeChuvaMobile::onCreate() {
    if (!KelsaMundo::AssumirInstancia(*s_Instancia, this)) return setEnabled(false);
    const Asset<Material> material =
        KelsaMundo::MaterialDoShader("Kelsa/Clima/Poca de Chuva Mobile", "Poca de Chuva Mobile (Runtime)");
    if (!material) return setEnabled(false);
    m_Renderizador = KelsaMundo::NovoEfeito(*object(), Mesh::create("Todas as Pocas (uma malha)"), {material});
    SeguirONivel();
}

/// A level chosen in the settings takes effect at once: the puddles are laid again to its limit.
void PocasDeChuvaMobile::SeguirONivel() {
    const bool leve = SistemaClimatico::ModoMuitoLeve();
    const size_t maximo = leve ? 8 : Quality::index() < 2 ? 12 : 16;
    if (maximo == m_Maximo) return;
    m_Maximo = maximo;
    m_Renderizador->material()->setFloat("_ModoLeve", leve ? 1 : 0);
    // Clears the wait and puts the last centre out of reach, so that the distance test in onUpdate
    // passes even if the body stands still.
    m_ProximaBusca = 0;
    m_UltimoCentro = {math::kMaxFloat, 0, 0};
}

void PocasDeChuvaMobile::onDisable() {
    // The value is global and would otherwise leave the town wet after the component stops.
    Shader::globals().setFloat(k_ChaoMolhado, 0);
}

void PocasDeChuvaMobile::onUpdate() {
    SeguirONivel();
    // Runs ahead of the early returns, so the ground goes on drying after the rain has ended or
    // when there is no body to follow.
    Molhar();
    if (m_Molhado <= 0.01f && !SistemaClimatico::EstaChovendo()) return;
    const Ref<Transform> corpo = CorpoSeguido();
    if (!corpo || !KelsaMundo::ChegouAHora(m_ProximaBusca, 1.5f)) return;
    if (!m_Pocas.empty() && distance(corpo->position().xz(), m_UltimoCentro.xz()) < k_Celula) return;
    m_UltimoCentro = corpo->position();
    Reconstruir(m_UltimoCentro);
    MontarMalha();
}

void PocasDeChuvaMobile::Molhar() {
    const float chuva = SistemaClimatico::IntensidadeDaChuva();
    // An intensity of 0.48 aims at 0.83: from dry that takes about 10 seconds to reach, and about
    // 69 to dry out again.
    const float alvo = SistemaClimatico::EstaChovendo() ? math::clamp01(chuva + 0.35f) : 0;
    m_Molhado =
        math::moveTowards(m_Molhado, alvo, (alvo > m_Molhado ? kMolhaPorSegundo : kSecaPorSegundo) * Time::delta());
    m_Renderizador->material()->setFloat(k_Molhado, m_Molhado);
    Shader::globals().setFloat(k_ChaoMolhado, m_Molhado);
    m_Renderizador->material()->setFloat(k_Chuva, chuva);
    m_Renderizador->setEnabled(m_Molhado > 0.015f && !m_Pocas.empty());
}

void PocasDeChuvaMobile::Reconstruir(Vec3 centro) {
    m_Pocas.clear();
    const int x = math::floorToInt(centro.x / k_Celula);
    const int z = math::floorToInt(centro.z / k_Celula);
    // Ring by ring, so that the limit drops the farthest.
    for (int anel = 0; anel <= kAneis; ++anel) {
        for (int dz = -anel; dz <= anel; ++dz) {
            for (int dx = -anel; dx <= anel; ++dx) {
                if (m_Pocas.size() >= m_Maximo) return;
                // The loops walk the ring's whole square; the cells inside it were already tried
                // by the smaller rings.
                if (math::max(math::abs(dx), math::abs(dz)) != anel) continue;
                if (const auto poca = PocaDaCelula(x + dx, z + dz, centro.y)) m_Pocas.push_back(*poca);
            }
        }
    }
}

void PocasDeChuvaMobile::MontarMalha() {
    MeshData& malha = m_Renderizador->mesh()->edit();
    malha.clear();
    for (const Poca& poca : m_Pocas) {
        const uint32_t centro = malha.positions.size();
        malha.positions.push_back(poca.Centro);
        malha.colors.push_back(Color::bytes(255, 255, 255, 245));
        malha.uvs.push_back({0.5f, 0.5f});
        // Seeded by the puddle's place, so a rebuild gives it the same ragged outline; the rim
        // varies between 0.78 and 1.12 of the radii.
        const uint32_t hash = Hash(math::roundToInt(poca.Centro.x * 10), math::roundToInt(poca.Centro.z * 10));
        for (uint32_t j = 0; j < k_Segmentos; ++j) {
            const Vec2 borda(std::cos(j * math::kTau / k_Segmentos), std::sin(j * math::kTau / k_Segmentos));
            const Vec2 local =
                borda * Vec2(poca.RaioX, poca.RaioZ) * (0.78f + 0.34f * math::min(1, Aleatorio(hash, j + 1)));
            malha.positions.push_back(poca.Centro + Vec3(local.x * poca.Cosseno - local.y * poca.Seno, 0,
                                                         local.x * poca.Seno + local.y * poca.Cosseno));
            malha.colors.push_back(Color::white().withAlpha(0));
            malha.uvs.push_back(borda);
            std::vector<uint32_t>& triangulos = malha.triangles();
            // A fan around the centre, closed by the modulo: for the second puddle centro is 13,
            // and the last triangle is 13, 25, 14.
            triangulos.insert(triangulos.end(), {centro, centro + 1 + j, centro + 1 + (j + 1) % k_Segmentos});
        }
    }
}

} // namespace KelsaClima
