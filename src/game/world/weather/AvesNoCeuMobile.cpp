/*
 * Draws a flock of eight birds as one mesh whose vertices are rewritten in world space at a
 * limited rate. The hour and the weather decide whether the flock is wanted, and onUpdate fades it
 * towards that. While it shows, each mesh step moves the centre, starts a new crossing once the
 * flock has left the view, and rebuilds the wings. All of this leans on the renderer that onCreate
 * makes.
 */
#include "game/world/weather/AvesNoCeuMobile.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/world/Desenho.h"
#include "game/world/Servico.h"
#include "game/world/weather/SistemaClimatico.h"

#include <numeric>

namespace KelsaClima {
namespace {

// Two triangles, one for each wing, that share no vertices, so the indices simply count up.
constexpr int kVerticesPorAve = 6;
const PropertyId k_Alpha{"_Alpha"};

Static<Ref<AvesNoCeuMobile>> s_Instancia;

bool HoraDasAves() {
    const float hora = SistemaClimatico::HoraAtual();
    return ((hora >= 5.1f && hora <= 9.2f) || (hora >= 15.8f && hora <= 19.4f)) &&
           SistemaClimatico::ClimaAtual() != TipoDeClima::ChuvaForte;
}

} // namespace

void AvesNoCeuMobile::Criar() {
    KelsaMundo::CriarServico(*s_Instancia, "Aves no ceu mobile", Criar);
}

void AvesNoCeuMobile::Reiniciar() {
    *s_Instancia = nullptr;
}

void AvesNoCeuMobile::onCreate() {
    const Asset<Material> material =
        KelsaMundo::MaterialDoShader("Kelsa/Clima/Elemento Ceu Mobile", "Aves Kelsa (runtime)");
    // Switching itself off here keeps onUpdate from running without a renderer.
    if (!material) return setEnabled(false);
    for (int i = 0; i < k_Aves; ++i) {
        // Subtracting 3.5 centres the row: the birds stand from -16.8 to 16.8, and a jitter of 1.2
        // leaves neighbours at least 2.4 apart.
        m_Offsets[i] =
            Vec3{(i - 3.5f) * 4.8f + Random::range(-1.2f, 1.2f), Random::range(-3.5f, 3.5f), Random::range(-5, 5)};
    }
    MeshData dados;
    dados.positions.resize(k_Aves * kVerticesPorAve);
    dados.colors.assign(dados.positions.size(), Color(0.055f, 0.06f, 0.07f, 0.84f));
    dados.triangles().resize(dados.positions.size());
    std::iota(dados.triangles().begin(), dados.triangles().end(), 0);
    const Asset<Mesh> malha = Mesh::create("Bando de aves", std::move(dados));
    // The vertices follow m_Centro through the world and the bounds are not recomputed, so a small
    // box would get the flock culled.
    malha->setBounds({{}, Vec3::one() * 10000});
    m_Renderer = KelsaMundo::NovoEfeito(*object(), malha, {material});
}

void AvesNoCeuMobile::onUpdate() {
    const bool querido = HoraDasAves();
    // Fading in takes 2 seconds, fading out about 3.
    m_Visibilidade = math::moveTowards(m_Visibilidade, querido ? 1 : 0, (querido ? 0.5f : 0.34f) * Time::delta());
    if (math::abs(m_Visibilidade - m_AlphaEscrito) > 0.01f) {
        m_AlphaEscrito = m_Visibilidade;
        m_Renderer->material()->setFloat(k_Alpha, m_Visibilidade);
    }
    m_Renderer->setEnabled(m_Visibilidade > 0.005f);
    if (!m_Renderer->enabled()) {
        m_BandoCriado = false;
        return;
    }
    const float agora = Time::now();
    if (agora < m_ProximaMalha) return;
    m_ProximaMalha = agora + (SistemaClimatico::ModoMuitoLeve() ? 0.1f : 0.066f);
    // The time since the last mesh also runs while the flock is hidden; the cap keeps it from
    // leaping after that or after a long frame.
    const float segundos = m_UltimaMalha > 0 ? math::min(agora - m_UltimaMalha, 0.15f) : 0;
    m_UltimaMalha = agora;
    if (const Ref<Camera> camera = Camera::main()) Voar(*camera, segundos);
}

void AvesNoCeuMobile::Voar(const Camera& camera, float segundos) {
    if (!m_BandoCriado) RecriarBando(camera);
    m_Centro += m_Velocidade * segundos;
    const Vec3 naTela = camera.worldToViewport(m_Centro);
    // Only the side it flies towards counts, so a flock fresh from -0.18 is not replaced at once.
    if (naTela.z < 0 || (m_Sentido > 0 ? naTela.x > 1.22f : naTela.x < -0.22f)) RecriarBando(camera);
    AtualizarMalha(camera);
}

void AvesNoCeuMobile::RecriarBando(const Camera& camera) {
    m_Sentido = Random::value() < 0.5f ? 1 : -1;
    m_Centro = camera.viewportToWorld(
        Vec3{m_Sentido > 0 ? -0.18f : 1.18f, Random::range(0.62f, 0.82f), Random::range(85, 125)});
    m_Velocidade =
        KelsaMundo::Horizontal(camera.transform()->right(), Vec3::right()) * (Random::range(4.5f, 7) * m_Sentido);
    m_BandoCriado = true;
}

void AvesNoCeuMobile::AtualizarMalha(const Camera& camera) {
    const Quat eixos = camera.transform()->rotation();
    auto vertice = m_Renderer->mesh()->edit().positions.begin();
    for (int i = 0; i < k_Aves; ++i) {
        // Phase and speed differ by bird, from 5.2 to 6.39 radians a second, so they don't flap in
        // step.
        const float batida = 0.36f * std::sin(1.7f * i + (5.2f + 0.17f * i) * Time::now());
        const float asa = 1.05f + 0.13f * (i % 3);
        const Vec2 costas(0, -0.1f), peito(0, -0.28f);
        for (const Vec2 ponto : {costas, Vec2(-asa, batida), peito, costas, peito, Vec2(asa, batida)}) {
            *vertice++ = m_Centro + eixos * (m_Offsets[i] + Vec3(ponto));
        }
    }
}

} // namespace KelsaClima
