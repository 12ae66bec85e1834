#pragma once

#include "game/phone/shell/AppDoCelular.h"

namespace KelsaTrabalhos {
class FichaDeTrabalho;
} // namespace KelsaTrabalhos

namespace KelsaCelular {

/// What the job dispatchers' apps share: the header, the statistics, the shift button and one panel for each phase.
/// The apps decide nothing: they forward taps to the job's manager and show its state. Any widget may be missing.
class AppDespachante : public AppDoCelular {
public:
    Ref<Label> m_Situacao;
    Ref<Picture> m_BolinhaDaSituacao;
    Ref<Label> m_GanhosDeHoje;
    Ref<Label> m_QuantidadeDeServicos;
    Ref<Label> m_Avaliacao;
    Ref<Label> m_TaxaDeAceitacao;
    Ref<Label> m_GanhosTotais;

    Ref<Button> m_BotaoDeTurno;
    Ref<Picture> m_FundoDoTurno;
    Ref<Label> m_TextoDoTurno;

    Ref<SceneObject> m_PainelOffline;
    Ref<Label> m_TituloOffline;
    Ref<Label> m_ConviteOffline; ///< Hidden while the job is still to come, which no going online can change.
    Ref<SceneObject> m_PainelProcurando;
    Ref<Label> m_TextoProcurando;
    std::string m_EsperaProcurando; ///< What the searching panel says while an offer can come.

    Ref<SceneObject> m_PainelDaOferta;
    Ref<Label> m_OfertaPagamento;
    Ref<Label> m_OfertaTempo;
    Ref<Button> m_BotaoRecusar;
    Ref<Button> m_BotaoAceitar;

    Ref<SceneObject> m_PainelEmAndamento;
    std::vector<Ref<Picture>> m_Progresso; ///< One a step, for the jobs that have fixed steps.
    Ref<Picture> m_Barra;                  ///< For those that count stops.
    Ref<Button> m_BotaoDeAcao;
    Ref<Picture> m_FundoDaAcao;
    Ref<Label> m_TextoDaAcao;
    Ref<Button> m_BotaoCancelar;

    Ref<SceneObject> m_PainelConcluido;
    Ref<Label> m_ValorRecebido;

    Color m_Verde{0.18f, 0.78f, 0.42f, 1};
    Color m_Cinza{0.35f, 0.37f, 0.42f, 1};
    Color m_Apagado{0.22f, 0.23f, 0.27f, 1};
    /// The words of an action that cannot be taken yet: dimmed, so that it reads as the instruction it is rather than
    /// as a button like the shift's.
    Color m_TextoApagado{0.56f, 0.58f, 0.64f, 1};

    bool TemAviso() override { return Ler().Etapa == Fase::Oferta; }
    void AoHospedar() override;
    void AoAbrir() override;
    void Atualizar() override;

protected:
    enum class Fase { SemSistema, Offline, Procurando, Oferta, EmServico, Concluido };
    enum class Pedido { TrocarDeTurno, Aceitar, Recusar, Cancelar };

    /// Everything whose change calls for a full redraw.
    struct Leitura {
        Fase Etapa = Fase::SemSistema;
        int Estado = 0;
        int Feitos = -1; ///< Finished stops or calls.
        bool Aberto = true;
        std::string Retida; ///< Why no offer can come while it searches, or empty.

        bool operator==(const Leitura&) const = default;
    };

    virtual Leitura Ler() = 0;
    virtual void Pedir(Pedido pedido) = 0;
    virtual KelsaTrabalhos::FichaDeTrabalho& Ficha() const = 0;
    /// Named in the warning when the manager is missing.
    virtual std::string_view Menu() const = 0;
    virtual bool AindaPorVir() const { return false; }
    /// Why no offer can come now, in the words of the job's lock, or empty: a driving lesson holds back every
    /// dispatcher's offers.
    virtual std::string Retida() const;

    // These are only called with a manager.
    virtual void EscreverOferta() = 0;
    virtual void EscreverServico() = 0;
    virtual void AtualizarOBotaoDeAcao() {}
    virtual void Agir() {}

    void Redesenhar();
    void AoConcluir(int centavos);
    void EscreverPagamento(const std::string& pagamento, int minutos) const;
    /// Once for each offer, and again when the app is opened.
    void PulsarAOferta();
    void MostrarEtapa(int etapa) const;
    void MostrarFeitos(int feitos, int total) const;
    /// A shift's or route's "3 de 10" as the player's language counts: too short to be an entry of its own, so
    /// English's word is put in here.
    static std::string ContagemNoIdioma(std::string contagem);
    void MostrarAcao(std::string_view rotulo, bool liberada) const;

private:
    void EscreverTurno(const Leitura& leitura);
    void EscreverEstatisticas();

    std::optional<Leitura> m_Mostrado;
    bool m_ViuOferta = false;
    /// The action's words as the screen made them, for when it can be taken.
    mutable std::optional<Color> m_CorDoTextoDaAcao;
};

/// Ties a dispatcher app to its manager. Every manager's states run `Offline`, `Searching`, `OfferAvailable`, the job's
/// own, and `Completed`.
template <class TGerente> class AppDoGerente : public AppDespachante {
protected:
    virtual Ref<TGerente> Procurar() const {
        const Ref<TGerente> gerente = TGerente::Instancia();
        return gerente ? gerente : Find::first<TGerente>(Inactive::Include);
    }

    Ref<TGerente> Gerente() {
        if (m_Gerente) return m_Gerente;
        m_Gerente = Procurar();
        if (!m_Gerente) return nullptr;
        m_Gerente->AoMudarEstado.add(this, [this](auto) { Redesenhar(); });
        m_Gerente->AoConcluir.add(this, [this](int centavos) { AoConcluir(centavos); });
        return m_Gerente;
    }

    Leitura Ler() override {
        if (!Gerente()) return {};
        const auto estado = m_Gerente->Estado();
        using Estado = decltype(m_Gerente->Estado());
        switch (estado) {
        case Estado::Offline: return {Fase::Offline, int(estado)};
        case Estado::Searching: {
            Leitura procurando{Fase::Procurando, int(estado)};
            procurando.Retida = Retida();
            return procurando;
        }
        case Estado::OfferAvailable: return {Fase::Oferta, int(estado)};
        case Estado::Completed: return {Fase::Concluido, int(estado)};
        default: return {Fase::EmServico, int(estado)};
        }
    }

    void Pedir(Pedido pedido) override {
        switch (pedido) {
        case Pedido::TrocarDeTurno: return m_Gerente->Online() ? m_Gerente->FicarOffline() : m_Gerente->FicarOnline();
        case Pedido::Aceitar: return m_Gerente->Aceitar();
        case Pedido::Recusar: return m_Gerente->Recusar();
        case Pedido::Cancelar: return m_Gerente->Cancelar();
        }
    }

    Ref<TGerente> m_Gerente;
};

} // namespace KelsaCelular
