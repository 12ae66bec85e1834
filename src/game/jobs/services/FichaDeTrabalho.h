#pragma once

#include "engine/Prelude.h"

namespace KelsaTrabalhos {

/// A job's work record, read from the settings on first use and saved at every change. Earnings are in centavos.
class FichaDeTrabalho {
public:
    /// After every save.
    Event<> AoMudar;

    /// Its keys start with `chave`; the count of services is stored as `chaveDosServicos`.
    explicit FichaDeTrabalho(std::string chave = {}, std::string chaveDosServicos = "servicos");

    int Servicos();
    int GanhosTotais();
    int GanhosDoDia();
    std::string TextoDoDia();
    std::string TextoTotal();
    /// 1 to 5; cancellations lower it.
    float Avaliacao();
    /// 0 to 1.
    float TaxaDeAceitacao();

    void ContarOferta() { Contar(m_Ofertas); }
    void ContarAceite() { Contar(m_Aceitas); }
    void ContarCancelamento() { Contar(m_Canceladas); }
    void ContarServico(int centavos);
    void Reiniciar();

private:
    /// Each counter with the end of its key.
    std::array<std::pair<std::string, int*>, 7> Campos();
    void Garantir();
    void Salvar();
    void VirarODia();
    void Contar(int& contador);

    std::string m_Chave;
    std::string m_ChaveDosServicos;
    int m_Servicos = 0;
    int m_GanhosTotais = 0;
    int m_GanhosDoDia = 0;
    int m_Dia = 0; ///< Local days since 1970.
    int m_Ofertas = 0;
    int m_Aceitas = 0;
    int m_Canceladas = 0;
    bool m_Carregado = false;
};

} // namespace KelsaTrabalhos
