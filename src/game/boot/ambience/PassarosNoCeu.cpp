/*
 * Sends a flock of birds past the player from time to time, in clear weather and when it is not
 * too dark. One mesh holds the whole flock and is rebuilt for each pass, so a pass moves a single
 * transform while the shader gets each point's wing weight and each bird's phase through the
 * texture coordinates. Control alternates between waiting and flying: a wait that ends tries to
 * start a pass, and a pass that ends, or meets bad weather, goes back to waiting with the flock
 * hidden.
 */
#include "game/boot/ambience/PassarosNoCeu.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "game/boot/SistemaDaCidade.h"
#include "game/boot/ambience/AeronavesNoCeu.h"
#include "game/boot/ambience/Sorteios.h"
#include "game/boot/settings/ConfiguracoesGraficas.h"
#include "game/character/JogadorAtivo.h"
#include "game/world/weather/SistemaClimatico.h"

namespace KelsaSom {
namespace {

using KelsaPersonagem::JogadorAtivo;

constexpr const char* k_Shader = "Kelsa/Ceu/Passaros";
/// Further off than this the flock is drawn larger, so that it stays visible.
constexpr float k_DistanciaDoTamanhoReal = 45;
// Reached at 45 * 3.5 = 157.5 from the camera; beyond that the flock shrinks with distance as
// usual.
constexpr float k_CrescimentoMaximo = 3.5f;
/// The route's ends stay within this share of the view distance.
constexpr float k_FracaoDoAlcance = 0.85f;

/// A point of a bird's flat silhouette, and how much the wing beat moves it.
struct Ponto {
    float x, z, peso;
};

constexpr Ponto k_Corpo[] = {{0, 0.24f, 0},      {0.06f, 0.02f, 0},  {0.03f, -0.12f, 0}, {-0.03f, -0.12f, 0},
                             {-0.06f, 0.02f, 0}, {0.06f, -0.27f, 0}, {-0.06f, -0.27f, 0}};
constexpr uint32_t k_TriangulosDoCorpo[] = {0, 1, 2, 0, 2, 3, 0, 3, 4, 3, 2, 5, 3, 5, 6};
// One wing, used for both sides by mirroring x. The weight rises from 0.05 at the body to 1 at the
// tip, so the tip moves most.
constexpr Ponto k_Asa[] = {
    {0.03f, 0.1f, 0.05f}, {0.03f, -0.07f, 0.05f}, {0.24f, 0.08f, 0.5f}, {0.22f, -0.04f, 0.5f}, {0.45f, -0.06f, 1}};
constexpr uint32_t k_TriangulosDaAsa[] = {0, 2, 3, 0, 3, 1, 2, 4, 3};

Static<Ref<PassarosNoCeu>> s_Instancia;
Static<Asset<Material>> s_Material;

Asset<Material> MaterialDoBando() {
    if (s_Material) return s_Material;
    if (const Asset<Shader> shader = Shader::find(k_Shader))
        s_Material = Material::create(shader, "Passaros");
    else
        Log::warning("[Passaros] sem o shader 'Kelsa/Ceu/Passaros' (Assets/KelsaSom/Resources): sem bando no ceu.");
    return s_Material;
}

bool CeuLimpo() {
    return KelsaClima::SistemaClimatico::ClimaAtual() == KelsaClima::TipoDeClima::Limpo;
}

void AcrescentarAve(MeshData& malha, const Pose& pose, float escala, float fase) {
    const auto acrescentar = [&](std::span<const Ponto> pontos, std::span<const uint32_t> triangulos, float lado) {
        // The indices must be added before the points, because the number of points so far is the
        // offset of this part. A bird adds 17 points and 11 triangles.
        for (uint32_t indice : triangulos) malha.triangles().push_back(uint32_t(malha.positions.size()) + indice);
        for (const Ponto& ponto : pontos) {
            malha.positions.push_back(pose.transformPoint(Vec3(ponto.x * lado, 0, ponto.z) * escala));
            malha.uvs.push_back({ponto.peso, fase});
        }
    };
    acrescentar(k_Corpo, k_TriangulosDoCorpo, 1);
    acrescentar(k_Asa, k_TriangulosDaAsa, -1);
    acrescentar(k_Asa, k_TriangulosDaAsa, 1);
}

} // namespace

void PassarosNoCeu::NoBoot() {
    s_Instancia = nullptr;
    s_Material = nullptr;
}

void PassarosNoCeu::CriarSozinho() {
    KelsaBoot::CriarNaCidade(*s_Instancia, "Passaros no Ceu", CriarSozinho);
}

void PassarosNoCeu::onCreate() {
    m_Malha = Mesh::create("Bando de Passaros");
    m_Renderer = MeshRenderer::addTo(*SceneObject::create("Bando", this), m_Malha, {MaterialDoBando()});
    m_Renderer->setShadowMode(ShadowMode::Off);
    m_Renderer->setReceivesShadows(false);
    m_Bando = m_Renderer->transform();
    Esperar(m_PrimeiraEspera);
}

void PassarosNoCeu::onDestroy() {
    if (s_Instancia == this) NoBoot();
}

void PassarosNoCeu::AoCarregarCena(Scene cena, LoadMode modo) {
    // An additive load leaves a flock that is already in the air alone.
    if (modo == LoadMode::Replace) Esperar(m_PrimeiraEspera);
}

// Ends a pass as well as setting the wait, so flying state and visibility change together.
void PassarosNoCeu::Esperar(float segundos) {
    m_Voando = false;
    if (m_Renderer) m_Renderer->setEnabled(false);
    m_ProximaPassagem = Time::now() + math::max(segundos, 0);
}

void PassarosNoCeu::onUpdate() {
    if (m_Voando)
        Voar();
    else if (Time::now() >= m_ProximaPassagem)
        TentarComecar();
}

// A failed try sets a short wait of 10 or 20 seconds instead of testing again on every frame. A
// missing material also ends here, so the flock then simply stays hidden.
void PassarosNoCeu::TentarComecar() {
    const Ref<Transform> jogador = JogadorAtivo::Raiz();
    if (!jogador || !m_Renderer || !m_Renderer->material()) return Esperar(10);
    if (!CeuLimpo() || AeronavesNoCeu::FatorDeNoite() > m_NoiteMaxima) return Esperar(20);
    const auto [menos, mais] = std::minmax(m_Quantidade.x, m_Quantidade.y);
    MontarBando(Random::rangeInt(math::max(menos, 1), mais + 1));
    Comecar(jogador->position());
}

void PassarosNoCeu::Comecar(Vec3 centro) {
    const Vec3 rumo = SortearRumo();
    m_Lado = cross(Vec3::up(), rumo);
    float lateral = SortearLado(m_DistanciaLateral);
    float altura = Sortear(m_Altura);
    float meiaRota = m_MeiaRota;
    const float visao = KelsaUI::ConfiguracoesGraficas::AlcanceDeVisao();
    // Keeps the route inside the view distance. With a view of 300, height and side offset are
    // held to 120, and 255² - 120² - 120² = 36225 leaves a half route of about 190. A view of 1 or
    // less sets no limit.
    if (visao > 1) {
        lateral = math::clamp(lateral, -0.4f * visao, 0.4f * visao);
        altura = math::min(altura, 0.4f * visao);
        const float sobra = math::square(k_FracaoDoAlcance * visao) - altura * altura - lateral * lateral;
        meiaRota = math::min(meiaRota, sobra > 1 ? std::sqrt(sobra) : 0.25f * visao);
    }

    // The route is centred beside and above where the player stood at the start, and does not
    // follow them later.
    const Vec3 meio = centro + Vec3::up() * altura + m_Lado * lateral;
    m_Inicio = meio - rumo * meiaRota;
    m_Fim = meio + rumo * meiaRota;
    m_Total = distance(m_Inicio, m_Fim);
    m_Percorrido = 0;
    m_VelocidadeAtual = Sortear(m_Velocidade);
    m_Voando = true;

    m_Bando->setPose(m_Inicio, Quat::look(rumo));
    m_Bando->setLocalScale(Vec3::one());
    m_EscalaEscrita = 1;
    // No real brightness is near -1, so the first frame of the pass is sure to write it.
    m_BrilhoEscrito = -1;
    // The distance to the route's ends, enlarged so that they lie at 85 percent of the shader's
    // range. In the example above it is 255 / 0.85 = 300.
    const float alcance = Vec3(meiaRota, altura, lateral).length() / k_FracaoDoAlcance;
    m_Renderer->material()->setFloat("_Alcance", visao > 1 ? math::min(alcance, visao) : alcance);
    m_Renderer->setEnabled(true);
}

void PassarosNoCeu::MontarBando(int aves) {
    MeshData& malha = m_Malha->edit();
    malha.clear();
    // The silhouette is 0.9 wide from tip to tip, so this turns the wanted wingspan into a scale.
    // The gaps between birds use it too: a span of 1.8 doubles both.
    const float escala = math::max(m_Envergadura, 0.2f) / 0.9f;
    for (int i = 0; i < aves; ++i) {
        // A loose V behind the leader.
        const int fileira = (i + 1) / 2;
        // Odd birds go right and even ones left: bird 0 leads, 1 and 2 form the first row, and
        // bird 3 starts the second at x 4.4, z -4, before the random shift.
        const int lado = i % 2 == 1 ? 1 : -1;
        Vec3 lugar(lado * fileira * 2.2f, 0, -2 * fileira);
        for (float* eixo : {&lugar.y, &lugar.x, &lugar.z}) *eixo += Random::range(-0.6f, 0.6f);
        const Quat giro = Quat::angleAxis(Random::range(-8, 8), Vec3::up());
        AcrescentarAve(malha, {lugar * escala, giro}, escala, Random::value());
    }
    malha.colors.assign(malha.positions.size(), m_Cor);

    m_Malha->resetBounds();
    // The bounds come from the flat, resting wings. They are widened because the shader moves the
    // wings beyond them, and the flock could otherwise vanish at the edge of the view.
    Bounds limites = m_Malha->bounds();
    limites.expand(2);
    m_Malha->setBounds(limites);
}

void PassarosNoCeu::Voar() {
    m_Percorrido += m_VelocidadeAtual * Time::delta();
    if (m_Percorrido >= m_Total || !CeuLimpo()) return Esperar(Sortear(m_Espera));

    // Worked out from the start each frame, so the sideways weave does not build up. It swings 6
    // to either side, once in about 250 of distance flown.
    Vec3 onde = moveTowards(m_Inicio, m_Fim, m_Percorrido) + m_Lado * (6 * std::sin(0.025f * m_Percorrido));
    // Keeps the flock above a player who has climbed since the pass began.
    if (const Ref<Transform> jogador = JogadorAtivo::Raiz())
        onde.y = math::max(onde.y, jogador->position().y + m_AlturaMinima);
    m_Bando->setPosition(onde);

    const Ref<Camera> camera = Camera::main();
    const float distancia = camera ? distance(camera->transform()->position(), onde) : 0;
    // At 90 from the camera the scale is 2, which makes the flock look as large as it does at 45.
    const float escala = math::clamp(distancia / k_DistanciaDoTamanhoReal, 1, k_CrescimentoMaximo);
    if (math::abs(escala - m_EscalaEscrita) > 0.02f) m_Bando->setLocalScale(Vec3::one() * (m_EscalaEscrita = escala));

    // Full night leaves 0.08 of the brightness. Like the scale, it is written only after a change
    // of more than 0.02.
    const float brilho = 1 - 0.92f * AeronavesNoCeu::FatorDeNoite();
    if (math::abs(brilho - m_BrilhoEscrito) > 0.02f && m_Renderer->material())
        m_Renderer->material()->setFloat("_Brilho", m_BrilhoEscrito = brilho);
}

} // namespace KelsaSom
