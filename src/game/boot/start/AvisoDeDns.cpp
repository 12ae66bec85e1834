/*
 * Builds the card about the blocking resolver and runs the check behind its confirm button.
 * ConferirDnsDeNovo() starts ConferirDns(), which waits for the detector up to a deadline and then
 * either gives the button back or shows a last message and concludes the card. The player can also
 * conclude it without any check.
 */
#include "game/boot/start/AvisoDeDns.h"

#include "engine/platform/Device.h"
#include "engine/platform/PhoneServices.h"
#include "game/boot/start/DetectorDeDns.h"

namespace KelsaInicio {
namespace {

constexpr Color k_Vermelho{0.8f, 0.15f, 0.15f};
constexpr Color k_Verde{0.1f, 0.55f, 0.2f};
constexpr float k_TempoDeLeitura = 0.8f;

std::string TextoDoAviso(bool ehAdGuard) {
    // Only the name of the resolver depends on the flag; the advice is the same in both cases.
    return fmt::format("Seu aparelho está usando {}. Ele impede partes do jogo de funcionar: as recompensas dos "
                       "vídeos, o ranking e as atualizações podem falhar.\n\n"
                       "Para uma experiência melhor, <b>desative o DNS AdGuard</b> antes de continuar:\n"
                       "• Ajustes > Rede e internet > DNS privado > escolha <b>Desativado</b>.\n"
                       "• Se usa o app AdGuard: abra-o e pause a proteção.",
                       ehAdGuard ? "o DNS AdGuard" : "um DNS bloqueador de anúncios (como o AdGuard DNS)");
}

void AbrirAjustesDeRede() {
    for (const char* acao : {"android.settings.WIRELESS_SETTINGS", "android.settings.SETTINGS"}) {
        try {
            // The first screen that opens ends the loop. An exception leads on to the general
            // settings, and if those fail too, the press leaves only warnings in the log.
            return Device::current().phoneServices().openSystemScreen(acao);
        } catch (const std::exception& erro) {
            Log::warning("[TelaInicial] nao abriu {}: {}", acao, erro.what());
        }
    }
}

} // namespace

Ref<AvisoDeDns> AvisoDeDns::Montar(const SceneEntity* pai, Asset<Font> fonteDaMarca, bool ehAdGuard) {
    const auto aviso =
        NovoCartao<AvisoDeDns>(pai, "Aviso de DNS", {1520, 820}, std::move(fonteDaMarca)); // not translated
    aviso->Cabecalho(ehAdGuard ? "DNS ADGUARD DETECTADO" : "DNS BLOQUEADOR DETECTADO", 84, 1100, "ANTES DE JOGAR", 500);
    Corpo(aviso, Placement::topLeft(60, 180, 1400, 390), TextoDoAviso(ehAdGuard), 6, 12);
    aviso->m_SituacaoDoDns =
        ui::label(aviso, "Situacao", Placement::topLeft(60, 570, 1400, 80), "", 30, k_Cinza, TextAlign::Left);
    aviso->m_SituacaoDoDns->setWrap(true);

    aviso->Botao(aviso, "ABRIR AJUSTES", Placement::topLeft(60, 670, 400, 110), k_BotaoCinza, 48, AbrirAjustesDeRede)
        ->object()
        ->setName("Botao Ajustes");
    aviso->Botao(aviso, "CONTINUAR ASSIM", Placement::topLeft(556, 670, 420, 110), k_BotaoCinza, 46,
                 {aviso, &AvisoDeDns::Concluir});
    aviso->m_BotaoJaDesativei = aviso->Botao(aviso, "JA DESATIVEI", Placement::topLeft(1000, 670, 460, 110), k_Amarelo,
                                             54, {aviso, &AvisoDeDns::ConferirDnsDeNovo});
    return aviso;
}

void AvisoDeDns::ConferirDnsDeNovo() {
    // A card that has already concluded starts no further check.
    if (!Concluido()) startRoutine(ConferirDns());
}

Routine AvisoDeDns::ConferirDns() {
    // Disabled for the length of the check, so a second press can't start another beside it. Only
    // the outcome that keeps the card open enables it again.
    m_BotaoJaDesativei->setInteractable(false);
    MostrarSituacao("Conferindo...", k_Cinza);
    const DetectorDeDns::Verificacao verificacao = DetectorDeDns::Verificar();
    // The deadline uses real time, so it does not depend on the game's time scale. With
    // m_EsperaMaxima at 0 the loop ends at once, and the result is whatever is known by then.
    const double prazo = Time::real() + m_EsperaMaxima;
    while (!verificacao.tarefa.isDone() && Time::real() < prazo) co_await nextFrame();

    const DetectorDeDns::Resultado resultado = verificacao.AteAgora();
    // Detection is tested first, so a simulated card stays here even when the real resolver is
    // free.
    if (m_Simulado || resultado.Detectado) {
        MostrarSituacao("O DNS AdGuard ainda está ativo. Desative e toque de novo, ou continue assim.", k_Vermelho);
        m_BotaoJaDesativei->setInteractable(true);
        co_return;
    }
    // Neither detected nor free means the check gave no answer, for example because the deadline
    // passed. The player is let through, since a failed check should not hold him back.
    if (resultado.Livre)
        MostrarSituacao("Pronto, DNS desativado. Boa corrida!", k_Verde);
    else
        MostrarSituacao("Não deu para conferir o DNS. Vamos em frente.", k_Cinza);
    // The message needs this pause to be read, because concluding follows directly.
    co_await realSeconds(k_TempoDeLeitura);
    Concluir();
}

void AvisoDeDns::MostrarSituacao(std::string_view texto, Color cor) {
    m_SituacaoDoDns->setText(texto);
    m_SituacaoDoDns->setColor(cor);
}

} // namespace KelsaInicio
