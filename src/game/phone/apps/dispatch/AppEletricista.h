#pragma once

#include "game/jobs/electrician/EletricistaManager.h"
#include "game/phone/apps/dispatch/AppDespachante.h"

namespace KelsaCelular {

/// The app of the power-cut calls. Its action button starts the shift at the company.
class AppEletricista : public AppDoGerente<KelsaEletricista::EletricistaManager> {
public:
    Ref<Label> m_OfertaPostes;
    Ref<Label> m_OfertaDistancia;
    Ref<Label> m_OfertaEnderecos;

    Ref<Label> m_TurnoProgresso;
    Ref<Label> m_TurnoStatus;
    Ref<Label> m_TurnoPagamento;
    Ref<Label> m_TurnoEndereco;

    Color m_Amarelo{0.91f, 0.66f, 0, 1};

    bool TemAviso() override;
    /// Looking at the app is asking for the job's alerts.
    void AoAbrir() override;

protected:
    Leitura Ler() override;
    KelsaTrabalhos::FichaDeTrabalho& Ficha() const override { return KelsaEletricista::EletricistaManager::Ficha(); }
    std::string_view Menu() const override { return "Tools/Eletricista/Instalar sistema de eletricista"; }
    bool AindaPorVir() const override { return KelsaEletricista::EletricistaManager::AindaPorVir(); }
    /// Its alerts wait while any other job holds the lock, not only a lesson, and outside the work hours.
    std::string Retida() const override;
    void EscreverOferta() override;
    void EscreverServico() override;
    void AtualizarOBotaoDeAcao() override;
    void Agir() override;
};

} // namespace KelsaCelular
