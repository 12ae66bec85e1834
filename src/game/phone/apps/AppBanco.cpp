/*
 * Shows the wallet's balance, the dirty money and the statement, redrawing each from the change
 * event of its own source. Opening writes the figures outright, while a change seen with the app
 * open counts up or down to the new balance. When financing is enabled, a card takes the place of
 * the action buttons and reports where it ends, which pushes the statement down and limits how
 * many rows are shown.
 */
#include "game/phone/apps/AppBanco.h"

#include "game/boot/ProximaAtualizacao.h"
#include "game/crime/DinheiroSujo.h"
#include "game/economy/Carteira.h"
#include "game/economy/Financiamento.h"
#include "game/phone/apps/CartaoDeFinanciamento.h"
#include "game/phone/shell/Animador.h"
#include "game/phone/shell/PecasDoMolejo.h"

namespace KelsaCelular {
namespace {

using namespace KelsaEconomia;
using namespace PecasDoMolejo;
using KelsaXJ6::DinheiroSujo;

constexpr float k_TempoDaContagem = 0.45f;
constexpr float k_FimDaFileira = 370; ///< Of the action buttons, which the financing card replaces.
constexpr float k_FimDaTela = 842;
constexpr float k_FolgaDoCartao = 8;

} // namespace

bool AppBanco::TemAviso() {
    return Financiamento::TemCobranca();
}

void AppBanco::AoHospedar() {
    Carteira::AoMudar.add(this, &AppBanco::AoMudarODinheiro);
    DinheiroSujo::AoMudar.add(this, &AppBanco::EscreverSujo);
    Extrato::AoMudar.add(this, &AppBanco::EscreverExtrato);
    MontarFinanciamento();
}

void AppBanco::AoAbrir() {
    m_SaldoMostrado = Carteira::Centavos();
    EscreverSaldo(*m_SaldoMostrado);
    EscreverSujo();
    if (m_Fin) m_Fin->AoAbrir();
    EscreverExtrato();
}

void AppBanco::Atualizar() {
    if (m_Fin) m_Fin->Atualizar();
}

void AppBanco::AoMudarODinheiro() {
    const int saldo = Carteira::Centavos();
    // The new balance is recorded even while the app is closed. With nothing recorded yet, the
    // count starts and ends at the same value instead of climbing from zero.
    const int antes = std::exchange(m_SaldoMostrado, saldo).value_or(saldo);
    if (!isActiveAndEnabled()) return;
    // Two counts running together would both write the label, so the earlier one stops first.
    m_Contagem.stop();
    m_Contagem = startRoutine(Animador::Contar(antes, saldo, k_TempoDaContagem, {this, &AppBanco::EscreverSaldo}));
    Pulsar(m_RetanguloDoSaldo, 0.08f, 0.3f);
}

void AppBanco::EscreverSaldo(int centavos) {
    Escrever(m_Saldo, Carteira::Formatar(centavos));
}

void AppBanco::EscreverSujo() {
    Escrever(m_SaldoSujo, "DINHEIRO SUJO  •  " + Carteira::Formatar(DinheiroSujo::Centavos()));
}

void AppBanco::EscreverExtrato() {
    // The limit starts at the largest int, so without a financing card only the number of entries
    // and of rows counts.
    const int mostradas = std::min(Extrato::Quantidade(), m_LinhasQueCabem);
    for (int i = 0; i < std::ssize(m_Linhas); ++i) {
        const Linha& linha = m_Linhas[i];
        Ligar(linha.Raiz, i < mostradas);
        if (i >= mostradas) continue;
        const Lancamento lancamento = Extrato::Ler(i);
        const bool entrou = lancamento.Centavos >= 0;
        Escrever(linha.Rotulo, lancamento.Rotulo);
        Escrever(linha.Quando, Extrato::Quando(lancamento));
        // The sign is written apart from the amount, so -1250 becomes "- " and the text for 1250.
        // Going through double avoids negating the lowest int, which has no positive counterpart.
        Escrever(linha.Valor,
                 (entrou ? "+ " : "- ") + Carteira::Formatar(math::toInt(std::abs(double(lancamento.Centavos)))));
        Cor(linha.Valor, entrou ? m_Entrada : m_Saida);
    }
    Ligar(m_ExtratoVazio, Extrato::Quantidade() == 0);
}

void AppBanco::MontarFinanciamento() {
    if (!KelsaBoot::ProximaAtualizacao::Financiamento || m_Fin) return;
    Escrever(Filho<Label>(this, "Titulo"), "VIDIZ UVO");
    for (const Transform* filho : transform()->children())
        if (filho->name().starts_with("Acao ")) Ligar(filho, false);

    const auto lembrar = [this](const Ref<UiRect>& peca) {
        if (peca) m_LugaresOriginais.emplace_back(peca, peca->position());
    };
    // Places are recorded before the card is created, because DescerOExtrato moves these pieces
    // and measures from where they started.
    lembrar(Filho<UiRect>(this, "Secao"));
    lembrar(m_ExtratoVazio);
    for (const Linha& linha : m_Linhas) lembrar(linha.Raiz);
    m_Fin = CartaoDeFinanciamento::Criar(this, m_Saldo ? m_Saldo->font() : nullptr, {this, &AppBanco::DescerOExtrato});
}

void AppBanco::DescerOExtrato(float fimDoCartao) {
    // A card ending at 400 gives 400 + 8 - 370 = 38 of descent; one ending at 362 or higher moves
    // nothing.
    const float descida = std::max(0.0f, fimDoCartao + k_FolgaDoCartao - k_FimDaFileira);
    // Moving from the original place keeps repeated calls from adding up. Y grows upwards here, so
    // going down subtracts.
    for (const auto& [peca, lugar] : m_LugaresOriginais) peca->setPosition(lugar - Vec2(0, descida));
    int cabem = 0;
    // Height minus y is how far down the row ends: 60 high at y -780 ends at 840 and fits within
    // 842, but at -790 it ends at 850 and does not. The last row that fits sets the count, so rows
    // must be listed from top to bottom.
    for (int i = 0; i < std::ssize(m_Linhas); ++i)
        if (const Ref<UiRect> linha = m_Linhas[i].Raiz; linha && linha->height() - linha->position().y <= k_FimDaTela)
            cabem = i + 1;
    if (std::exchange(m_LinhasQueCabem, cabem) != cabem) EscreverExtrato();
}

} // namespace KelsaCelular
