/*
 * Shows an electrician's shift: the offer, the call in hand with its address and pay, and the
 * button that starts the work at the company. It adds the number of finished calls to the shared
 * reading, so progress redraws the screen even when the state stays the same. Unlike a plain
 * dispatcher app, it also raises its notice at the company, where the shift waits for the player
 * to start it.
 */
#include "game/phone/apps/dispatch/AppEletricista.h"

#include "game/jobs/services/Expediente.h"
#include "game/jobs/services/Trabalhos.h"
#include "game/phone/apps/Numeros.h"
#include "game/phone/shell/PecasDoMolejo.h"

namespace KelsaCelular {
namespace {

using namespace KelsaEletricista;
using namespace PecasDoMolejo;

// The way back has its own targets: the car while returning the ladder, then the company while
// returning the car. Otherwise it is the current call's address, and "-" stands in for whatever is
// absent.
std::string ProximoEndereco(const TurnoDeEnergia& turno, EstadoDoEletricista estado) {
    if (estado == EstadoDoEletricista::ReturningLadder) return turno.Carro ? turno.Carro->Nome() : "-";
    if (estado == EstadoDoEletricista::ReturningCar) return turno.Empresa ? turno.Empresa->m_Endereco : "-";
    return turno.Atual() ? turno.Atual()->Endereco : "-";
}

} // namespace

bool AppEletricista::TemAviso() {
    // The base check goes first because its Ler looks for the manager, which the second half then
    // tests.
    return AppDoGerente::TemAviso() || (m_Gerente && m_Gerente->Estado() == EstadoDoEletricista::AtCompany);
}

void AppEletricista::AoAbrir() {
    AppDoGerente::AoAbrir();
    if (Gerente()) m_Gerente->LigarOsAlertas();
}

AppEletricista::Leitura AppEletricista::Ler() {
    Leitura leitura = AppDoGerente::Ler();
    // Without a shift Feitos keeps its default of -1, so a new shift with 0 finished still counts
    // as a change.
    if (m_Gerente && m_Gerente->Turno()) leitura.Feitos = m_Gerente->Turno()->Feitos();
    return leitura;
}

std::string AppEletricista::Retida() const {
    using namespace KelsaTrabalhos;
    // The job lock outranks the hours: if another job holds it, its refusal is shown even when it
    // is also closed.
    if (!Trabalhos::Livre(KelsaEletricista::EletricistaManager::k_Dono)) return Trabalhos::Recusa();
    return Expediente::Aberto() ? std::string() : Expediente::Mensagem();
}

void AppEletricista::EscreverOferta() {
    const TurnoDeEnergia* turno = m_Gerente->Turno();
    if (!turno) return;
    Escrever(m_OfertaPostes, std::to_string(turno->Total()) + (turno->Total() == 1 ? " poste" : " postes"));
    Escrever(m_OfertaDistancia, Numeros::Km(turno->TotalKm()));
    Escrever(m_OfertaEnderecos, turno->Enderecos());
    EscreverPagamento(turno->Pagamento(), turno->Minutos);
}

void AppEletricista::EscreverServico() {
    const TurnoDeEnergia* turno = m_Gerente->Turno();
    if (!turno) return;
    const EstadoDoEletricista estado = m_Gerente->Estado();
    // During a call the pay shown is that call's alone; while returning the ladder, or with no
    // current call, it is the whole shift's.
    const bool doChamado = turno->Atual() && estado != EstadoDoEletricista::ReturningLadder;
    Escrever(m_TurnoProgresso, ContagemNoIdioma(turno->Progresso()));
    Escrever(m_TurnoStatus, EletricistaEstado::Instrucao(estado));
    Escrever(m_TurnoPagamento, doChamado ? turno->Atual()->Pagamento() : turno->Pagamento());
    Escrever(m_TurnoEndereco, ProximoEndereco(*turno, estado));
    MostrarFeitos(turno->Feitos(), turno->Total());
}

void AppEletricista::AtualizarOBotaoDeAcao() {
    const bool naCompanhia = m_Gerente->Estado() == EstadoDoEletricista::AtCompany;
    // The button appears only on the way to the company and there, and can be pressed only there.
    Ligar(m_BotaoDeAcao, naCompanhia || m_Gerente->Estado() == EstadoDoEletricista::GoingToCompany);
    Interativo(m_BotaoDeAcao, naCompanhia);
    Cor(m_FundoDaAcao, naCompanhia ? m_Amarelo : m_Cinza);
    Escrever(m_TextoDaAcao, naCompanhia ? "INICIAR ATENDIMENTO" : "VÁ ATÉ A COMPANHIA");
}

void AppEletricista::Agir() {
    m_Gerente->Iniciar();
    // The state is read again after the start, so the phone closes only if the shift really moved
    // on to a pole.
    if (m_Gerente->Estado() == EstadoDoEletricista::GoingToPole) FecharOCelular();
}

} // namespace KelsaCelular
