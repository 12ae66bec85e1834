/*
 * Shows the progress of the opening advert in a box while a routine waits for it. Aguardar() makes
 * the request and stays until AoTerminar() clears the waiting flag; the other callbacks only
 * change the text. AoFalhar() does not end the wait, but leaves a mark that makes AoTerminar()
 * keep the message visible.
 */
#include "game/boot/start/AnuncioDeAbertura.h"

#include "game/boot/start/PainelDoInicio.h"
#include "game/boot/ui/IndicadorDeAnuncio.h"

namespace KelsaInicio {
namespace {

using KelsaAnuncios::Anuncios;
using KelsaAnuncios::TesteDeValidade;

constexpr int k_EsperaMaxima = 5; ///< Seconds.
constexpr Color k_Caixa = Color::grey(0.035f).withAlpha(0.95f);

} // namespace

Ref<AnuncioDeAbertura> AnuncioDeAbertura::Montar(const SceneEntity* pai, Asset<Font> fonteDaMarca) {
    const Ref<AnuncioDeAbertura> anuncio = pai->object()->add<AnuncioDeAbertura>();
    const Ref<Picture> caixa =
        ui::panel(pai, "Estado do anúncio de abertura", Placement::centered({0, -375}, {1000, 100}), k_Caixa);
    anuncio->m_TextoDaAbertura =
        ui::label(caixa, "Mensagem", Placement::fill(), "", 42, Color::white(), TextAlign::Center, fonteDaMarca);

    // A button only because the advert badge wants one.
    anuncio->m_StatusDaAbertura = caixa->add<Button>();
    anuncio->m_StatusDaAbertura->setInteractable(false);
    anuncio->m_StatusDaAbertura->tints = ControlTints::none();
    // The box starts hidden, and the first status message brings it up.
    caixa->object()->setActive(false);
    return anuncio;
}

Routine AnuncioDeAbertura::Aguardar() {
    // The flags are set before the request, so a callback that comes at once is not overwritten.
    m_AguardandoAbertura = true;
    m_FalhouAbertura = false;
    // The test holds a reference and checks it before use, so it answers false once this object is
    // gone or inactive.
    m_ValidadeDaAbertura =
        TesteDeValidade([eu = Ref<AnuncioDeAbertura>(this)] { return eu && eu->object()->activeInHierarchy(); });
    AtualizarContagemDaAbertura(k_EsperaMaxima);

    auto espera = Anuncios::AguardarAbertura(
        {this, &AnuncioDeAbertura::AoTerminar}, {this, &AnuncioDeAbertura::AoFalhar},
        {this, &AnuncioDeAbertura::AtualizarContagemDaAbertura}, m_ValidadeDaAbertura, k_EsperaMaxima);
    co_await espera;
    while (m_AguardandoAbertura) co_await nextFrame();
}

void AnuncioDeAbertura::onUpdate() {
    // Repeated on every frame, so a countdown step that arrives while the advert is on the screen
    // does not keep its text there.
    if (m_AguardandoAbertura && Anuncios::MostrandoTelaCheia())
        MostrarStatusDaAbertura("ASSISTINDO...", Color::white());
}

void AnuncioDeAbertura::onDestroy() {
    // AoTerminar() empties the test, so only a wait that is still open is cancelled.
    if (m_ValidadeDaAbertura) Anuncios::CancelarEsperaAbertura(m_ValidadeDaAbertura);
}

void AnuncioDeAbertura::AtualizarContagemDaAbertura(int segundos) {
    // Stores the new value and compares the old one in one step, so the text is rebuilt only when
    // the second changes. The initial -1 lets the first count of 5 through.
    if (std::exchange(m_SegundosDaAbertura, segundos) == segundos) return;
    MostrarStatusDaAbertura(fmt::format("CARREGANDO ANÚNCIO  {}S", math::max(segundos, 0)), Color::white());
}

void AnuncioDeAbertura::MostrarStatusDaAbertura(std::string_view texto, Color cor) {
    m_StatusDaAbertura->object()->setActive(true);
    m_TextoDaAbertura->setText(texto);
    m_TextoDaAbertura->setColor(cor);
    KelsaUI::IndicadorDeAnuncio::Configurar(m_StatusDaAbertura, m_TextoDaAbertura, true, cor);
}

void AnuncioDeAbertura::AoFalhar() {
    m_FalhouAbertura = true;
    MostrarStatusDaAbertura(Anuncios::MensagemDeFalha, PainelDoInicio::k_Amarelo);
}

void AnuncioDeAbertura::AoTerminar() {
    m_AguardandoAbertura = false;
    m_ValidadeDaAbertura = TesteDeValidade();
    if (!m_FalhouAbertura) m_StatusDaAbertura->object()->setActive(false);
}

} // namespace KelsaInicio
