/*
 * Binds the shared dispatcher template to the delivery manager, with its own way of finding that
 * manager and its own action button for picking up and handing over.
 */
#pragma once

#include "game/jobs/delivery/EntregaManager.h"
#include "game/phone/apps/dispatch/AppDespachante.h"

namespace KelsaCelular {

/// The food-delivery app.
class AppEntregaJa : public AppDoGerente<KelsaDelivery::EntregaManager> {
public:
    // Written by EscreverOferta; the picture may be absent, and is tested before use.
    Ref<Label> m_OfertaRestaurante;
    Ref<Label> m_OfertaRetirada;
    Ref<Label> m_OfertaDestino;
    Ref<Label> m_OfertaDistanciaAteRetirada;
    Ref<Label> m_OfertaDistanciaTotal;
    Ref<Picture> m_OfertaIcone;

    // Written by EscreverServico; the client and the address depend on whether the order has been
    // picked up.
    Ref<Label> m_CorridaRestaurante;
    Ref<Label> m_CorridaStatus;
    Ref<Label> m_CorridaPagamento;
    Ref<Label> m_CorridaCliente;
    Ref<Label> m_CorridaDestino;

protected:
    Ref<KelsaDelivery::EntregaManager> Procurar() const override;
    KelsaTrabalhos::FichaDeTrabalho& Ficha() const override;
    std::string_view Menu() const override { return "Tools/Entrega/Instalar sistema de entrega"; }
    void EscreverOferta() override;
    void EscreverServico() override;
    void AtualizarOBotaoDeAcao() override;
    void Agir() override;
};

} // namespace KelsaCelular
