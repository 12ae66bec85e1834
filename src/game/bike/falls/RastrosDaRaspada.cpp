/*
 * Draws scrape marks as a ring of quads in one mesh of fixed size, so marking never allocates
 * geometry. Marcar opens a strip at the first point, then adds a quad whenever the contact has
 * moved far enough, joining it to the edge remembered from the last one. When the ring is full the
 * oldest quads are overwritten. Soltar fades the end of a strip, and Atualizar passes the time to
 * the shader and hides the mesh once the newest quad has expired. Marcar and Atualizar must use
 * the same clock.
 */
#include "game/bike/falls/RastrosDaRaspada.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"

namespace KelsaBikeIntegration {
namespace {

// Birth time of a quad not yet used, far enough back to count as long expired. RefazerLimites
// recognises such quads by a birth below -100000, so keep this value under that limit.
constexpr float k_NuncaEscrito = -1000000;

} // namespace

RastrosDaRaspada::RastrosDaRaspada(Asset<Shader> shader, int segmentos, float vida, float passo, float clareia,
                                   float escurece, float forca, std::string_view nome) {
    m_Segmentos = math::clamp(segmentos, 16, 8192);
    m_Vida = math::max(vida, 1);
    m_Passo = math::max(passo, 0.05f);

    // Each vertex: x along the strip, y across it, z its birth, w its strength; then the quad's slot and half-width.
    MeshData dados;
    const size_t n = size_t(m_Segmentos) * 4;
    dados.positions.assign(n, Vec3{});
    dados.wideUvs.assign(n, Vec4{0, 0, k_NuncaEscrito, 0});
    dados.extraUvs[0].assign(n, Vec4{});
    // The quad's slot and half-width alone: 36 bytes a vertex on the chip.
    dados.extraUvSizes[0] = 2;
    std::vector<uint32_t>& triangulos = dados.triangles(0);
    triangulos.reserve(size_t(m_Segmentos) * 6);
    // Corners 0 and 1 are the left and right of the older edge, 2 and 3 those of the newer one.
    // Slot 1 yields 4,6,5 and 5,6,7. The indices are never rewritten, only the vertices.
    for (uint32_t k = 0; k < uint32_t(m_Segmentos); ++k)
        for (const uint32_t i : {0u, 2u, 1u, 1u, 2u, 3u}) triangulos.push_back(4 * k + i);
    m_Malha = Mesh::create("Rastros da raspada", std::move(dados));
    m_Malha->setBounds({});

    m_Objeto = SceneObject::create(fmt::format("Rastros da raspada ({})", nome));
    if (shader) {
        m_Material = Material::create(shader, "Rastro da raspada");
        m_Material->setFloat("_Segmentos", float(m_Segmentos));
        m_Material->setFloat("_Vida", m_Vida);
        m_Material->setFloat("_Clareia", math::clamp(clareia, 1, 2));
        m_Material->setFloat("_Escurece", math::clamp01(escurece));
        m_Material->setFloat("_Forca", math::clamp01(forca));
    } else {
        // Without a shader m_Material stays empty, which makes Marcar and Atualizar return at
        // once.
        Log::warning("[ParaBarro] shader do rastro ausente: a raspada fica sem marca no asfalto.");
    }
    m_Renderizador = MeshRenderer::addTo(*m_Objeto, m_Malha, {m_Material});
    m_Renderizador->setShadowMode(ShadowMode::Off);
    m_Renderizador->setReceivesShadows(false);
    m_Renderizador->setEnabled(false);
}

RastrosDaRaspada::~RastrosDaRaspada() {
    Destruir();
}

bool RastrosDaRaspada::Visivel() const {
    return m_Renderizador && m_Renderizador->enabled();
}

// Unit vector across the strip: an up normal and a forward direction give right. If the direction
// runs along the normal, world forward stands in for it; if that fails too, the result is zero and
// the edge has no width.
Vec3 RastrosDaRaspada::Lado(Vec3 normal, Vec3 direcao) {
    Vec3 s = cross(normal, direcao);
    if (s.lengthSquared() < 1e-8f) s = cross(normal, Vec3::forward());
    return s.length() > 1e-5f ? s.normalized() : Vec3{};
}

// Only remembers a starting edge; no quad exists until the contact has moved on. The strength
// starts at k_Ponta so that the strip fades in.
void RastrosDaRaspada::Abrir(Vec3 p, Vec3 normal, Vec3 frente, float largura) {
    const Vec3 s = Lado(normal, frente);
    const float h = math::max(largura / 2, 0.01f);
    m_PontoAnterior = p;
    m_EsquerdaAnterior = p - s * h;
    m_DireitaAnterior = p + s * h;
    m_MeiaAnterior = h;
    m_ForcaAnterior = k_Ponta;
    // Starts each strip at a different length, so that strips do not all begin alike: after 20
    // quads, 146.2 wraps to 49.2.
    m_AoLongo = std::fmod(float(m_Escritos) * 7.31f, 97.0f);
    m_TemAnterior = true;
}

void RastrosDaRaspada::Cresce(Vec3 p) {
    if (!m_TemLimites) {
        m_Minimo = m_Maximo = p;
        m_TemLimites = true;
        return;
    }
    m_Minimo = minEach(m_Minimo, p);
    m_Maximo = maxEach(m_Maximo, p);
}

// Cresce can only enlarge the box, which would keep covering quads already overwritten. Rebuilding
// it reads every vertex, so Marcar does this just once per lap of the ring.
void RastrosDaRaspada::RefazerLimites() {
    m_TemLimites = false;
    const MeshData& dados = m_Malha->data();
    for (size_t i = 0; i < dados.positions.size(); ++i)
        if (dados.wideUvs[i].z > -100000) Cresce(dados.positions[i]);
    m_Malha->setBounds(m_TemLimites ? Bounds::fromMinMax(m_Minimo, m_Maximo) : Bounds{});
}

void RastrosDaRaspada::Marcar(Vec3 ponto, Vec3 normal, Vec3 frente, float largura, float forca, float agora) {
    if (!m_Material || !m_Malha) return;
    // Lifted slightly off the road to avoid flicker between the two surfaces.
    const Vec3 p = ponto + normal * 0.012f;
    if (!m_TemAnterior) return Abrir(p, normal, frente, largura);
    float d = distance(p, m_PontoAnterior);
    forca = math::clamp(forca, k_Ponta, 1);
    // A jump this long is no continuous scrape; the old strip is ended and a new one opened rather
    // than bridging the gap with one long quad.
    if (d > 3) {
        Soltar();
        return Abrir(p, normal, frente, largura);
    }
    // The previous point is left alone, so short moves add up until they reach a full step.
    if (d < m_Passo) return;

    // The strip follows the actual movement, not frente. The step test above keeps d at 0.05 or
    // more, so the division never meets zero.
    const Vec3 s = Lado(normal, (p - m_PontoAnterior) / d);
    const float h = math::max(largura / 2, 0.01f);
    const int k = m_Proximo;
    // Only this quad's four vertices travel to the chip.
    MeshData& dados = m_Malha->editVertices(4 * k, 4);
    const auto escrever = [&](int i, Vec3 posicao, float aoLongo, float atravessado, float forcaDaBorda, float meia) {
        const size_t v = size_t(4 * k + i);
        dados.positions[v] = posicao;
        dados.wideUvs[v] = {aoLongo, atravessado, agora, forcaDaBorda};
        dados.extraUvs[0][v] = {float(k), meia, 0, 0};
        Cresce(posicao);
    };
    // Repeats the far edge of the previous quad, position and strength included, so neighbouring
    // quads meet without a gap or a step in tone.
    escrever(0, m_EsquerdaAnterior, m_AoLongo, -m_MeiaAnterior, m_ForcaAnterior, m_MeiaAnterior);
    escrever(1, m_DireitaAnterior, m_AoLongo, m_MeiaAnterior, m_ForcaAnterior, m_MeiaAnterior);
    escrever(2, p - s * h, m_AoLongo + d, -h, forca, h);
    escrever(3, p + s * h, m_AoLongo + d, h, forca, h);
    m_Malha->setBounds(Bounds::fromMinMax(m_Minimo, m_Maximo));

    m_EsquerdaAnterior = p - s * h;
    m_DireitaAnterior = p + s * h;
    m_MeiaAnterior = h;
    m_ForcaAnterior = forca;
    m_PontoAnterior = p;
    m_AoLongo += d;
    m_UltimoEscrito = k;
    m_UltimoNascimento = agora;
    // After the last slot the ring returns to 0, where the oldest quad lies.
    m_Proximo = (k + 1) % m_Segmentos;
    ++m_Escritos;
    m_Material->setFloat("_Cabeca", float(k));
    if (m_Proximo == 0) RefazerLimites();
    m_Renderizador->setEnabled(true);
}

// Ends the strip by lowering the strength of its last two corners. If it was opened but never got
// a quad, m_UltimoEscrito is -1 and there is nothing to taper.
void RastrosDaRaspada::Soltar() {
    if (!m_TemAnterior) return;
    m_TemAnterior = false;
    if (m_UltimoEscrito < 0 || !m_Malha) return;
    const size_t v = size_t(4 * m_UltimoEscrito);
    m_UltimoEscrito = -1;
    // Already as faint as an end, so the vertex upload is spared.
    if (m_Malha->data().wideUvs[v + 2].w <= k_Ponta) return;
    MeshData& dados = m_Malha->editVertices(int(v) + 2, 2);
    dados.wideUvs[v + 2].w = dados.wideUvs[v + 3].w = k_Ponta;
}

void RastrosDaRaspada::Esconder() {
    Soltar();
    if (m_Renderizador) m_Renderizador->setEnabled(false);
}

void RastrosDaRaspada::Atualizar(float agora) {
    if (!m_Material || !Visivel()) return;
    // Once the newest quad has outlived m_Vida, all the others have too. Born at 10 with a life of
    // 6, it is hidden after 16.5.
    if (agora > m_UltimoNascimento + m_Vida + 0.5f)
        m_Renderizador->setEnabled(false);
    else
        m_Material->setFloat("_Agora", agora);
}

// Clears the references as well, so the destructor may run after an explicit call without
// destroying twice.
void RastrosDaRaspada::Destruir() {
    if (m_Objeto) destroy(m_Objeto.get());
    m_Objeto = nullptr;
    m_Renderizador = nullptr;
    m_Malha = nullptr;
    m_Material = nullptr;
}

} // namespace KelsaBikeIntegration
