/*
 * Keeps one native advert laid over a frame given in pixels, working in dp. MostrarNativo is
 * called repeatedly: it moves and shows the stored advert, or starts a load whose answer reaches
 * AoCarregar, which draws it and has its real size measured a frame later. A generation number
 * separates current answers from those that Descartar made stale. What is learned about the scale
 * and the plugin's size unit is static, so it outlasts the advert that taught it.
 */
#include "game/ads/AnuncioNativo.h"

#include "engine/platform/Window.h"
#include "game/ads/EstadoDosAnuncios.h"
#include "game/ads/InicioDosAnuncios.h"
#include "game/ads/ProvedorDoSdk.h"

namespace KelsaAnuncios {
namespace {

constexpr float k_IdadeMaxima = 60;
constexpr float k_EsperaAposFalha = 30;
constexpr float k_EsperaComDnsBloqueado = 120;
constexpr int k_ToleranciaEmDp = 2;
/// Drawn this much wider than asked, the service must have taken pixels for dp.
constexpr float k_ExcessoDeLargura = 1.5f;

Static<bool> s_NativoNaTela;
Static<bool> s_TamanhoEmDp;
Static<bool> s_TamanhoConferido;
// Cached scale, valid while the window size and safe area equal the two values kept below.
Static<float> s_PixelsPorDp{k_Desligado};
Static<Vec2> s_TelaDaMedida;
Static<Rect> s_AreaDaMedida;

} // namespace

bool AnuncioNativo::NativoNaTela() {
    return s_NativoNaTela;
}

float AnuncioNativo::PixelsPorDp() {
    const Device& aparelho = Device::current();
    if (s_PixelsPorDp > 0 && Window::size() == *s_TelaDaMedida && aparelho.safeArea() == *s_AreaDaMedida)
        return s_PixelsPorDp;
    s_TelaDaMedida = Window::size();
    s_AreaDaMedida = aparelho.safeArea();
    // The service's own scale wins. Otherwise it is dpi over 160, so 480 dpi gives 3 pixels per
    // dp, and an unknown dpi gives 1.
    const float escala = ad_service::deviceScale();
    if (escala > 0.01f) return s_PixelsPorDp = escala;
    return s_PixelsPorDp = aparelho.facts.dpi > 1 ? aparelho.facts.dpi / k_DpiDeUmDp : 1;
}

// The game's y grows upwards, hence height minus yMax for the top. At scale 3, a frame at x 49 and
// 1000 px wide starts at 17 dp (51 px) and gets 332 dp (996 px), ending at 1047. Without the extra
// dp taken off it would end at 1050, past the frame's edge at 1049.
AreaEmDp AnuncioNativo::EmDp(Rect px) {
    const float k = PixelsPorDp();
    return {math::ceilToInt(math::max(px.x, 0) / k), math::ceilToInt(math::max(Window::height() - px.yMax(), 0) / k),
            math::max(math::floorToInt(px.width / k) - 1, 1), math::max(math::floorToInt(px.height / k) - 1, 1)};
}

Vec2i AnuncioNativo::TamanhoParaOPlugin(AreaEmDp a) {
    // Pixels, until MedirDesenhado finds that the plugin converts by itself; from then on the dp
    // go through unchanged.
    const float k = s_TamanhoEmDp ? 1 : PixelsPorDp();
    return {math::floorToInt(a.largura * k), math::floorToInt(a.altura * k)};
}

ad_service::NativeStyle AnuncioNativo::Estilo() {
    constexpr Color fundo(0.07f, 0.07f, 0.09f), cinza(0.8f, 0.81f, 0.84f), laranja(0.95f, 0.52f, 0.1f);
    return {.templateName = "small",
            .background = fundo,
            .primary = {fundo, Color::white(), 0, true},
            .secondary = {fundo, cinza},
            .tertiary = {fundo, cinza},
            .callToAction = {laranja, Color::white(), 14, true}};
}

void AnuncioNativo::MostrarNativo(bool mostrar, Rect area) {
    // Stored before the early returns, as a load in flight reads it on arrival to decide between
    // showing and hiding.
    m_QuerNativo = mostrar;
    if (!mostrar) {
        s_NativoNaTela = false;
        if (m_Nativo) m_Nativo->hide();
        return;
    }
    if (area.width < 1 || area.height < 1) return;
    m_AreaDp = EmDp(area);
    if (!InicioDosAnuncios::Liberado()) return InicioDosAnuncios::Garantir();

    // Falls through after destroying, so the same call can already ask for the replacement.
    if (m_Nativo && !AindaServe()) DestruirNativo();
    if (m_Nativo) {
        m_Nativo->setPosition({m_AreaDp.x, m_AreaDp.y});
        m_Nativo->show();
        s_NativoNaTela = true;
        return;
    }
    if (m_CarregandoNativo || Agora() < m_NativoDepoisDe) return;

    // The captured pointer keeps this object alive until the answer. A stale answer still brings
    // an advert, which nobody else would destroy.
    ad_service::NativeAd::load(ProvedorDoSdk::IdNativo(),
                               [eu = shared_from_this(), geracao = m_Geracao,
                                area](const ad_service::NativeAd::Handle& anuncio, const ad_service::Error& erro) {
                                   if (geracao == eu->m_Geracao)
                                       eu->AoCarregar(anuncio, erro, area);
                                   else if (anuncio)
                                       anuncio->destroy();
                               });
    m_CarregandoNativo = true;
}

// Position is left out, since MostrarNativo moves the advert freely. An advert drawn 300 dp wide
// still serves a frame of 302, but not one of 303.
bool AnuncioNativo::AindaServe() const {
    return Agora() - m_NativoChegouEm <= k_IdadeMaxima &&
           math::abs(m_TamanhoDesenhado.x - m_AreaDp.largura) <= k_ToleranciaEmDp &&
           math::abs(m_TamanhoDesenhado.y - m_AreaDp.altura) <= k_ToleranciaEmDp;
}

void AnuncioNativo::AoCarregar(const ad_service::NativeAd::Handle& anuncio, const ad_service::Error& erro, Rect area) {
    m_CarregandoNativo = false;
    if (!anuncio || erro) {
        Log::warning("[Anuncios] O nativo nao carregou ({}).", erro.value_or("sem anuncio"));
        ProvedorDoSdk::ConferirDns();
        // Until this moment MostrarNativo starts no load, so calling it every frame does not flood
        // the service.
        m_NativoDepoisDe = Agora() + (ProvedorDoSdk::DnsBloqueado() ? k_EsperaComDnsBloqueado : k_EsperaAposFalha);
        return;
    }
    m_Nativo = anuncio;
    m_NativoChegouEm = Agora();
    // Uses m_AreaDp, not `area`: the frame may have moved during the load, and `area` serves just
    // the log.
    m_TamanhoDesenhado = {m_AreaDp.largura, m_AreaDp.altura};
    anuncio->draw(Estilo(), TamanhoParaOPlugin(m_AreaDp), {m_AreaDp.x, m_AreaDp.y});
    ConferirOTamanho(anuncio, m_AreaDp);
    s_NativoNaTela = m_QuerNativo;
    if (m_QuerNativo)
        anuncio->show();
    else
        anuncio->hide();
    Log::info(
        "[Anuncios] Nativo pronto em {}x{} dp na posicao ({}, {}) -- a oficina pediu {:.0f}x{:.0f} px com escala {:.2f}, tela {}x{} dpi {:.0f}.",
        m_AreaDp.largura, m_AreaDp.altura, m_AreaDp.x, m_AreaDp.y, area.width, area.height, ad_service::deviceScale(),
        Window::width(), Window::height(), Device::current().facts.dpi);
}

void AnuncioNativo::ConferirOTamanho(const ad_service::NativeAd::Handle& anuncio, AreaEmDp a) {
    if (s_TamanhoConferido) return;
    // The advert can be replaced before the next frame, hence the handle comparison before
    // measuring.
    InicioDosAnuncios::NoProximoQuadro([eu = shared_from_this(), anuncio, a] {
        if (anuncio == eu->m_Nativo) eu->MedirDesenhado(a);
    });
}

void AnuncioNativo::MedirDesenhado(AreaEmDp a) {
    Vec2 desenhado;
    try {
        desenhado = m_Nativo->drawnSize();
    } catch (const std::exception& falha) {
        // The size stays unchecked, so the next advert drawn is measured again.
        return Log::warning("[Anuncios] nao deu para medir o nativo: {}", falha.what());
    }
    s_TamanhoConferido = true;
    const Vec2 moldura = Vec2(a.largura, a.altura) * PixelsPorDp();
    Log::info("[Anuncios] Nativo desenhado com {:.0f}x{:.0f} px; a moldura tem {:.0f}x{:.0f} px.", desenhado.x,
              desenhado.y, moldura.x, moldura.y);
    // With 332 dp at scale 3 the frame is 996 px. A plugin that took 996 for dp would draw 2988
    // px, beyond the limit of 1494.
    if (s_TamanhoEmDp || desenhado.x <= k_ExcessoDeLargura * moldura.x) return;

    s_TamanhoEmDp = true;
    Log::warning("[Anuncios] O plugin agora converte o tamanho do nativo de dp para px: passo a mandar dp.");
    // This one was drawn at the wrong size; with no back-off, the next MostrarNativo can load
    // another.
    DestruirNativo();
    if (m_QuerNativo) m_NativoDepoisDe = 0;
}

void AnuncioNativo::DestruirNativo() {
    if (m_Nativo) std::exchange(m_Nativo, nullptr)->destroy();
    s_NativoNaTela = false;
}

void AnuncioNativo::Descartar() {
    // Raised so that the answer of a load in flight no longer matches and its advert is destroyed
    // on arrival.
    ++m_Geracao;
    DestruirNativo();
    m_CarregandoNativo = false;
    m_NativoDepoisDe = 0;
}

bool AnuncioNativo::Soltar() {
    if (!m_Nativo || m_QuerNativo) return false;
    DestruirNativo();
    return true;
}

} // namespace KelsaAnuncios
