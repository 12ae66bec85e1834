/*
 * Runs the screen common to the dispatcher apps, from a reading of the manager taken through Ler.
 * Atualizar compares that reading with the last one drawn: a difference redraws everything, while
 * an equal one refreshes only the action button. Redesenhar picks the panel for the phase and
 * calls the app's own writers for the offer or the job. Taps go the other way, through Pedir or
 * Agir to the manager.
 */
#include "game/phone/apps/dispatch/AppDespachante.h"

#include "game/boot/language/Idioma.h"
#include "game/economy/Carteira.h"
#include "game/jobs/services/FichaDeTrabalho.h"
#include "game/jobs/services/Trabalhos.h"
#include "game/phone/apps/Numeros.h"
#include "game/phone/shell/PecasDoMolejo.h"

namespace KelsaCelular {

using namespace PecasDoMolejo;

void AppDespachante::AoHospedar() {
    const auto ligar = [this](const Ref<Button>& botao, std::function<void()> acao) {
        if (!botao) return;
        // Ler runs at each tap, both to look for the manager again and to drop the tap when there
        // is none, since Pedir uses the manager without checking it.
        botao->clicked.add(this, [this, acao] {
            if (Ler().Etapa != Fase::SemSistema) acao();
        });
    };
    ligar(m_BotaoDeTurno, [this] { Pedir(Pedido::TrocarDeTurno); });
    ligar(m_BotaoAceitar, [this] { Pedir(Pedido::Aceitar); });
    ligar(m_BotaoRecusar, [this] { Pedir(Pedido::Recusar); });
    ligar(m_BotaoCancelar, [this] { Pedir(Pedido::Cancelar); });
    ligar(m_BotaoDeAcao, [this] { Agir(); });
    Ler(); // Finds the manager, so that its events are heard before the app is first opened.
    Ficha().AoMudar.add(this, &AppDespachante::EscreverEstatisticas);
}

void AppDespachante::AoAbrir() {
    // Forgetting the offer before the redraw lets one that is still waiting pulse again on
    // opening.
    m_ViuOferta = false;
    Redesenhar();
}

void AppDespachante::Atualizar() {
    const Leitura leitura = Ler();
    // Nothing has been drawn at first, and an empty optional differs from any reading, so the
    // first pass redraws. The button is refreshed even on an equal reading because what it depends
    // on, such as distance, is not part of the reading.
    if (leitura != m_Mostrado)
        Redesenhar();
    else if (leitura.Etapa != Fase::SemSistema)
        AtualizarOBotaoDeAcao();
}

void AppDespachante::Redesenhar() {
    const Leitura leitura = Ler();
    const Fase fase = leitura.Etapa;
    m_Mostrado = leitura;
    // Leaving the offer phase rearms the pulse for the next offer; redraws within the same offer
    // keep it spent.
    if (fase != Fase::Oferta) m_ViuOferta = false;
    EscreverTurno(leitura);
    // This relies on the order of Fase: SemSistema and Offline come first, so both share the
    // offline panel.
    Ligar(m_PainelOffline, fase <= Fase::Offline);
    const bool porVir = fase == Fase::SemSistema && AindaPorVir();
    Ligar(m_TituloOffline, !porVir);
    Ligar(m_ConviteOffline, !porVir);
    Ligar(m_PainelProcurando, fase == Fase::Procurando);
    // "It rings when an offer comes" would wait for good while another job holds the offers back.
    if (fase == Fase::Procurando)
        Escrever(m_TextoProcurando, leitura.Retida.empty() ? m_EsperaProcurando : leitura.Retida);
    Ligar(m_PainelDaOferta, fase == Fase::Oferta);
    Ligar(m_PainelEmAndamento, fase == Fase::EmServico);
    Ligar(m_PainelConcluido, fase == Fase::Concluido);
    if (fase == Fase::Oferta) EscreverOferta();
    if (fase == Fase::EmServico) EscreverServico();
    EscreverEstatisticas();
    if (fase != Fase::SemSistema) AtualizarOBotaoDeAcao();
}

std::string AppDespachante::Retida() const {
    return KelsaTrabalhos::Trabalhos::SemOfertas() ? KelsaTrabalhos::Trabalhos::Recusa() : std::string();
}

void AppDespachante::EscreverTurno(const Leitura& leitura) {
    // A job still to come is handled before the missing manager, so it reads as coming soon rather
    // than as a setup warning.
    if (leitura.Etapa == Fase::SemSistema && AindaPorVir()) {
        Escrever(m_Situacao, "EM BREVE");
        Cor(m_BolinhaDaSituacao, m_Cinza);
        Escrever(m_TextoDoTurno, "EM BREVE");
        Cor(m_FundoDoTurno, m_Cinza);
        return Interativo(m_BotaoDeTurno, false);
    }
    if (leitura.Etapa == Fase::SemSistema)
        return AvisarQueFalta(Menu(), m_Situacao, m_BolinhaDaSituacao, m_BotaoDeTurno, m_FundoDoTurno, m_TextoDoTurno);
    const bool online = leitura.Etapa != Fase::Offline;
    Escrever(m_Situacao, online ? "ONLINE" : leitura.Aberto ? "OFFLINE" : "FECHADO");
    Cor(m_BolinhaDaSituacao, online ? m_Verde : m_Cinza);
    Escrever(m_TextoDoTurno, online ? "FICAR OFFLINE" : leitura.Aberto ? "FICAR ONLINE" : "ESPERE AMANHECER");
    // Green marks only the chance to go online. Going offline stays possible after closing time,
    // but on a grey button.
    Cor(m_FundoDoTurno, !online && leitura.Aberto ? m_Verde : m_Cinza);
    Interativo(m_BotaoDeTurno, online || leitura.Aberto);
}

void AppDespachante::EscreverEstatisticas() {
    KelsaTrabalhos::FichaDeTrabalho& ficha = Ficha();
    Escrever(m_GanhosDeHoje, ficha.TextoDoDia());
    Escrever(m_GanhosTotais, ficha.TextoTotal());
    Escrever(m_QuantidadeDeServicos, std::to_string(ficha.Servicos()));
    Escrever(m_Avaliacao, Numeros::ComVirgula(ficha.Avaliacao(), 2));
    Escrever(m_TaxaDeAceitacao, Numeros::Porcento(ficha.TaxaDeAceitacao()));
}

void AppDespachante::AoConcluir(int centavos) {
    Escrever(m_ValorRecebido, KelsaEconomia::Carteira::Formatar(centavos));
}

void AppDespachante::EscreverPagamento(const std::string& pagamento, int minutos) const {
    Escrever(m_OfertaPagamento, pagamento);
    Escrever(m_OfertaTempo, Numeros::Minutos(minutos));
}

void AppDespachante::PulsarAOferta() {
    // The exchange marks the offer as seen and returns the old value, so only the first call of a
    // series pulses.
    if (!std::exchange(m_ViuOferta, true)) Pulsar(m_PainelDaOferta, 0.05f, 0.22f);
}

void AppDespachante::MostrarEtapa(int etapa) const {
    // Steps count from zero and the current one is lit too: with four pictures, step 1 lights the
    // first two and -1 lights none.
    for (int i = 0; i < std::ssize(m_Progresso); ++i) Cor(m_Progresso[i], i <= etapa ? m_Verde : m_Apagado);
}

std::string AppDespachante::ContagemNoIdioma(std::string contagem) {
    constexpr std::string_view de = " de ";
    const size_t at = contagem.find(de);
    // In "3 de 10" the match starts at 1 and its four characters, spaces included, become " of ",
    // giving "3 of 10". Text without the separator, or in another language, is returned as it
    // came.
    if (KelsaIdioma::Idioma::Atual() == KelsaIdioma::Lingua::Ingles && at != std::string::npos)
        contagem.replace(at, de.size(), " of ");
    return contagem;
}

void AppDespachante::MostrarFeitos(int feitos, int total) const {
    // A total of zero empties the bar instead of dividing by zero. The casts keep the fraction: 3
    // of 4 fills 0.75, where integer division would give 0.
    if (m_Barra) m_Barra->setFillAmount(total >= 1 ? float(feitos) / float(total) : 0);
}

void AppDespachante::MostrarAcao(std::string_view rotulo, bool liberada) const {
    Escrever(m_TextoDaAcao, rotulo);
    Interativo(m_BotaoDeAcao, liberada);
    Cor(m_FundoDaAcao, liberada ? m_Verde : m_Apagado);
    // The label's own colour must be saved before the first dimming below overwrites it; later
    // calls keep that first value and restore it when the action is allowed.
    if (m_TextoDaAcao && !m_CorDoTextoDaAcao) m_CorDoTextoDaAcao = m_TextoDaAcao->color();
    if (m_CorDoTextoDaAcao) Cor(m_TextoDaAcao, liberada ? *m_CorDoTextoDaAcao : m_TextoApagado);
}

} // namespace KelsaCelular
