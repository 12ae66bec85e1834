/*
 * Keeps one pan and one zoom for a square city picture, and places the content, the player and the
 * pins from them in each late update. An area point is the content point times m_Zoom plus m_Pan,
 * so gestures change just those values and the next update clamps the pan and applies them. While
 * following, the pan eases towards the player; a drag or Enquadrar ends that and Recentralizar
 * resumes it. Montar must come first, with usable bounds, since without them neither the update
 * nor a tap does anything. Fingers are kept by pointer id, and a pinch compares the first two with
 * their last midpoint and distance.
 */
#include "game/jobs/map/MapaInterativo.h"

#include "engine/ui/Masks.h"
#include "engine/ui/Ui.h"
#include "game/character/JogadorAtivo.h"
#include "game/jobs/gps/GpsDoMapa.h"
#include "game/jobs/gps/LinhaDaRota.h"
#include "game/jobs/map/IconesNoMapaGrande.h"
#include "game/phone/shell/PinoDoMapa.h"
#include "game/phone/shell/SetaDoJogador.h"

namespace KelsaTrabalhos {
namespace {

using KelsaMapa::GpsDoMapa;
using KelsaPersonagem::JogadorAtivo;

constexpr Color k_AzulDaSeta{0.16f, 0.56f, 1, 1};
constexpr Color k_Halo = k_AzulDaSeta.withAlpha(0.22f);
constexpr Color k_Vermelho{0.9f, 0.19f, 0.16f, 1};

constexpr float k_RitmoDoZoom = 8;
constexpr float k_RitmoDoPan = 10;
constexpr float k_ZoomPorDente = 1.2f;
// Taken from the free length of an axis as a whole, so a framed box keeps about 50 on each side.
constexpr float k_FolgaDoEnquadramento = 100;
// Keeps the fitted length positive when the margins leave almost no free area.
constexpr float k_MenorEnquadramento = 40;
constexpr float k_LarguraDaRota = 8;
constexpr float k_BordaDaRota = 2.5f;
// An unchanged route is still redrawn at this interval; a changed one is redrawn at once.
constexpr float k_IntervaloDaRota = 0.25f;
constexpr float k_FolgaDoZoom = 0.03f; ///< The share that the zoom may drift before the route's width is redone.

template <class Forma> Ref<UiRect> NovaForma(const UiRect* pai, std::string nome, const Placement& lugar, Color cor) {
    const Ref<Forma> forma = ui::node(pai, std::move(nome), lugar)->add<Forma>();
    forma->setColor(cor);
    // The shape must not take the touches that are meant for the map under it.
    forma->setTouchable(false);
    return forma->uiRect();
}

Ref<UiRect> NovoPino(const UiRect* area, std::string nome, Vec2 tamanho, Color cor) {
    // The bottom pivot puts the foot of the pin, not its middle, on the marked point.
    const Placement lugar = Placement::at(anchor::kCenter, anchor::kBottom, {}, tamanho);
    const Ref<UiRect> pino = NovaForma<KelsaCelular::PinoDoMapa>(area, std::move(nome), lugar, cor);
    pino->object()->setActive(false);
    return pino;
}

// Centred on zero, so that content points are measured from the middle of the picture.
Rect Quadrado(float lado) {
    return {-lado / 2, -lado / 2, lado, lado};
}

// The share of the remaining way to cover in this frame. The exponential makes the easing
// independent of the frame rate: at a rate of 8, 0.1 s covers 1 - e^-0.8, about 55%, in one frame
// or in ten. Unscaled time keeps it moving when the game's time is slowed or stopped.
float Aproximacao(float ritmo) {
    return math::clamp01(1 - std::exp(-ritmo * Time::unscaledDelta()));
}

} // namespace

void MapaInterativo::Montar(Asset<Sprite> mapa, Bounds limites, Asset<Sprite>, Asset<Sprite> circulo,
                            Color corDoDestino) {
    if (m_Conteudo) return;
    m_Area = getOrAdd<UiRect>();
    m_Limites = limites;
    // Bounds of 1 or less along x or z count as none, and the map then stays idle.
    m_TemLimites = limites.size().x > 1 && limites.size().z > 1;

    m_Conteudo = ui::node(m_Area, "Conteudo do Mapa", {});
    // First among its siblings, so that the pins and the player are drawn over the city.
    m_Conteudo->transform()->setFirstSibling();
    ui::picture(m_Conteudo, "Cidade", Placement::fill(), std::move(mapa))->setKeepsAspect(false);
    m_Linha = KelsaMapa::LinhaDaRota::Criar("Rota do GPS", m_Conteudo);
    m_Linha->object()->setActive(false);

    m_PinoDoServico = NovoPino(m_Area, "Pino do Servico", {38, 52}, k_Vermelho);
    m_PinoDoDestino = NovoPino(m_Area, "Pino do Destino", {42, 58}, corDoDestino);
    m_Jogador = ui::picture(m_Area, "Jogador", Placement::centered({}, {76, 76}), std::move(circulo), k_Halo)->uiRect();
    m_Seta = NovaForma<KelsaCelular::SetaDoJogador>(m_Jogador, "Seta", Placement::centered({}, {34, 42}), k_AzulDaSeta);

    m_Icones = getOrAdd<KelsaMapa::IconesNoMapaGrande>();
    m_Icones->Montar(m_Area, m_Conteudo, m_PinoDoServico, m_PinoDoDestino);
    getOrAdd<RectClip>();
}

float MapaInterativo::Lado() const {
    // The longer side, so that at zoom 1 the square already covers the whole area.
    return std::max(m_Area->width(), m_Area->height());
}

Vec2 MapaInterativo::NoConteudo(Vec3 mundo, float lado) const {
    return GpsDoMapa::NoRetangulo(Quadrado(lado), m_Limites, mundo);
}

void MapaInterativo::Recentralizar(bool deUmaVez) {
    m_Seguindo = true;
    m_ZoomAlvo = ZoomAoSeguir;
    if (!deUmaVez) return;
    m_Zoom = ZoomAoSeguir;
    m_ZoomAlvo.reset();
    // The pan is left to the next Seguir, which is given the player's position on the content.
    m_CentrarDeUmaVez = true;
}

void MapaInterativo::PararDeSeguir() {
    m_Seguindo = false;
    m_ZoomAlvo.reset();
}

void MapaInterativo::DefinirAlvoDoServico(bool mostrar, Vec3 onde) {
    m_MostrarServico = mostrar;
    m_Servico = onde;
}

// The fit is computed at zoom 1, then turned into a zoom and a pan. With 500 free and a box 100
// wide, the zoom is (500 - 100) / 100 = 4; the tighter axis decides. Dividing by at least 1 covers
// a box of no size, such as a lone destination.
void MapaInterativo::Enquadrar(std::span<const Vec3> rota, Vec3 destino, float margemDeCima, float margemDeBaixo) {
    if (!m_TemLimites || !m_Area) return;
    Bounds caixa(destino, {});
    for (const Vec3& ponto : rota) caixa.encapsulate(ponto);
    if (const Ref<Transform> jogador = JogadorAtivo::Raiz()) caixa.encapsulate(jogador->position());
    const Rect quadro = Rect::fromMinMax(NoConteudo(caixa.min(), Lado()), NoConteudo(caixa.max(), Lado()));

    PararDeSeguir();
    const Vec2 livre = m_Area->rect().size() - Vec2(0, margemDeCima + margemDeBaixo);
    const auto cabe = [&](int eixo) {
        return std::max(k_MenorEnquadramento, livre[eixo] - k_FolgaDoEnquadramento) /
               std::max(1.0f, quadro.size()[eixo]);
    };
    m_Zoom = std::clamp(std::min(cabe(0), cabe(1)), ZoomMinimo, ZoomMaximo);
    // Puts the box's centre in the middle of the free part. Margins of 200 above and 100 below
    // move it by (100 - 200) / 2 = -50, which is downwards.
    m_Pan = Vec2(0, (margemDeBaixo - margemDeCima) / 2) - quadro.center() * m_Zoom;
}

void MapaInterativo::Seguir(Vec2 jogador) {
    if (m_ZoomAlvo) {
        m_Zoom = math::lerp(m_Zoom, *m_ZoomAlvo, Aproximacao(k_RitmoDoZoom));
        // Easing never quite arrives, so the last 0.01 is jumped and the target dropped, which
        // leaves the zoom free again.
        if (std::abs(m_Zoom - *m_ZoomAlvo) <= 0.01f) m_Zoom = *std::exchange(m_ZoomAlvo, std::nullopt);
    }
    const float quanto = std::exchange(m_CentrarDeUmaVez, false) ? 1 : Aproximacao(k_RitmoDoPan);
    // The pan that brings the player to the area's centre is -jogador * m_Zoom. It uses the zoom
    // just eased above, so both stay in step.
    m_Pan += (-jogador * m_Zoom - m_Pan) * quanto;
}

// The order matters: the pan is clamped after following and before anything is placed, because
// NaArea reads the final pan and zoom for the player and the pins.
void MapaInterativo::onLateUpdate() {
    if (!m_TemLimites || !m_Conteudo) return;
    const float lado = Lado();
    if (lado < 1) return;
    if (std::abs(m_Conteudo->width() - lado) > 0.01f) m_Conteudo->setSize({lado, lado});

    const Ref<Transform> jogador = JogadorAtivo::Raiz();
    const Vec2 onde = jogador ? NoConteudo(jogador->position(), lado) : Vec2();
    if (m_Seguindo && jogador) Seguir(onde);
    for (const int eixo : {0, 1}) {
        // Half of what the picture exceeds the area by, so no edge comes inside it. With zoom 4,
        // side 800 and width 600 the pan may reach (3200 - 600) / 2 = 1300 either way. Near the
        // city's edge the player therefore leaves the centre.
        const float folga = std::max(0.0f, (m_Zoom * lado - m_Area->rect().size()[eixo]) / 2);
        m_Pan[eixo] = std::clamp(m_Pan[eixo], -folga, folga);
    }
    m_Conteudo->setPosition(m_Pan);
    m_Conteudo->transform()->setLocalScale({m_Zoom, m_Zoom, 1});

    m_Jogador->object()->setActive(bool(jogador));
    if (jogador) {
        m_Jogador->setPosition(NaArea(onde));
        m_Seta->transform()->setLocalEulerAngles({0, 0, -jogador->eulerAngles().y});
    }
    const Ref<GpsDoMapa> gps = GpsDoMapa::Instancia();
    PorPino(*m_PinoDoDestino, gps->FonteDoDestino() == GpsDoMapa::Fonte::Jogador, gps->Destino(), lado);
    PorPino(*m_PinoDoServico, m_MostrarServico, m_Servico, lado);
    DesenharARota(lado);
    m_Icones->Desenhar(this, lado, m_MostrarServico);
}

void MapaInterativo::PorPino(UiRect& pino, bool mostrar, Vec3 onde, float lado) const {
    pino.object()->setActive(mostrar);
    if (mostrar) pino.setPosition(NaAreaDoMundo(onde, lado));
}

void MapaInterativo::DesenharARota(float lado) {
    const Ref<GpsDoMapa> gps = GpsDoMapa::Instancia();
    if (m_Linha->object()->activeSelf() != gps->TemRota()) {
        m_Linha->object()->setActive(gps->TemRota());
        // No drawn version matches -1 by intent, so a route that has just appeared is drawn
        // without waiting.
        m_VersaoDesenhada = -1;
    }
    if (!gps->TemRota()) return;
    const bool igual = gps->Versao() == m_VersaoDesenhada && gps->Segmento() == m_SegmentoDesenhado &&
                       std::abs(m_Zoom - m_ZoomDesenhado) <= m_Zoom * k_FolgaDoZoom &&
                       math::approximately(lado, m_LadoDesenhado);
    if (igual && Time::unscaledNow() < m_ProximoDesenho) return;
    m_VersaoDesenhada = gps->Versao();
    m_SegmentoDesenhado = gps->Segmento();
    m_ZoomDesenhado = m_Zoom;
    m_LadoDesenhado = lado;
    m_ProximoDesenho = Time::unscaledNow() + k_IntervaloDaRota;
    gps->PontosNoRetangulo(Quadrado(lado), m_Limites, m_Pontos);
    // The line is scaled with the content, and must keep its width on the screen.
    m_Linha->Definir(m_Pontos, k_LarguraDaRota / m_Zoom, k_BordaDaRota / m_Zoom, gps->Cor(), gps->CorDaBorda());
}

std::optional<Vec2> MapaInterativo::Toque(const PointerEvent& evento) const {
    const std::optional<Vec2> local = m_Area ? m_Area->fromScreen(evento.position) : std::nullopt;
    if (!local) return std::nullopt;
    // Moves the origin from the rectangle's own to its centre, as NaArea and m_Pan expect.
    return *local - m_Area->rect().center();
}

// Needs at least two fingers in the map. With more, the two lowest pointer ids make the pinch.
void MapaInterativo::MarcarAPinca() {
    const Vec2 primeiro = m_Dedos.begin()->second;
    const Vec2 segundo = std::next(m_Dedos.begin())->second;
    m_UltimoMeio = (primeiro + segundo) / 2;
    m_UltimaDistancia = distance(primeiro, segundo);
}

void MapaInterativo::AmpliarEm(Vec2 de, Vec2 para, float fator) {
    // Clamped before the pan is worked out, so at a zoom limit the point still lands on `para`.
    // For example, pan 0, zoom 2, both points at 100 and factor 1.5 give zoom 3 and pan 100 - 50 *
    // 3 = -50.
    const float zoom = std::clamp(m_Zoom * fator, ZoomMinimo, ZoomMaximo);
    m_Pan = para - (de - m_Pan) / m_Zoom * zoom;
    m_Zoom = zoom;
}

void MapaInterativo::onPress(PointerEvent& evento) {
    const std::optional<Vec2> toque = Toque(evento);
    if (!toque) return;
    // Cleared only by the first finger of a new gesture, so that the click that may follow a pinch
    // is still ignored in onClick.
    if (m_Dedos.empty()) m_GestoDeDoisDedos = false;
    m_Dedos[evento.id] = *toque;
    if (m_Dedos.size() < 2) return;
    m_GestoDeDoisDedos = true;
    MarcarAPinca();
}

void MapaInterativo::onRelease(PointerEvent& evento) {
    m_Dedos.erase(evento.id);
    // The pair may have changed, and measuring from the old one would make the map jump.
    if (m_Dedos.size() > 1) MarcarAPinca();
}

void MapaInterativo::onDrag(PointerEvent& evento) {
    const std::optional<Vec2> toque = Toque(evento);
    if (!toque) return;
    const auto [dedo, novo] = m_Dedos.try_emplace(evento.id, *toque);
    // A finger with no recorded press has no earlier place to move from, so this event only
    // records it.
    if (novo) return;
    const Vec2 movimento = *toque - std::exchange(dedo->second, *toque);
    PararDeSeguir();
    if (m_Dedos.size() < 2) {
        m_Pan += movimento;
        return;
    }
    const Vec2 meioAntes = m_UltimoMeio;
    const float distanciaAntes = m_UltimaDistancia;
    MarcarAPinca();
    // The midpoint's move pans and the ratio of distances zooms: from 100 to 110 is a factor of
    // 1.1. Fingers at almost the same point are skipped, as the ratio would explode.
    if (distanciaAntes > 1) AmpliarEm(meioAntes, m_UltimoMeio, m_UltimaDistancia / distanciaAntes);
}

void MapaInterativo::onWheel(PointerEvent& evento) {
    const float giro = std::abs(evento.wheel.y);
    if (giro < 0.0001f) return;
    // Devices report one notch as 120, 6 or 1.
    const float dente = giro >= 60 ? 120 : giro >= 3 ? 6 : 1;
    // Limited to three notches an event, so one event changes the zoom by at most 1.2^3, about
    // 1.73 times. A reading of 240 counts as two notches, a factor of 1.44.
    const float fator = std::pow(k_ZoomPorDente, math::clamp(evento.wheel.y / dente, -3, 3));
    // An unfinished easing would pull the zoom back from what the wheel sets.
    m_ZoomAlvo.reset();
    const Vec2 centro = m_Seguindo ? m_Pan : Toque(evento).value_or(m_Pan);
    AmpliarEm(centro, centro, fator);
}

void MapaInterativo::onClick(PointerEvent& evento) {
    const std::optional<Vec2> toque = Toque(evento);
    if (m_GestoDeDoisDedos || evento.dragging || !m_TemLimites || !toque) return;
    Vec3 mundo;
    // An icon under the finger wins and gives its own place.
    if (!m_Icones->IconeNoToque(*toque, mundo)) {
        // As a share of the picture, from -0.5 to 0.5. With no pan, zoom 4 and side 800, a touch
        // at x = 800 gives 0.25, a quarter of the city's width from its centre.
        const Vec2 doCentro = (*toque - m_Pan) / m_Zoom / Lado();
        if (std::abs(doCentro.x) > 0.5f || std::abs(doCentro.y) > 0.5f) return;
        mundo = m_Limites.center + m_Limites.size() * Vec3(doCentro.x, 0, doCentro.y);
    }
    if (AoEscolherDestino) AoEscolherDestino(mundo);
}

void MapaInterativo::onDisable() {
    // Fingers held at this moment are forgotten, so the next press starts a new gesture.
    m_Dedos.clear();
    m_GestoDeDoisDedos = false;
}

} // namespace KelsaTrabalhos
