#pragma once

#include "game/economy/ContratoDeFinanciamento.h"
#include "game/police/Habilitacao.h"
#include "game/vehicles/CatalogoDeVeiculos.h"

namespace KelsaEconomia {

/// Vehicles bought in instalments. A change reaches the disk in the same save as the money that paid for it.
/// With the feature's flag off there is never a contract.
class Financiamento {
public:
    using Veiculo = KelsaVeiculos::CatalogoDeVeiculos::Veiculo;

    /// One line for each reminder: UTC ticks, "|" and the translated text.
    static constexpr std::string_view ChaveDosLembretes = "KelsaBanco.lembretes";

    static Static<Event<>> AoMudar;

    // Each may be null.
    static std::shared_ptr<ContratoDeFinanciamento> Ativo();
    static std::shared_ptr<ContratoDeFinanciamento> Ultimo();
    static std::shared_ptr<ContratoDeFinanciamento> DoVeiculo(std::string_view id);

    /// Never before a day that a contract has seen.
    static DateTime Hoje();
    static bool Financiado(std::string_view id) { return DoVeiculo(id) != nullptr; }
    /// Whether the bank holds the vehicle for unpaid instalments.
    static bool Bloqueado(std::string_view id);
    static bool TemVaga();
    static bool TemCobranca();
    static std::optional<std::string> AvisoDeHoje();

    static bool EhCarro(const Veiculo* v) { return v && v->Tipo == "CARRO"; }
    static KelsaAutoEscola::TipoDeAula Categoria(const Veiculo* v);
    static bool TemCnh(const Veiculo* v);
    static bool TemCnhDeMoto();
    static bool TemCnhDeCarro();
    static bool TemAlgumaCnh() { return TemCnhDeMoto() || TemCnhDeCarro(); }
    static std::string CategoriasDaCnh();
    /// Nothing when it can be financed now.
    static std::optional<std::string> PorQueNao(const Veiculo* v);

    // The message tells the player what happened, or why nothing did.
    static bool Contratar(const Veiculo* v, int parcelas, std::string& mensagem);
    static bool PagarParcela(std::string& mensagem);
    /// As many of the due instalments as the wallet covers.
    static bool PagarTudo(std::string& mensagem);
    static bool Quitar(std::string& mensagem);

    static void NovoDia();
    static void AtualizarLembretes(bool salvar);
    static void Zerar();
};

} // namespace KelsaEconomia
