/*
 * Turns a list of points into a mesh of quads, with a disc on each point to round the joints.
 * Definir copies its input and marks the graphic changed; buildMesh works from those copies alone,
 * so the caller may reuse its buffers.
 */
#include "game/jobs/gps/LinhaDaRota.h"

#include "engine/ui/Disc.h"
#include "engine/ui/Ui.h"

namespace KelsaMapa {
namespace {

constexpr int k_LadosDaJunta = 8;
constexpr int k_MaximoDeVertices = 60000;
constexpr int k_VerticesPorPonto = 26; // A segment and a joint, in two layers.

} // namespace

Ref<LinhaDaRota> LinhaDaRota::Criar(std::string nome, Ref<UiRect> pai) {
    Placement lugar = Placement::fill();
    lugar.pivot = pai->pivot();
    const Ref<LinhaDaRota> linha = ui::node(pai, std::move(nome), lugar)->add<LinhaDaRota>();
    linha->setTouchable(false);
    return linha;
}

void LinhaDaRota::Definir(std::span<const Vec2> pontos, std::span<const int> quebras, float largura, float borda,
                          Color cor, Color corDaBorda) {
    m_Pontos.assign(pontos.begin(), pontos.end());
    m_Quebras.assign(quebras.begin(), quebras.end());
    m_Largura = math::max(largura, 0.01f);
    m_Borda = math::max(borda, 0);
    m_CorDaBorda = corDaBorda;
    setColor(cor);
    markChanged();
}

void LinhaDaRota::buildMesh(UiMesh& malha) {
    if (m_Pontos.size() < 2) return;
    // Decided for the whole line: 2307 points come to 59982 vertices and keep their joints, 2308
    // come to 60008 and lose them.
    const bool comJuntas = m_Pontos.size() * k_VerticesPorPonto < k_MaximoDeVertices;
    // The border goes in first, to lie under the line. It shows on both sides, so width 8 with
    // border 2 makes a layer 12 wide.
    if (m_Borda > 0) Camada(malha, m_Largura + 2 * m_Borda, m_CorDaBorda, comJuntas);
    Camada(malha, m_Largura, color(), comJuntas);
}

void LinhaDaRota::Camada(UiMesh& malha, float largura, Color32 cor, bool comJuntas) const {
    for (int i = 1; i < int(m_Pontos.size()); ++i) {
        const Vec2 de = m_Pontos[i - 1], para = m_Pontos[i];
        // Point i begins a new stretch, so nothing joins it to the one before. Coinciding points
        // give no direction to normalise.
        if (std::ranges::binary_search(m_Quebras, i) || distance(de, para) < 0.0001f) continue;
        const Vec2 lado = (para - de).normalized().perpendicular() * (largura / 2);
        malha.addQuad(de - lado, de + lado, para + lado, para - lado, cor);
        if (malha.vertexCount() > k_MaximoDeVertices) return;
    }
    if (!comJuntas) return;
    for (const Vec2 ponto : m_Pontos) {
        addDisc(malha, ponto, largura / 2, k_LadosDaJunta, cor);
        if (malha.vertexCount() > k_MaximoDeVertices) return;
    }
}

} // namespace KelsaMapa
