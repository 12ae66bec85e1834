#pragma once

#include "game/jobs/freight/CarretoManager.h"
#include "game/phone/apps/dispatch/AppDespachante.h"

namespace KelsaCelular {

/// The app of the house moves, which are only offered in work hours.
class AppCarreto : public AppDoGerente<KelsaCarreto::CarretoManager> {
public:
    Ref<Label> m_OfertaTransportadora;
    Ref<Label> m_OfertaOrigem;
    Ref<Label> m_OfertaDestino;
    Ref<Label> m_OfertaComodos;
    Ref<Label> m_OfertaDistancia;

    Ref<Label> m_FreteTitulo;
    Ref<Label> m_FreteStatus;
    Ref<Label> m_FretePagamento;
    Ref<Label> m_FreteCliente;
    Ref<Label> m_FreteEndereco;

protected:
    Leitura Ler() override;
    KelsaTrabalhos::FichaDeTrabalho& Ficha() const override { return KelsaCarreto::CarretoManager::Ficha(); }
    std::string_view Menu() const override { return "Tools/Carreto/Instalar sistema de carreto"; }
    void EscreverOferta() override;
    void EscreverServico() override;
    void AtualizarOBotaoDeAcao() override;
    void Agir() override;

private:
    /// What keeps the player from loading or unloading.
    const char* PorQueNao() const;
};

} // namespace KelsaCelular
