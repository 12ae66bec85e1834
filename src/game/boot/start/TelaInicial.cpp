/*
 * Runs the start sequence while the next scene loads in the background. onCreate builds the layers
 * and starts the DNS check early, so that it can work during the first steps. Sequencia then shows
 * the cards that are due one at a time, goes through consent and the opening advert, and lets the
 * loaded scene take over behind a curtain. The load is held until that last step, and
 * m_PainelNaTela carries the card on show from one step to the next.
 */
#include "game/boot/start/TelaInicial.h"

#include "game/ads/InicioDosAnuncios.h"
#include "game/boot/start/AnuncioDeAbertura.h"
#include "game/boot/start/AvisoDeDns.h"
#include "game/boot/start/AvisoDeFiccao.h"
#include "game/boot/start/VisualDeCarregamento.h"
#include "game/boot/ui/AjusteDoBloco.h"
#include "game/boot/ui/Animar.h"
#include "game/boot/ui/AreaSegura.h"
#include "game/boot/ui/Pecas.h"

namespace KelsaInicio {
namespace {

using KelsaAnuncios::InicioDosAnuncios;

constexpr Color k_Escuro{0.07f, 0.07f, 0.09f};
constexpr int k_MenorTaxaDeQuadros = 60;

// Seconds.
constexpr float k_EntradaDaMarca = 0.7f;
constexpr float k_PausaDaMarca = 1.1f;
constexpr float k_TrocaDePainel = 0.45f;
// As long as the pause and the curtain together, 0.3 + 0.35, so the music fades out as the curtain
// closes.
constexpr float k_SaidaDaMusica = 0.65f;
constexpr float k_AntesDaCortina = 0.3f;
constexpr float k_EntradaDaCortina = 0.35f;

float Suave(float t) {
    return math::smooth01(t);
}

Routine Revelar(Ref<UiGroup> grupo, float duracao) {
    return KelsaUI::Animar(duracao, [grupo](float t) { grupo->setOpacity(Suave(t)); });
}

Ref<UiGroup> GrupoInvisivel(SceneEntity& dono) {
    const Ref<UiGroup> grupo = dono.add<UiGroup>();
    grupo->setOpacity(0);
    grupo->setTouchable(false);
    return grupo;
}

} // namespace

bool TelaInicial::TermosAceitos() {
    return PainelDosTermos::Aceitos();
}

bool TelaInicial::AvisoDeFiccaoVisto() {
    return AvisoDeFiccao::Visto();
}

void TelaInicial::onCreate() {
    Time::setScale(1);
    // Raises a cap of 30 to 60 and leaves one of 120 alone.
    Time::setFrameCap(math::max(Time::frameCap(), k_MenorTaxaDeQuadros));
    MontarBase();
    // Taken before the check starts, so the time Verificar itself takes counts towards the wait.
    m_InicioDaVerificacao = Time::real();
    m_VerificacaoDeDns = DetectorDeDns::Verificar();
}

void TelaInicial::onUpdate() {
    // A held load is waited for only up to kReady, so dividing by it makes the bar full at that
    // point.
    if (m_Carga) m_Visual->Progresso(m_Carga->progress() / SceneLoad::kReady);
}

void TelaInicial::MontarBase() {
    KelsaUI::CameraDeFundo(this, k_Escuro);
    const Ref<Canvas> canvas = ui::overlay("Canvas", 0, CanvasScaling::blend(ui::kReferenceSize), this);
    m_Visual = VisualDeCarregamento::Montar(canvas, m_MusicaDoCarregamento);
    m_GrupoDaMarca = GrupoInvisivel(*m_Visual);
    m_Conteudo = KelsaUI::AjusteDoBloco::Criar(KelsaUI::AreaSegura::Criar(canvas));
    // Added to the canvas last, to lie over the visual and the cards when it fades in.
    m_Cortina = GrupoInvisivel(*ui::panel(canvas, "Cortina", Placement::fill(), k_Escuro));
}

Routine TelaInicial::Sequencia() {
    m_Carga = Scenes::loadAsync(m_ProximaCena);
    // Without the hold the next scene could replace this one while the player is still reading a
    // card.
    if (m_Carga) m_Carga->holdActivation(true);

    auto marca = Revelar(m_GrupoDaMarca, k_EntradaDaMarca);
    co_await marca;
    co_await realSeconds(k_PausaDaMarca);

    if (!TermosAceitos()) {
        auto termos = Apresentar(PainelDosTermos::Montar(m_Conteudo, m_FonteDaMarca, m_Termos));
        co_await termos;
    }
    if (!AvisoDeFiccaoVisto()) {
        auto ficcao = Apresentar(AvisoDeFiccao::Montar(m_Conteudo, m_FonteDaMarca));
        co_await ficcao;
    }
    auto dns = AvisarDoDns();
    co_await dns;
    auto anuncios = PassarPelosAnuncios();
    co_await anuncios;
    auto menu = AbrirOMenu();
    co_await menu;
}

Routine TelaInicial::Apresentar(Ref<PainelDoInicio> painel) {
    // The old card stays in m_PainelNaTela after it is concluded, so it remains visible until the
    // next one fades in over it.
    const Ref<PainelDoInicio> anterior = std::exchange(m_PainelNaTela, painel);
    auto troca = KelsaUI::Animar(k_TrocaDePainel, [anterior, painel](float t) {
        if (anterior) anterior->SetOpacidade(1 - Suave(t));
        painel->SetOpacidade(Suave(t));
    });
    co_await troca;

    // Input opens only after the fade, so a press cannot land on a card that is still appearing.
    painel->SetAceitaToques(true);
    while (!painel->Concluido()) co_await nextFrame();
    painel->SetAceitaToques(false);
}

Routine TelaInicial::AvisarDoDns() {
    // Counted from the creation of the screen: with 4 s allowed, a player who spent 10 s on the
    // terms waits no longer here.
    const double prazo = m_InicioDaVerificacao + m_EsperaMaximaDoDns;
    while (!m_VerificacaoDeDns.tarefa.isDone() && Time::real() < prazo) co_await nextFrame();

    // If the deadline passed first this is an empty result, so the sequence goes on without a
    // warning.
    const DetectorDeDns::Resultado resultado = m_VerificacaoDeDns.AteAgora();
    if (resultado.Detectado) Log::info("[TelaInicial] DNS bloqueador detectado: {}", resultado.Prova);
    if (!resultado.Detectado && !m_SimularDnsAdGuard) co_return;

    const auto aviso = AvisoDeDns::Montar(m_Conteudo, m_FonteDaMarca, m_SimularDnsAdGuard || resultado.EhAdGuard);
    aviso->m_EsperaMaxima = m_EsperaMaximaDoDns;
    aviso->m_Simulado = m_SimularDnsAdGuard;
    auto mostrar = Apresentar(aviso);
    co_await mostrar;
}

Routine TelaInicial::PassarPelosAnuncios() {
    InicioDosAnuncios::Garantir();
    // Hides the last card before consent is awaited, as no further card will fade it out.
    if (m_PainelNaTela) m_PainelNaTela->SetOpacidade(0);
    auto consentimento = InicioDosAnuncios::AguardarConsentimentoInicial();
    co_await consentimento;

    auto abertura = AnuncioDeAbertura::Montar(m_Conteudo, m_FonteDaMarca)->Aguardar();
    co_await abertura;
}

Routine TelaInicial::AbrirOMenu() {
    // With no background load there is nothing to wait for or release, so the scene is loaded
    // directly.
    if (!m_Carga) {
        m_Visual->FinalizarMusica(k_SaidaDaMusica);
        Scenes::load(m_ProximaCena);
        co_return;
    }
    while (m_Carga->progress() < SceneLoad::kReady) co_await nextFrame();

    m_Visual->Progresso(1);
    m_Visual->FinalizarMusica(k_SaidaDaMusica);
    co_await realSeconds(k_AntesDaCortina);
    auto cortina = Revelar(m_Cortina, k_EntradaDaCortina);
    co_await cortina;
    // Released only once the curtain is closed, which hides the change of scene.
    m_Carga->holdActivation(false);
}

} // namespace KelsaInicio
