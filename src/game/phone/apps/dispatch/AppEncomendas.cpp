/*
 * Fills the parcel app's offer and job panels with text from the manager's current route, and adds
 * the route's finished stops to the reading that the base class takes. Both writers fetch the
 * route anew and leave the labels untouched when there is none.
 */
#include "game/phone/apps/dispatch/AppEncomendas.h"

#include "game/phone/apps/Numeros.h"
#include "game/phone/shell/PecasDoMolejo.h"

namespace KelsaCelular {

using namespace KelsaEncomendas;
using PecasDoMolejo::Escrever;

AppEncomendas::Leitura AppEncomendas::Ler() {
    Leitura leitura = AppDoGerente::Ler();
    // Without a manager or a route, the base's own value of Feitos stands.
    if (m_Gerente && m_Gerente->Rota()) leitura.Feitos = m_Gerente->Rota()->Feitas();
    return leitura;
}

void AppEncomendas::EscreverOferta() {
    const RotaDeEncomendas* rota = m_Gerente->Rota();
    if (!rota) return;
    Escrever(m_OfertaGalpao, rota->Galpao ? rota->Galpao->Nome() : "Galpão");
    Escrever(m_OfertaParadas, std::to_string(rota->Total()) + " paradas");
    Escrever(m_OfertaDistancia, Numeros::Km(rota->TotalKm()));
    EscreverPagamento(rota->Pagamento(), rota->Minutos);
}

void AppEncomendas::EscreverServico() {
    const RotaDeEncomendas* rota = m_Gerente->Rota();
    if (!rota) return;
    const bool devolvendo = m_Gerente->Estado() == EstadoDaEncomenda::ReturningVan;
    Escrever(m_RotaProgresso, ContagemNoIdioma(rota->Progresso()));
    Escrever(m_RotaStatus, EncomendaEstado::Instrucao(m_Gerente->Estado()));
    Escrever(m_RotaPagamento, rota->Pagamento());
    // On the way back the address is the depot's, or a dash if the route has no depot.
    Escrever(m_RotaEndereco, !devolvendo ? rota->EnderecoAtual() : rota->Galpao ? rota->Galpao->m_Endereco : "-");
    Escrever(m_RotaCliente, devolvendo ? "Devolver a van" : rota->ClienteAtual());
    MostrarFeitos(rota->Feitas(), rota->Total());
}

} // namespace KelsaCelular
