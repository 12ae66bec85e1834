/*
 * Draws the GPS route and the destination's needle over the minimap's picture. DesenharNoMinimapa
 * leads the way: LinhaNoMinimapa first ties both widgets to the picture now shown, then the needle
 * is placed and DesenharALinha decides whether the line is stale. The route goes from world
 * positions to picture coordinates, is cut to a circle around the minimap's window, and only then
 * reaches LinhaDaRota. m_Desenhado holds what the last line was made from. EndireitarAgulha works
 * apart from this, undoing the picture's turn and zoom on the needle.
 */
#include "game/jobs/gps/GpsDoMapa.h"

#include "engine/ui/Ui.h"
#include "framework/minimap/HalvikMarksCanvas.h"
#include "framework/minimap/HalvikMarksSystem.h"
#include "game/jobs/gps/ImagemDoMinimapa.h"
#include "game/jobs/gps/LinhaDaRota.h"
#include "game/jobs/gps/RedeDeRuas.h"
#include "game/phone/shell/PinoDoMapa.h"

namespace KelsaMapa {
namespace {

constexpr float k_IntervaloDaProcura = 1;
constexpr float k_FolgaDaJanela = 1.5f;   // The line is drawn within this many radii of the window.
constexpr float k_LimiteDoRecorte = 0.9f; // It is drawn again when the window reaches this far out in that.
constexpr float k_PassoParaRedesenhar = 1.5f;

// Not clamped: with minimo -50 and tamanho 200, 30 gives 0.4 and 170 gives 1.1, past the edge. A
// flat extent gives the middle instead of dividing by zero.
float Fracao(float valor, float minimo, float tamanho) {
    return tamanho > 0.001f ? (valor - minimo) / tamanho : 0.5f;
}

} // namespace

Vec2 GpsDoMapa::NoRetangulo(Rect area, const Bounds& limites, Vec3 ponto) {
    const Vec3 minimo = limites.min(), tamanho = limites.size();
    return pointIn(area, {Fracao(ponto.x, minimo.x, tamanho.x), Fracao(ponto.z, minimo.z, tamanho.z)});
}

void GpsDoMapa::PontosNoRetangulo(Rect area, const Bounds& limites, std::vector<Vec2>& pontos) const {
    pontos.clear();
    if (!TemRota()) return;
    pontos.push_back(NoRetangulo(area, limites, m_Projecao));
    // The part behind the projection is left out: on segment 2 of a six-point route, the line is
    // the projection and then points 3, 4 and 5. m_Segmento + 1 must not exceed the route's size.
    for (const Vec3 ponto : std::span(m_Rota).subspan(m_Segmento + 1))
        pontos.push_back(NoRetangulo(area, limites, ponto));
}

Ref<UiRect> GpsDoMapa::AgulhaDoMinimapa() const {
    return m_Agulha ? m_Agulha->uiRect() : nullptr;
}

void GpsDoMapa::VestirAgulha(Asset<Sprite> icone, Color corDoPino, Color corDoIcone, float largura, float proporcao) {
    m_Vestido = Vestido{std::move(icone), corDoPino, corDoIcone, largura, proporcao};
    AplicarVestido();
}

void GpsDoMapa::DespirAgulha() {
    m_Vestido.reset();
    AplicarVestido();
}

void GpsDoMapa::AplicarVestido() {
    if (!m_Agulha) return;
    const Vestido vestido = m_Vestido.value_or(Vestido{.CorDoPino = m_Cor});
    // Both sides grow by the same factor: a needle 20 wide, dressed at 30, is scaled by 1.5.
    // Without a width it keeps its usual size.
    const float escala = vestido.Largura > 0 ? vestido.Largura / math::max(m_TamanhoDaAgulha.x, 0.01f) : 1;
    m_Agulha->uiRect()->setSize(m_TamanhoDaAgulha * escala);
    m_Agulha->setColor(vestido.CorDoPino);
    m_Agulha->Vestir(vestido.Icone, vestido.CorDoIcone, vestido.Proporcao);
}

void GpsDoMapa::CriarAgulha() {
    const Placement lugar = Placement::at(m_MapaDoMinimapa->uiRect()->pivot(), anchor::kBottom, {}, m_TamanhoDaAgulha);
    m_Agulha = ui::node(m_MapaDoMinimapa, "Agulha do GPS", lugar)->add<KelsaCelular::PinoDoMapa>();
    m_Agulha->setTouchable(false);
    AplicarVestido();
    m_Agulha->object()->setActive(false);
}

void GpsDoMapa::EndireitarAgulha() {
    const Ref<GpsDoMapa> gps = Existente();
    if (!gps || !gps->m_Agulha || !gps->m_Agulha->object()->activeInHierarchy()) return;
    const Ref<Canvas> canvas = gps->m_Agulha->uiRect()->rootCanvas();
    if (!canvas) return;
    // Cancels the picture's zoom: at 2 canvas units for each picture unit, the needle's own scale
    // becomes 0.5.
    const float escala = 1 / gps->EscalaDoMinimapa();
    gps->m_Agulha->transform()->setRotation(canvas->transform()->rotation());
    gps->m_Agulha->transform()->setLocalScale({escala, escala, 1});
}

/// Canvas units for each unit of the minimap's picture.
float GpsDoMapa::EscalaDoMinimapa() const {
    const Ref<Canvas> canvas = m_MapaDoMinimapa->uiRect()->rootCanvas();
    return canvas ? ImagemDoMinimapa::EscalaRelativa(*m_MapaDoMinimapa, *canvas) : 1;
}

bool GpsDoMapa::LinhaNoMinimapa() {
    const minimap::HmkMapProfile* perfil = ImagemDoMinimapa::Perfil();
    if (!perfil) return false;
    if (m_LinhaDoMinimapa && m_MapaDoMinimapa && m_MapaDoMinimapa->sprite() == perfil->MapTexture) return true;
    if (Time::unscaledNow() < m_ProcurarMinimapaEm) return false;
    // Set before the search, so that a failed one also waits its second.
    m_ProcurarMinimapaEm = Time::unscaledNow() + k_IntervaloDaProcura;
    const Ref<Picture> imagem = ImagemDoMinimapa::Achar(*perfil);
    if (!imagem) return false;

    // The old pair hangs from the old picture, and would be left there once the members point to
    // the new one.
    if (m_LinhaDoMinimapa) destroy(m_LinhaDoMinimapa->object());
    if (m_Agulha) destroy(m_Agulha->object());
    m_MapaDoMinimapa = imagem;
    m_LinhaDoMinimapa = LinhaDaRota::Criar("Rota do GPS", imagem->uiRect());
    CriarAgulha();
    m_Janela = minimap::HalvikMarksCanvas::Instance()->Minimap.MaskImage->uiRect();
    m_Desenhado = {};
    return true;
}

void GpsDoMapa::DesenharNoMinimapa() {
    if (!LinhaNoMinimapa()) return;
    const Bounds& limites = ImagemDoMinimapa::Perfil()->MapBounds;
    m_Agulha->object()->setActive(TemDestino());
    if (TemDestino()) m_Agulha->uiRect()->setPosition(NoRetangulo(m_MapaDoMinimapa->rect(), limites, m_Destino));
    m_LinhaDoMinimapa->object()->setActive(TemRota());
    if (TemRota()) DesenharALinha(limites);
}

void GpsDoMapa::DesenharALinha(const Bounds& limites) {
    const float escala = EscalaDoMinimapa();
    const std::optional<Janela> janela = JanelaNaCidade();
    const Janela& recorte = m_Desenhado.Recorte;
    // A window of radius 100 gets a line cut at 150. It is drawn again once the distance moved
    // plus the window's radius passes 135: after 35 units of travel, or sooner when the window
    // also grows.
    const bool saiu =
        janela && distance(janela->Centro, recorte.Centro) + janela->Raio > k_LimiteDoRecorte * recorte.Raio;
    if (!saiu && m_Desenhado.Versao == m_Versao && m_Desenhado.Segmento == m_Segmento &&
        RedeDeRuas::Horizontal(m_Projecao, m_Desenhado.Projecao) < k_PassoParaRedesenhar &&
        math::abs(escala - m_Desenhado.Escala) < 0.001f)
        return;

    m_Desenhado = {m_Versao, m_Segmento, m_Projecao, escala,
                   janela ? Janela{janela->Centro, janela->Raio * k_FolgaDaJanela} : Janela()};
    PontosNoRetangulo(m_MapaDoMinimapa->rect(), limites, m_RotaInteira2D);
    Recortar(m_Desenhado.Recorte);
    // The mesh lives in picture units, so the widths are divided by the zoom: 6 canvas units at
    // scale 2 are passed as 3.
    m_LinhaDoMinimapa->Definir(m_Pontos2D, m_Quebras, m_LarguraNoMinimapa / escala, m_BordaNoMinimapa / escala, m_Cor,
                               m_CorDaBorda);
}

std::optional<GpsDoMapa::Janela> GpsDoMapa::JanelaNaCidade() const {
    if (!m_Janela) return std::nullopt;
    const Rect area = m_Janela->rect();
    // Half the diagonal, so that the circle covers the window's corners: 300 by 400 gives 250, or
    // 125 picture units at a relative scale of 0.5.
    const float raio = area.size().length() / 2 * ImagemDoMinimapa::EscalaRelativa(*m_Janela, *m_MapaDoMinimapa);
    if (raio <= 0.0001f) return std::nullopt;
    const Vec3 centro = m_Janela->transform()->transformPoint(Vec3(area.center()));
    return Janela{m_MapaDoMinimapa->transform()->inverseTransformPoint(centro).xy(), raio};
}

/// Keeps the segments that touch the circle.
void GpsDoMapa::Recortar(const Janela& recorte) {
    m_Pontos2D.clear();
    m_Quebras.clear();
    const Vec3 centro(recorte.Centro);
    bool emendado = false;
    for (size_t i = 1; i < m_RotaInteira2D.size(); ++i) {
        const Vec2 de = m_RotaInteira2D[i - 1], para = m_RotaInteira2D[i];
        // Measured to the whole segment, not to its ends: a long one may cross the circle with
        // both ends outside.
        const bool toca = distance(closestOnSegment(centro, Vec3(de), Vec3(para)), centro) <= recorte.Raio;
        if (toca && !emendado) {
            // If only segments 0-1 and 3-4 of a route touch, the points kept are 0, 1, 3, 4 and
            // the break is index 2, where point 3 lands. The list only grows, so the breaks come
            // out ascending, as LinhaDaRota needs.
            if (!m_Pontos2D.empty()) m_Quebras.push_back(int(m_Pontos2D.size()));
            m_Pontos2D.push_back(de);
        }
        if (toca) m_Pontos2D.push_back(para);
        emendado = toca;
    }
}

} // namespace KelsaMapa
