/*
 * Shows a house move on the phone: the offer, the move under way and the one button that loads or
 * unloads. The shared base decides when to draw and calls the writers here for the matching phase;
 * they read the freight and its state afresh from the manager. Ler adds the opening hours to the
 * reading, so opening or closing also brings a redraw.
 */
#include "game/phone/apps/dispatch/AppCarreto.h"

#include "game/jobs/freight/CarretoTransportadora.h"
#include "game/jobs/services/Expediente.h"
#include "game/phone/apps/Numeros.h"
#include "game/phone/shell/PecasDoMolejo.h"

namespace KelsaCelular {
namespace {

using namespace KelsaCarreto;
using PecasDoMolejo::Escrever;

// The text follows the leg of the trip: the company's address while fetching the truck, or "-"
// without a company, and its name while returning it. In between it is the destination once the
// state counts as loaded, and the origin before that.
std::string ProximoEndereco(const CorridaDeCarreto& frete, EstadoDoCarreto estado) {
    if (estado == EstadoDoCarreto::ReturningTruck) return frete.NomeDaTransportadora();
    if (estado == EstadoDoCarreto::GoingToTruck) return frete.Transportadora ? frete.Transportadora->m_Endereco : "-";
    return CarretoEstado::ComCarga(estado) ? frete.EnderecoDoDestino() : frete.EnderecoDaOrigem();
}

} // namespace

AppCarreto::Leitura AppCarreto::Ler() {
    Leitura leitura = AppDoGerente::Ler();
    leitura.Aberto = KelsaTrabalhos::Expediente::Aberto();
    return leitura;
}

void AppCarreto::EscreverOferta() {
    const CorridaDeCarreto* frete = m_Gerente->Frete();
    if (!frete) return;
    Escrever(m_OfertaTransportadora, frete->NomeDaTransportadora());
    Escrever(m_OfertaOrigem, frete->EnderecoDaOrigem());
    Escrever(m_OfertaDestino, frete->EnderecoDoDestino());
    Escrever(m_OfertaComodos, std::to_string(frete->Comodos) + (frete->Comodos == 1 ? " cômodo" : " cômodos"));
    Escrever(m_OfertaDistancia, Numeros::Km(frete->MudancaKm()));
    EscreverPagamento(frete->Pagamento(), frete->Minutos);
    PulsarAOferta();
}

void AppCarreto::EscreverServico() {
    const CorridaDeCarreto* frete = m_Gerente->Frete();
    if (!frete) return;
    const EstadoDoCarreto estado = m_Gerente->Estado();
    Escrever(m_FreteTitulo, frete->NomeDoCaminhao());
    Escrever(m_FreteStatus, CarretoEstado::Instrucao(estado));
    Escrever(m_FretePagamento, frete->Pagamento());
    Escrever(m_FreteCliente, frete->Cliente);
    Escrever(m_FreteEndereco, ProximoEndereco(*frete, estado));
    MostrarEtapa(CarretoEstado::Etapa(estado));
}

// Movement is checked first, so a rolling truck is told to stop even when it is also too far away.
// Being near and stopped leaves getting back to the truck as the advice.
const char* AppCarreto::PorQueNao() const {
    if (!m_Gerente->CaminhaoParado()) return "PARE O CAMINHÃO";
    return m_Gerente->PertoDoAlvo() ? "VOLTE PARA O CAMINHÃO" : "CHEGUE MAIS PERTO";
}

void AppCarreto::AtualizarOBotaoDeAcao() {
    // At a stop the label doubles as the explanation: the action's name when it can be taken,
    // otherwise the reason from PorQueNao on a disabled button.
    const auto noLocal = [this](const char* rotulo, bool pode) { MostrarAcao(pode ? rotulo : PorQueNao(), pode); };
    switch (m_Gerente->Estado()) {
    case EstadoDoCarreto::GoingToTruck: return MostrarAcao("BUSQUE O CAMINHÃO", false);
    case EstadoDoCarreto::GoingToPickup: return MostrarAcao("VÁ ATÉ A MUDANÇA", false);
    case EstadoDoCarreto::AtPickup: return noLocal("CARREGAR MÓVEIS", m_Gerente->PodeCarregar());
    case EstadoDoCarreto::GoingToDropoff: return MostrarAcao("VÁ ATÉ O DESTINO", false);
    case EstadoDoCarreto::AtDropoff: return noLocal("DESCARREGAR", m_Gerente->PodeDescarregar());
    case EstadoDoCarreto::ReturningTruck: return MostrarAcao("DEVOLVA O CAMINHÃO", false);
    default: return MostrarAcao("", false);
    }
}

// The state is read again at the tap, and outside the two stops a tap does nothing.
void AppCarreto::Agir() {
    if (m_Gerente->Estado() == EstadoDoCarreto::AtDropoff)
        m_Gerente->Descarregar();
    else if (m_Gerente->Estado() == EstadoDoCarreto::AtPickup)
        m_Gerente->Carregar();
}

} // namespace KelsaCelular
