#pragma once

#include "game/phone/shell/AppDoCelular.h"

namespace engine {
class UiRect;
} // namespace engine

namespace KelsaCelular {

class CartaoDeFinanciamento;

/// The bank's app: the balance, the dirty money, the statement and, when the game has it, the financing card.
class AppBanco : public AppDoCelular {
public:
    struct Linha {
        Ref<UiRect> Raiz;
        Ref<Label> Rotulo;
        Ref<Label> Quando;
        Ref<Label> Valor;
    };

    Ref<Label> m_NomeDoBanco;
    Ref<Label> m_Saldo;
    Ref<Label> m_SaldoSujo;
    Ref<UiRect> m_RetanguloDoSaldo;
    std::vector<Linha> m_Linhas;
    Ref<UiRect> m_ExtratoVazio;
    Color m_Entrada{0.18f, 0.78f, 0.42f, 1};
    Color m_Saida{0.95f, 0.42f, 0.4f, 1};

    bool TemAviso() override;
    void AoHospedar() override;
    void AoAbrir() override;
    void Atualizar() override;

private:
    void AoMudarODinheiro();
    void EscreverSaldo(int centavos);
    void EscreverSujo();
    void EscreverExtrato();
    void MontarFinanciamento();
    /// Makes room for a financing card that ends so far down.
    void DescerOExtrato(float fimDoCartao);

    std::optional<int> m_SaldoMostrado;
    RoutineHandle m_Contagem;
    Ref<CartaoDeFinanciamento> m_Fin;
    /// The statement's pieces, and where they are without the card.
    std::vector<std::pair<Ref<UiRect>, Vec2>> m_LugaresOriginais;
    int m_LinhasQueCabem = std::numeric_limits<int>::max();
};

} // namespace KelsaCelular
