/*
 * Shows a food delivery from offer to hand-over and turns the action button into the manager's
 * pick-up or deliver call. The delivery state decides which texts appear, what the button says and
 * which call a press makes. Both writers do nothing while the manager has no delivery.
 */
#include "game/phone/apps/dispatch/AppEntregaJa.h"

#include "game/jobs/delivery/PerfilDoEntregador.h"
#include "game/phone/Celular.h"
#include "game/phone/apps/Numeros.h"
#include "game/phone/shell/PecasDoMolejo.h"

namespace KelsaCelular {

using namespace KelsaDelivery;
using PecasDoMolejo::Escrever;

Ref<EntregaManager> AppEntregaJa::Procurar() const {
    // The phone's own manager comes first; the base's search is the fallback when there is no
    // phone or it holds none.
    return m_Celular && m_Celular->Entrega() ? m_Celular->Entrega() : AppDoGerente::Procurar();
}

KelsaTrabalhos::FichaDeTrabalho& AppEntregaJa::Ficha() const {
    return PerfilDoEntregador::Ficha();
}

void AppEntregaJa::EscreverOferta() {
    const CorridaDeEntrega* corrida = m_Gerente->Corrida();
    if (!corrida) return;
    Escrever(m_OfertaRestaurante, corrida->NomeDoRestaurante());
    Escrever(m_OfertaRetirada, corrida->EnderecoDaRetirada());
    Escrever(m_OfertaDestino, corrida->EnderecoDoCliente());
    Escrever(m_OfertaDistanciaAteRetirada, Numeros::Km(corrida->RetiradaKm()));
    Escrever(m_OfertaDistanciaTotal, Numeros::Km(corrida->TotalKm()));
    EscreverPagamento(corrida->Pagamento(), corrida->Minutos);
    // With no icon to show, the picture keeps the sprite it had.
    if (m_OfertaIcone && corrida->Restaurante && corrida->Restaurante->Icone())
        m_OfertaIcone->setSprite(corrida->Restaurante->Icone());
    PulsarAOferta();
}

void AppEntregaJa::EscreverServico() {
    const CorridaDeEntrega* corrida = m_Gerente->Corrida();
    if (!corrida) return;
    const EstadoDaEntrega estado = m_Gerente->Estado();
    // Until the order is in hand, the client reads "a definir" and the address is the
    // restaurant's; afterwards both are the client's.
    const bool comPedido = EntregaEstado::ComPedido(estado);
    Escrever(m_CorridaRestaurante, corrida->NomeDoRestaurante());
    Escrever(m_CorridaStatus, EntregaEstado::Instrucao(estado));
    Escrever(m_CorridaPagamento, corrida->Pagamento());
    Escrever(m_CorridaCliente, comPedido ? corrida->Cliente : "a definir");
    Escrever(m_CorridaDestino, comPedido ? corrida->EnderecoDoCliente() : corrida->EnderecoDaRetirada());
    MostrarEtapa(EntregaEstado::Etapa(estado));
}

void AppEntregaJa::AtualizarOBotaoDeAcao() {
    const EstadoDaEntrega estado = m_Gerente->Estado();
    // The two restaurant states lead to the pick-up texts; any other state falls through to the
    // delivery ones. The manager's answer picks both the words and whether the button is enabled.
    if (estado == EstadoDaEntrega::GoingToRestaurant || estado == EstadoDaEntrega::AtRestaurant) {
        const bool pode = m_Gerente->PodeRetirar();
        MostrarAcao(pode ? "RETIRAR PEDIDO" : "VÁ ATÉ O RESTAURANTE", pode);
    } else {
        const bool pode = m_Gerente->PodeEntregar();
        MostrarAcao(pode ? "ENTREGAR PEDIDO" : "VÁ ATÉ O CLIENTE", pode);
    }
}

void AppEntregaJa::Agir() {
    // Acts just in the two arrival states; in any other state a press changes nothing.
    if (m_Gerente->Estado() == EstadoDaEntrega::AtCustomer)
        m_Gerente->EntregarPedido();
    else if (m_Gerente->Estado() == EstadoDaEntrega::AtRestaurant)
        m_Gerente->RetirarPedido();
}

} // namespace KelsaCelular
