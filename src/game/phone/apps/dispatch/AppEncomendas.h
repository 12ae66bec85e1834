/*
 * Binds the shared dispatcher template to the parcel manager: the overrides say where the reading,
 * the job sheet and the texts come from, and the base decides when to use them.
 */
#pragma once

#include "game/jobs/parcels/EncomendasManager.h"
#include "game/phone/apps/dispatch/AppDespachante.h"

namespace KelsaCelular {

/// The app of the parcel routes.
class AppEncomendas : public AppDoGerente<KelsaEncomendas::EncomendasManager> {
public:
    // Written by EscreverOferta from a route that is on offer.
    Ref<Label> m_OfertaGalpao;
    Ref<Label> m_OfertaParadas;
    Ref<Label> m_OfertaDistancia;

    // Written by EscreverServico, which switches the last two over when the van goes back.
    Ref<Label> m_RotaProgresso;
    Ref<Label> m_RotaStatus;
    Ref<Label> m_RotaPagamento;
    Ref<Label> m_RotaEndereco;
    Ref<Label> m_RotaCliente;

protected:
    Leitura Ler() override;
    KelsaTrabalhos::FichaDeTrabalho& Ficha() const override { return KelsaEncomendas::EncomendasManager::Ficha(); }
    std::string_view Menu() const override { return "Tools/Encomendas/Instalar sistema de encomendas"; }
    bool AindaPorVir() const override { return KelsaEncomendas::EncomendasManager::AindaPorVir(); }
    void EscreverOferta() override;
    void EscreverServico() override;
};

} // namespace KelsaCelular
