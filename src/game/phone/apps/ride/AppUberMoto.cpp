/*
 * Keeps the ride app's pages in step with the ride manager: it reads the manager's state, switches
 * on the page that fits and writes texts, colours and stars into widgets built beforehand by
 * Montar. Redesenhar does the full rewrite and ends in AtualizarVivo, which refreshes just the
 * moving parts. Opening the app, the manager's events and Atualizar drive both; Atualizar compares
 * the current state with m_Mostrado to pick between them. The ride itself stays in the manager,
 * which is looked up lazily through Gerente, and without a manager the state reads as Offline.
 */
#include "game/phone/apps/ride/AppUberMoto.h"

#include "game/bike/tuning/AppCameraDaMoto.h"
#include "game/boot/ProximaAtualizacao.h"
#include "game/character/JogadorAtivo.h"
#include "game/economy/Carteira.h"
#include "game/economy/TabelaDeGanhos.h"
#include "game/jobs/services/Trabalhos.h"
#include "game/people/PerfilDoMotorista.h"
#include "game/phone/Celular.h"
#include "game/phone/apps/Numeros.h"
#include "game/phone/apps/ride/EstiloDoUber.h"
#include "game/phone/shell/PecasDoMolejo.h"

namespace KelsaCelular {
namespace {

using namespace EstiloDoUber;
using namespace KelsaUber;
using namespace Numeros;
using namespace PecasDoMolejo;
using enum EstadoDaCorrida;
using KelsaEconomia::Carteira;

/// Without its manager: coming soon while the job is still to come, else what is missing.
const char* SemGerente(const char* falta) {
    return GerenteDoUberMoto::AindaPorVir() ? "EM BREVE" : falta;
}

// Caps on the complaint lines, one for the live ride and one for the end page. ListaDeReportes
// folds whatever is over the cap into one counting line.
constexpr int k_ReportesNaCorrida = 4;
constexpr int k_ReportesNoFim = 5;

std::string Fator(float fator) {
    return ComVirgula(fator, 2);
}

/// Empty for a bonus under one per cent.
std::string ComBonus(const char* texto, float bonus) {
    return Centesimos(bonus) >= 1 ? texto + Porcento(bonus) : "";
}

std::string DetalheDoPagamento(const CorridaDeMoto& corrida) {
    const int estrelas = corrida.EstrelasFinais;
    // EscreverFim treats a negative rating as none given, so the clamp is what keeps the index
    // within the table's 0 to 5.
    const float parte = KelsaEconomia::TabelaDeGanhos::UberFatorDasEstrelas[std::clamp(estrelas, 0, 5)];
    return std::to_string(estrelas) + (estrelas == 1 ? " estrela" : " estrelas") + ": " +
           std::to_string(Centesimos(parte)) + "% do valor" +
           ComBonus("  /  bônus da sequência +", corrida.BonusAplicado) + "\nPreço pela sua nota: x" +
           Fator(corrida.FatorDaNota);
}

const char* DetalheSemPagamento(const CorridaDeMoto& corrida, EstadoDaCorrida estado) {
    // Tested first, so an ended ride gets its fixed text even if it carries a rating. In the other
    // unpaid endings a rating above zero is mentioned; zero or a negative one counts as nothing to
    // tell.
    if (estado == Encerrada) return "Fuga com o passageiro: 0 estrela e nada recebido.";
    return corrida.EstrelasFinais > 0 ? "O passageiro te avaliou mesmo assim." : "Nenhum valor recebido.";
}

} // namespace

void AppUberMoto::Instalar() {
    const Ref<Celular> celular = CelularSem<AppUberMoto>();
    if (!celular) return;
    AppCameraDaMoto::Instalar(); // Its icon comes first.
    // The camera app above goes in whether or not this flag is set; the ride app alone waits for
    // it.
    if (!KelsaBoot::ProximaAtualizacao::UberMoto) return;
    const Ref<AppUberMoto> app = NovoApp<AppUberMoto>(*celular, "App Moto por App", "Vode Vova", k_Fundo);
    // The widgets are built before the app is registered, so the first redraw asked for by the
    // phone finds them in place.
    app->Montar(FonteDoCelular(celular));
    // A negative result means the app was not registered, and then there is no icon to dress.
    if (celular->RegistrarApp(app, Color::white(), nullptr) >= 0)
        VestirOIcone(celular->AreaDosApps(), app->Titulo(), Desenhos::Icone());
}

// Whole metres below 1000 and kilometres from there on: 441 gives "441 m", while 1500 is passed to
// Km as 1.5. The choice is made before rounding, so 999.6 still reads "1000 m".
std::string AppUberMoto::Distancia(float metros) {
    return metros >= 1000 ? Km(metros / 1000) : std::to_string(math::roundToInt(metros)) + " m";
}

std::string AppUberMoto::Comentario(int estrelas) {
    switch (estrelas) {
    case 5: return "Viagem perfeita, piloto top!";
    case 4: return "Foi bom, mas dava pra ser melhor.";
    case 3: return "Fiquei com medo em alguns momentos.";
    case 2: return "Pilotagem perigosa. Não gostei.";
    // Takes one star, zero and any number off the scale.
    default: return "Nunca mais ando com você!";
    }
}

std::string AppUberMoto::ListaDeReportes(const CorridaDeMoto& corrida, int maximo) {
    std::vector<std::string> linhas;
    // Walks backwards from the latest complaint and stops at the cap. With no complaints the
    // result is an empty text.
    for (auto reporte = corrida.Reportes.rbegin(); reporte != corrida.Reportes.rend() && std::ssize(linhas) < maximo;
         ++reporte)
        linhas.push_back("- " + reporte->Texto + "  (-" +
                         KelsaIdioma::Idioma::Decimal(text::number(reporte->Peso, "0.#", text::Culture::English)) +
                         ")");
    // Seven complaints with a cap of four give four lines and "+ 3 reclamação(ões)". The counting
    // line comes on top of the cap, so the text can reach maximo + 1 lines. The subtraction cannot
    // wrap below zero, as each line above used up one complaint.
    if (const size_t deFora = corrida.Reportes.size() - linhas.size(); deFora > 0)
        linhas.push_back("+ " + std::to_string(deFora) + " reclamação(ões)");
    return text::join(linhas, "\n");
}

void AppUberMoto::PintarEstrelas(const Estrelas& estrelas, float nota) {
    for (int i = 0; i < std::ssize(estrelas); ++i) {
        // How much of star i the rating covers. From 0.75 it is fully lit, from 0.25 it takes a
        // middle tone, and below that it stays unlit: 4.4 gives four lit stars and a half-toned
        // fifth, 4.8 lights all five, and 4.2 leaves the fifth dark.
        const float cheia = nota - float(i);
        Cor(estrelas[i], lerp(k_EstrelaApagada, k_Ouro, cheia >= 0.75f ? 1 : cheia >= 0.25f ? 0.55f : 0));
    }
}

Ref<GerenteDoUberMoto> AppUberMoto::Gerente() {
    if (m_Gerente) return m_Gerente;
    // The manager may turn up after the app does, so a failed lookup is not final: later calls try
    // again. The listeners are added only on a lookup that succeeds, which keeps them from piling
    // up with every call.
    m_Gerente = *GerenteDoUberMoto::s_Instancia;
    if (!m_Gerente) return nullptr;
    // A new state needs a full redraw, while a complaint touches just the live part. Both are
    // skipped when the app is not active, because AoAbrir redraws on opening.
    m_Gerente->AoMudarEstado.add(this, [this](EstadoDaCorrida) {
        if (isActiveAndEnabled()) Redesenhar();
    });
    m_Gerente->AoReportar.add(this, [this](const std::string&, float) {
        if (isActiveAndEnabled()) AtualizarVivo();
    });
    return m_Gerente;
}

EstadoDaCorrida AppUberMoto::Estado() {
    // The call to Gerente also fills m_Gerente. A state other than Offline therefore means
    // m_Gerente is set, and the drawing methods use it on that ground without testing it again.
    return Gerente() ? m_Gerente->m_Estado : Offline;
}

bool AppUberMoto::TemAviso() {
    return Estado() == Oferta;
}

void AppUberMoto::AoHospedar() {
    // The result is dropped: the call is there to hook up the listeners, if the manager exists by
    // now.
    Gerente();
    // The driver's card has an event of its own, and this handler makes no test for the app being
    // active.
    PerfilDoMotorista::AoMudar.add(this, &AppUberMoto::EscreverFicha);
}

void AppUberMoto::Atualizar() {
    // m_Mostrado is empty until the first redraw, and an empty optional equals no state, so the
    // first call draws in full. Later the comparison catches a change whose event was skipped
    // while the app was inactive.
    Estado() == m_Mostrado ? AtualizarVivo() : Redesenhar();
}

void AppUberMoto::TrocarDeTurno() {
    if (!Gerente()) return;
    if (m_Gerente->Online()) {
        m_Gerente->FicarOffline();
    } else {
        // Asked beforehand only to make the licence card flash on a refusal; the text in recusa
        // goes unused. FicarOnline is called either way.
        if (std::string recusa; !m_Gerente->PodeFicarOnline(recusa)) Pulsar(m_CnhFundo, 0.05f, 0.22f);
        m_Gerente->FicarOnline(); // It shows its own refusal.
    }
    Redesenhar();
}

void AppUberMoto::Redesenhar() {
    // Must come first: Estado looks up the manager, and the lines below test m_Gerente directly.
    const EstadoDaCorrida estado = Estado();
    const bool online = estado != Offline;
    // Recorded so that the next Atualizar finds a match and takes the light path.
    m_Mostrado = estado;
    Escrever(m_Situacao, !m_Gerente ? SemGerente("SEM SISTEMA") : online ? "ONLINE" : "OFFLINE");
    Cor(m_Situacao, online ? k_Verde : k_Fraco);
    // Red means the manager is missing although the job should be there. A job still to come stays
    // grey, like being offline.
    Cor(m_Bolinha, !m_Gerente && !GerenteDoUberMoto::AindaPorVir() ? k_Rubro : online ? k_Verde : k_Cinza);
    EscreverFicha();

    Ligar(m_TelaOffline, estado == Offline);
    Ligar(m_TelaProcurando, estado == Procurando);
    Ligar(m_TelaOferta, estado == Oferta);
    Ligar(m_TelaCorrida, Estados::EmCorrida(estado));
    Ligar(m_TelaFim, Estados::Final(estado));
    if (estado == Offline) EscreverOffline();
    if (estado == Oferta) {
        // The state and the ride are separate fields, so an offer is written only if its ride
        // exists.
        if (m_Gerente->m_Corrida) EscreverOferta(*m_Gerente->m_Corrida);
        Pulsar(m_TelaOferta, 0.04f, 0.2f);
    }
    // Passed as a pointer because the ride may be null; EscreverFim then blanks its texts.
    if (Estados::Final(estado)) EscreverFim(m_Gerente->m_Corrida.get());
    // Fills the countdown, the dots or the ride figures at once, so a page just switched on does
    // not wait for the next Atualizar.
    AtualizarVivo();
}

void AppUberMoto::EscreverFicha() {
    using Perfil = PerfilDoMotorista;
    Escrever(m_Nota, Perfil::TextoDaNota());
    // A driver without ratings gets 0, which shows five unlit stars instead of an average with
    // nothing behind it.
    PintarEstrelas(m_EstrelasDaNota, Perfil::TemNota() ? Perfil::Media() : 0);
    const int corridas = Perfil::HojeCorridas();
    Escrever(m_Hoje, "HOJE " + Carteira::Formatar(math::toInt(double(Perfil::HojeCentavos()))) + "  /  " +
                         std::to_string(corridas) + (corridas == 1 ? " corrida" : " corridas"));
    Escrever(m_Sequencia, text::format("5 ESTRELAS SEGUIDAS: {0}  /  PRÓXIMA +{1}%  /  PREÇO x{2}", Perfil::Sequencia(),
                                       Centesimos(Perfil::BonusDaProxima()), Fator(Perfil::FatorDaNota())));
}

void AppUberMoto::EscreverOffline() {
    const bool habilitado = GerenteDoUberMoto::Habilitado();
    // A job still to come asks for no licence: the driving school is still to come too.
    if (m_CnhFundo) m_CnhFundo->object()->setActive(!GerenteDoUberMoto::AindaPorVir());
    Cor(m_CnhFundo, habilitado ? k_FundoVerde : k_FundoRubro);
    Escrever(m_CnhTexto, habilitado ? "HABILITAÇÃO DE MOTO: OK" : "HABILITAÇÃO DE MOTO: OBRIGATÓRIA");
    Cor(m_CnhTexto, habilitado ? k_Verde : k_Rubro);
    Escrever(m_CnhDica, habilitado ? "Tudo certo para trabalhar. Só vale corrida de MOTO."
                                   : "Tire a sua na autoescola para poder trabalhar.");
    // A missing manager outranks the licence: its text is chosen first, whatever habilitado says.
    Escrever(m_TextoDoTurno, !m_Gerente   ? SemGerente("SISTEMA NÃO INSTALADO")
                             : habilitado ? "FICAR ONLINE"
                                          : "SEM HABILITAÇÃO");
    Cor(m_FundoDoTurno, m_Gerente && habilitado ? k_Verde : k_Cinza);
    // Without a licence the button looks grey but still takes taps, so that TrocarDeTurno can
    // flash the licence card. Only a missing manager switches it off.
    Interativo(m_BotaoDoTurno, bool(m_Gerente));
}

void AppUberMoto::EscreverOferta(const CorridaDeMoto& corrida) {
    Escrever(m_OfPassageiro, corrida.Passageiro);
    Escrever(m_OfNotaPassageiro, ComVirgula(corrida.NotaDoPassageiro, 1));
    Escrever(m_OfEmbarque, corrida.EnderecoDeEmbarque);
    Escrever(m_OfDestino, corrida.EnderecoDeDestino);
    // A first value from the ride itself. ContarAOferta overwrites it with the live distance once
    // the player is found.
    Escrever(m_OfEmbarqueDist, "a " + Distancia(corrida.MetrosAteEmbarque));
    Escrever(m_OfDestinoDist, corrida.KmPelasRuas() + "  /  " + Minutos(corrida.Minutos));
    // The best case, which the hint beside it says; fewer stars pay less.
    Escrever(m_OfValor, Carteira::Formatar(corrida.CentavosComCincoEstrelas()));
    Escrever(m_OfValorDica, "com 5 estrelas");
    Escrever(m_OfFatores, "Sua nota: preço x" + Fator(corrida.FatorDaNota) +
                              ComBonus("  /  sequência 5 estrelas: +", PerfilDoMotorista::BonusDaProxima()) +
                              "\nCom menos estrelas o passageiro paga menos.");
}

void AppUberMoto::AtualizarVivo() {
    const EstadoDaCorrida estado = Estado();
    if (estado == Oferta) ContarAOferta();
    if (estado == Procurando) AnimarAProcura();
    if (Estados::EmCorrida(estado) && m_Gerente->m_Corrida) AcompanharACorrida(*m_Gerente->m_Corrida);
}

void AppUberMoto::ContarAOferta() {
    // The floor of one second prevents a division by zero when the duration is 0. With 6 of 15
    // seconds left the share is 0.4 and the bar 0.4 x 472 = 188.8 wide; the clamp below keeps it
    // inside its track.
    const float resta = m_Gerente->SegundosDaOferta() / std::max(m_Gerente->DuracaoDaOferta(), 1.0f);
    m_OfBarra->uiRect()->setWidth(k_Dentro * math::clamp01(resta));
    Escrever(m_OfMotivo, m_Gerente->UltimaRecusa());
    // Comparing times makes a new refusal pulse the accept button once, not at every refresh while
    // its text stays up.
    if (m_Gerente->UltimaRecusaEm() > m_RecusaMostradaEm) {
        m_RecusaMostradaEm = m_Gerente->UltimaRecusaEm();
        Pulsar(m_OfAceitar, 0.08f, 0.25f);
    }
    // The player may be missing, and then the earlier distance stays. Only x and z are measured,
    // in a straight line, so a difference in height does not count.
    const Ref<Transform> jogador = KelsaPersonagem::JogadorAtivo::Raiz();
    if (jogador && m_Gerente->m_Corrida)
        Escrever(m_OfEmbarqueDist,
                 "a " + Distancia(distance(jogador->position().xz(), m_Gerente->m_Corrida->Embarque().xz())));
}

void AppUberMoto::AnimarAProcura() {
    // Runs 0, 1, 2, 3 and back to 0, one step per call, so the pace of the dots is that of the
    // refreshes.
    m_Pontinhos = (m_Pontinhos + 1) % 4;
    Escrever(m_ProcurandoTexto, "Procurando passageiros" + std::string(m_Pontinhos, '.'));
    // The scale swings between 0.94 and 1.06. At 3 radians a second one beat lasts about 2.1
    // seconds.
    const float pulso = 1 + 0.06f * std::sin(3 * Time::unscaledNow());
    m_Pulso->transform()->setLocalScale({pulso, pulso, 1});
    // A lesson holds every ride back: "one comes in seconds" would wait for good.
    if (KelsaTrabalhos::Trabalhos::SemOfertas()) return Escrever(m_ProcurandoDica, KelsaTrabalhos::Trabalhos::Recusa());
    Escrever(
        m_ProcurandoDica,
        text::format("Fique perto das ruas: a corrida chega em segundos.\nTaxa de aceitação: {0}%  /  canceladas: {1}",
                     Centesimos(PerfilDoMotorista::TaxaDeAceitacao()), PerfilDoMotorista::Canceladas()));
}

void AppUberMoto::AcompanharACorrida(const CorridaDeMoto& corrida) {
    // Relies on the order of the enum: EmViagem and whatever follows it count as having the
    // passenger on board.
    const bool aBordo = m_Gerente->m_Estado >= EmViagem;
    Escrever(m_CoStatus, m_Gerente->Instrucao());
    Escrever(m_CoPassageiro, corrida.Passageiro);
    Escrever(m_CoDestino, aBordo ? "Destino: " + corrida.EnderecoDeDestino : "Embarque: " + corrida.EnderecoDeEmbarque);
    // The same order turned into an index: IndoBuscar is 0 and lights the first bar, the next
    // state is 1 and lights two. A state inserted between them would shift the bars.
    const int etapa = int(m_Gerente->m_Estado) - int(IndoBuscar);
    for (int i = 0; i < std::ssize(m_CoEtapas); ++i) Cor(m_CoEtapas[i], i <= etapa ? k_Verde : k_CartaoClaro);

    const int estrelas = corrida.EstrelasAgora();
    PintarEstrelas(m_CoEstrelas, float(estrelas));
    // What the ride would pay with the stars of this moment. The streak bonus enters only at
    // exactly five stars, so losing one star drops it from the figure too.
    Escrever(m_CoValor,
             Carteira::Formatar(corrida.Valor(estrelas, estrelas == 5 ? PerfilDoMotorista::BonusDaProxima() : 0)));
    Cor(m_CoValor, estrelas >= 4 ? k_Verde : estrelas == 3 ? k_Ouro : k_Rubro);

    const std::string reclamacao = m_Gerente->UltimoReporte();
    // An empty complaint hides the whole box, so the old text in it can stay as it is.
    Ligar(m_CoAlertaFundo, !reclamacao.empty());
    if (!reclamacao.empty()) Escrever(m_CoAlerta, corrida.Passageiro + " reclamou: " + reclamacao);
    // The praise needs a passenger on board. Before that, an empty list simply leaves the label
    // blank.
    Escrever(m_CoReportes, aBordo && corrida.Reportes.empty() ? "Nenhuma reclamação até agora. Pilote com cuidado!"
                                                              : ListaDeReportes(corrida, k_ReportesNaCorrida));
}

void AppUberMoto::EscreverFim(const CorridaDeMoto* corrida) {
    const EstadoDaCorrida estado = m_Gerente->m_Estado;
    // Concluida alone counts as paid. Whatever other final state arrives here gets the red banner
    // and "R$ 0".
    const bool paga = estado == Concluida;
    Cor(m_FimFaixa, paga ? k_Verde : k_Rubro);
    Escrever(m_FimTitulo, paga ? "CORRIDA CONCLUÍDA" : estado == Encerrada ? "CORRIDA ENCERRADA" : "CORRIDA CANCELADA");
    // A negative rating means none was given and hides the row. Zero is a real rating and shows
    // five unlit stars.
    for (const Ref<Picture>& estrela : m_FimEstrelas) Ligar(estrela, corrida && corrida->EstrelasFinais >= 0);
    if (!corrida) {
        // Without a ride the texts are cleared, or those of the previous one would remain on the
        // page.
        for (const Ref<Label>& texto : {m_FimMotivo, m_FimValor, m_FimDetalhe, m_FimReportes}) Escrever(texto, "");
        return;
    }
    PintarEstrelas(m_FimEstrelas, float(corrida->EstrelasFinais));
    Escrever(m_FimMotivo,
             paga ? corrida->Passageiro + ": \"" + Comentario(corrida->EstrelasFinais) + "\"" : corrida->Motivo);
    Escrever(m_FimValor, paga ? "+ " + Carteira::Formatar(corrida->CentavosPagos) : "R$ 0");
    Cor(m_FimValor, paga ? k_Verde : k_Rubro);
    Escrever(m_FimDetalhe, paga ? DetalheDoPagamento(*corrida) : DetalheSemPagamento(*corrida, estado));
    Escrever(m_FimReportes, ListaDeReportes(*corrida, k_ReportesNoFim));
}

} // namespace KelsaCelular
