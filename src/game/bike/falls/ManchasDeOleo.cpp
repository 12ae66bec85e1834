/*
 * Draws the oil stains as four-vertex quads in a single mesh, with one renderer and one material.
 * Garantir makes the instance on first need, and Montar fills the mesh with empty slots. Pingar
 * then grows the latest stain or takes the next slot, and writes it through Escrever with its time
 * of birth. onLateUpdate refreshes the bounds and passes the clock to the shader, until the latest
 * stain has outlived its life and the renderer goes off.
 */
#include "game/bike/falls/ManchasDeOleo.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"

namespace KelsaBikeIntegration {
namespace {

constexpr int k_Vertices = ManchasDeOleo::k_Manchas * 4;
/// A slot never written was born long ago, so the shader draws nothing there.
constexpr Vec4 k_Vazio{0, 0, 0, -100000};
constexpr Vec2 k_Cantos[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};

Vec3 Normalizar(Vec3 v) {
    return v.length() > 1e-5f ? v.normalized() : Vec3{};
}

} // namespace

Ref<ManchasDeOleo> ManchasDeOleo::Garantir() {
    if (*s_Instancia) return *s_Instancia;
    // A failed search is remembered, so the warning comes once and the shader is not looked up
    // again until Zerar.
    if (*s_SemShader) return nullptr;
    const Asset<Shader> shader = Shader::find(k_Shader);
    if (!shader) {
        *s_SemShader = true;
        Log::warning("[MotorEstragado] shader da mancha de oleo ausente: o motor pinga sem deixar mancha.");
        return nullptr;
    }
    const Ref<ManchasDeOleo> manchas = SceneObject::create("Manchas de Oleo")->add<ManchasDeOleo>();
    *s_Instancia = manchas;
    manchas->m_Material = Material::create(shader, "Manchas de oleo");
    manchas->Montar();
    return manchas;
}

void ManchasDeOleo::Zerar() {
    *s_Instancia = nullptr;
    *s_SemShader = false;
}

void ManchasDeOleo::Montar() {
    m_Material->setFloat("_Vida", k_Vida);
    MeshData dados;
    dados.positions.assign(k_Vertices, Vec3{});
    dados.wideUvs.assign(k_Vertices, k_Vazio);
    dados.extraUvs[0].assign(k_Vertices, Vec4{});
    std::vector<uint32_t>& triangulos = dados.triangles(0);
    triangulos.reserve(size_t(k_Manchas) * 6);
    // Two triangles over the four corners of each slot: slot 2 uses vertices 8 to 11. The indices
    // stay fixed, and later drops rewrite just the vertices.
    for (uint32_t k = 0; k < uint32_t(k_Manchas); ++k)
        for (const uint32_t i : {0u, 2u, 1u, 0u, 3u, 2u}) triangulos.push_back(4 * k + i);
    m_Malha = Mesh::create("Manchas de oleo", std::move(dados));
    m_Malha->setBounds(Bounds{Vec3{}, Vec3::one() * 0.5f});
    m_Render = MeshRenderer::addTo(*object(), m_Malha, {m_Material});
    m_Render->setShadowMode(ShadowMode::Off);
    m_Render->setReceivesShadows(false);
    m_Render->setEnabled(false);
}

bool ManchasDeOleo::Visivel() const {
    return m_Render && m_Render->enabled();
}

void ManchasDeOleo::Pingar(Vec3 ponto, Vec3 normal, Vec3 frente, float rapidez) {
    if (!m_Malha) return;
    const float agora = Time::now();
    // The squared limit 0.0036 means within 6 cm of the stain's centre. The test on m_Cabeca keeps
    // the first drop from growing a stain that does not exist.
    if (rapidez < 0.6f && m_Cabeca >= 0 && agora - m_UltimaEm < 6 && (ponto - m_Centro).lengthSquared() < 0.0036f) {
        // A bike standing still grows one round puddle.
        m_Raio = math::min(m_Raio + k_CrescePorGota, k_PocaMaxima);
        m_Forca = math::min(m_Forca + 0.04f, 1.0f);
        // Written with the present time as its birth, so a puddle that is still growing does not
        // fade.
        Escrever(m_Cabeca, m_Centro, m_Normal, m_Frente, m_Raio, m_Raio, m_Semente, agora, m_Forca);
    } else {
        m_Centro = ponto;
        m_Normal = normal;
        m_Frente = frente;
        // Wraps around, so once every slot is used a new stain replaces the oldest one.
        m_Cabeca = (m_Cabeca + 1) % k_Manchas;
        m_Raio = Random::range(0.022f, 0.036f);
        m_Semente = Random::value() * 50;
        m_Forca = Random::range(0.75f, 0.95f);
        // Drops that fall at speed smear along the road.
        const float esticada = math::clamp01((rapidez - 1) / 14);
        // At 8 m/s the stretch is 0.5 and the stain 1.8 times as long as wide. Up to 1 m/s it is
        // round, and from 15 m/s it stays at 2.6.
        Escrever(m_Cabeca, m_Centro, m_Normal, m_Frente, m_Raio, m_Raio * (1 + 1.6f * esticada), m_Semente, agora,
                 m_Forca);
    }
    m_UltimaEm = agora;
    m_Sujo = true;
    m_Render->setEnabled(true);
}

void ManchasDeOleo::Escrever(int slot, Vec3 centro, Vec3 normal, Vec3 frente, float meiaLargura, float meioComprimento,
                             float semente, float nascimento, float forca) {
    Vec3 n = normal.lengthSquared() < 0.01f ? Vec3::up() : normal;
    n = Normalizar(n);
    Vec3 lado = cross(n, frente);
    // A `frente` along the normal gives no side direction, so the world's forward stands in.
    if (lado.lengthSquared() < 1e-6f) lado = cross(n, Vec3::forward());
    lado = Normalizar(lado);
    const Vec3 aoLongo = cross(lado, n);
    // Lifted 4 mm off the road, so that the two surfaces do not flicker through each other.
    const Vec3 c = centro + n * 0.004f;
    MeshData& dados = m_Malha->edit();
    for (int j = 0; j < 4; ++j) {
        const size_t v = size_t(4 * slot + j);
        dados.positions[v] = c + lado * (k_Cantos[j].x * meiaLargura) + aoLongo * (k_Cantos[j].y * meioComprimento);
        dados.wideUvs[v] = {k_Cantos[j].x, k_Cantos[j].y, semente, nascimento};
        dados.extraUvs[0][v] = {forca, 0, 0, 0};
    }
}

void ManchasDeOleo::onLateUpdate() {
    if (!m_Malha) return;
    if (m_Sujo) {
        // Done once a frame however many drops fell. With the small box that Montar set at the
        // origin, stains elsewhere could be culled while in view.
        m_Malha->resetBounds();
        m_Sujo = false;
    }
    const float agora = Time::now();
    if (agora - m_UltimaEm > k_Vida + 1) {
        m_Render->setEnabled(false);
        return;
    }
    m_Material->setFloat("_Agora", agora);
}

void ManchasDeOleo::onDestroy() {
    if (*s_Instancia == Ref(this)) *s_Instancia = nullptr;
    m_Malha = nullptr;
    m_Material = nullptr;
}

} // namespace KelsaBikeIntegration
