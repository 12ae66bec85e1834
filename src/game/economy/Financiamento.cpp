/*
 * Runs the bank: it decides whether a vehicle can be financed, takes the entry, instalments and
 * early settlement from the wallet, and keeps the contracts. They load on first use through `D`
 * and live behind shared pointers. Each payment goes through `Pagando`, which changes the contract
 * and writes it to the settings inside the wallet's debit, so one save takes both; log lines,
 * messages and events follow only after that. Each write also rebuilds the text of upcoming
 * reminders.
 */
#include "game/economy/Financiamento.h"

#include "engine/core/Json.h"
#include "engine/core/Text.h"
#include "engine/platform/Settings.h"
#include "game/boot/ProximaAtualizacao.h"
#include "game/boot/language/Idioma.h"
#include "game/crime/RegistroDaXJ6.h"
#include "game/economy/Carteira.h"
#include "game/phone/Celular.h"
#include "game/vehicles/PosseDeVeiculos.h"

#include <algorithm>
#include <functional>

namespace KelsaEconomia {
namespace {

using Contrato = ContratoDeFinanciamento;
using Regras = RegrasDoFinanciamento;
using KelsaAutoEscola::Habilitacao;
using KelsaAutoEscola::TipoDeAula;
using KelsaVeiculos::PosseDeVeiculos;

constexpr std::string_view k_Chave = "KelsaBanco.financiamento";
constexpr int k_DiasDeLembrete = 7;

/// As it is stored.
struct DadosSalvos {
    int Versao = 1;
    std::vector<Contrato> Ativos;
    std::optional<Contrato> Ultimo;

    void fields(JsonFields& field) {
        field("Versao", Versao);
        field("Ativos", Ativos);
        field("Ultimo", Ultimo);
    }
};

/// A screen may hold a contract across the payment that ends it.
struct Dados {
    int Versao = 1;
    std::vector<std::shared_ptr<Contrato>> Ativos;
    std::shared_ptr<Contrato> Ultimo;
};

// Empty until the first call to `D`, and again after `Zerar`, which makes the next call load from
// the settings.
Static<std::optional<Dados>> s_Dados;

bool Ligado() {
    return KelsaBoot::ProximaAtualizacao::Financiamento;
}

bool Aproveitavel(const Contrato& c) {
    // Both days are later turned into a `DateTime`, so ticks outside its range disqualify the
    // contract.
    const auto ehDia = [](int64_t ticks) { return ticks >= 0 && ticks <= DateTime::kMaxTicks; };
    return !c.Veiculo.empty() && c.Parcelas > 0 && !c.Terminado() && ehDia(c.DiaDoContrato) && ehDia(c.UltimoDiaVisto);
}

void Carregar() {
    // Has to be filled before anything else: `AtualizarLembretes` calls `D`, which would otherwise
    // start loading again without end.
    Dados& dados = s_Dados.emplace();
    // With the feature off no contract is loaded, so this replaces reminders left from before with
    // an empty text and saves at once.
    if (!Ligado()) return Financiamento::AtualizarLembretes(true);

    const std::string texto = Settings::getString(k_Chave);
    if (texto.empty()) return;
    DadosSalvos salvos;
    if (const Status lido = json::read(texto, salvos); !lido)
        return Log::warning("[Banco] financiamento salvo ilegivel, ignorado: {}", lido.error());
    dados.Versao = salvos.Versao;
    for (const Contrato& contrato : salvos.Ativos)
        if (Aproveitavel(contrato)) dados.Ativos.push_back(std::make_shared<Contrato>(contrato));
    // Unlike the active ones, the last contract is expected to be finished, so it only needs a
    // vehicle id.
    if (salvos.Ultimo && !salvos.Ultimo->Veiculo.empty()) dados.Ultimo = std::make_shared<Contrato>(*salvos.Ultimo);
}

Dados& D() {
    if (!s_Dados.has_value()) Carregar();
    return s_Dados.value();
}

void Anotar() {
    DadosSalvos salvos{.Versao = D().Versao};
    for (const auto& contrato : D().Ativos) salvos.Ativos.push_back(*contrato);
    if (D().Ultimo) salvos.Ultimo = *D().Ultimo;
    // With the feature off the stored contracts are left alone; writing the empty list would erase
    // them.
    if (Ligado()) Settings::setString(k_Chave, json::write(salvos));
    // No save here: whoever calls `Anotar` saves right after, and the reminders go along.
    Financiamento::AtualizarLembretes(false);
}

/// Makes the change in the save that takes its payment, so that a crash keeps both or neither. Nothing changes when
/// the wallet refuses. Nothing to pay still saves the change.
bool Pagando(int centavos, const std::string& rotulo, const std::function<void()>& mudanca) {
    // The change comes first, because `Anotar` writes the contracts as they stand at that moment.
    const auto anotar = [&] {
        mudanca();
        Anotar();
    };
    if (centavos > 0) return Carteira::Debitar(centavos, rotulo, TipoDeLancamento::Financiamento, anotar);
    // The wallet refuses an amount of zero, so the change is made and saved here instead.
    anotar();
    Settings::save();
    return true;
}

void Mudou() {
    Financiamento::AoMudar.raise();
    PosseDeVeiculos::AvisarMudanca();
}

bool Recusar(std::string& mensagem, std::string motivo) {
    mensagem = std::move(motivo);
    return false;
}

std::string SaldoInsuficiente(int centavos) {
    return "SALDO INSUFICIENTE: FALTAM " + Carteira::Formatar(centavos - Carteira::Centavos());
}

/// Moves the finished contract to the last one, and makes its vehicle the player's by its id, in the same save.
void Encerrar(const std::shared_ptr<Contrato>& contrato) {
    // The caller holds its own pointer, so the contract outlives its removal from the list.
    std::erase(D().Ativos, contrato);
    D().Ultimo = contrato;
    PosseDeVeiculos::AnotarComoDele(contrato->Veiculo);
}

/// After the save that ended it.
void Concluir(const Contrato& contrato) {
    Mudou();
    const Ref<KelsaCelular::Celular> celular = KelsaCelular::Celular::Instancia();
    // The payment is already saved by now; without a phone only the message is dropped.
    if (!celular) return;
    guarded("the bank's notice", [&] {
        celular->Avisar(contrato.Quitado ? fmt::format("Vidiz Uvo: {} quitada. Agora ela é 100% sua!", contrato.Nome)
                                         : fmt::format("Vidiz Uvo: {} paga até a última parcela. Agora ela é 100% sua!",
                                                       contrato.Nome));
    });
}

int ACobrarHoje() {
    const auto contrato = Financiamento::Ativo();
    return contrato ? contrato->ACobrar(contrato->Hoje()) : 0;
}

} // namespace

Static<Event<>> Financiamento::AoMudar;

void Financiamento::Zerar() {
    s_Dados.reset();
    AoMudar.clear();
}

std::shared_ptr<Contrato> Financiamento::Ativo() {
    // New contracts are added at the end, so this is the oldest. Paying, settling and today's
    // notice all act on this one.
    return D().Ativos.empty() ? nullptr : D().Ativos.front();
}

std::shared_ptr<Contrato> Financiamento::Ultimo() {
    return D().Ultimo;
}

std::shared_ptr<Contrato> Financiamento::DoVeiculo(std::string_view id) {
    for (const auto& contrato : D().Ativos)
        if (contrato->Veiculo == id && !contrato->Terminado()) return contrato;
    return nullptr;
}

DateTime Financiamento::Hoje() {
    DateTime hoje = DateTime::today();
    // Besides finding the latest day, this moves the last day seen of each active contract;
    // `NovoDia` counts on that.
    for (const auto& contrato : D().Ativos) hoje = std::max(hoje, contrato->Hoje());
    return hoje;
}

bool Financiamento::Bloqueado(std::string_view id) {
    const auto contrato = DoVeiculo(id);
    return contrato && contrato->Bloqueado(contrato->Hoje());
}

bool Financiamento::TemVaga() {
    return int(D().Ativos.size()) < Regras::MaximoDeContratos;
}

bool Financiamento::TemCobranca() {
    return ACobrarHoje() > 0;
}

std::optional<std::string> Financiamento::AvisoDeHoje() {
    const auto contrato = Ativo();
    return contrato ? contrato->TextoDoDia(contrato->Hoje()) : std::nullopt;
}

TipoDeAula Financiamento::Categoria(const Veiculo* v) {
    return EhCarro(v) ? TipoDeAula::Carro : TipoDeAula::Moto;
}

bool Financiamento::TemCnh(const Veiculo* v) {
    return v && Habilitacao::Tem(Categoria(v));
}

bool Financiamento::TemCnhDeMoto() {
    return Habilitacao::Tem(TipoDeAula::Moto);
}

bool Financiamento::TemCnhDeCarro() {
    return Habilitacao::Tem(TipoDeAula::Carro);
}

std::string Financiamento::CategoriasDaCnh() {
    if (TemCnhDeMoto()) return TemCnhDeCarro() ? "A E B (MOTO E CARRO)" : "A (MOTO)";
    return TemCnhDeCarro() ? "B (CARRO)" : "NENHUMA";
}

std::optional<std::string> Financiamento::PorQueNao(const Veiculo* v) {
    // The order decides which reason the player reads: a vehicle both undiscovered and without the
    // right licence answers "AINDA NÃO DESCOBERTO". The null check has to stay ahead of the lines
    // that read `v`.
    if (!Ligado()) return "EM BREVE";
    if (!v || v->Id.empty()) return "VEÍCULO INVÁLIDO";
    if (KelsaXJ6::RegistroDaXJ6::Eh(v->Id)) return "MOTO ROUBADA: CONQUISTE NA MISSÃO DO VOZOZU ROVO";
    if (v->Preco() < 1 || PosseDeVeiculos::Comprado(v)) return "JÁ É SEU";
    if (Financiado(v->Id)) return "JÁ ESTÁ FINANCIADO";
    if (!PosseDeVeiculos::Desbloqueado(v)) return "AINDA NÃO DESCOBERTO";
    if (!TemVaga()) return "UM FINANCIAMENTO POR VEZ";
    if (!TemCnh(v)) return EhCarro(v) ? "PRECISA DE CNH B" : "PRECISA DE CNH A";
    return std::nullopt;
}

bool Financiamento::Contratar(const Veiculo* v, int parcelas, std::string& mensagem) {
    if (const auto motivo = PorQueNao(v)) return Recusar(mensagem, *motivo);
    // Only the numbers of instalments listed in `Planos` are accepted, whatever the screen sends.
    if (std::ranges::count(Regras::Planos, parcelas) == 0) return Recusar(mensagem, "ESCOLHA AS PARCELAS");
    const SimulacaoDoFinanciamento s = Regras::Simular(v->Preco(), parcelas);
    // Checked ahead of the debit so that the message can say how much is missing; the debit checks
    // the balance again.
    if (!Carteira::Tem(s.Entrada)) return Recusar(mensagem, SaldoInsuficiente(s.Entrada));

    // Built before paying but added to the list only inside the debit, so a refusal leaves no
    // contract behind.
    const Contrato contrato = Contrato::Novo(v->Id, v->Nome, EhCarro(v), s, DateTime::localNow());
    if (!Pagando(s.Entrada, fmt::format("Entrada {} (financiamento)", v->Nome),
                 [&] { D().Ativos.push_back(std::make_shared<Contrato>(contrato)); }))
        return Recusar(mensagem, "SALDO INSUFICIENTE");
    PosseDeVeiculos::Financiou(v);
    Log::info("[Banco] financiou {}: entrada {}, {}x de {}, ultima em {}.", v->Id, Carteira::Formatar(s.Entrada),
              parcelas, Carteira::Formatar(s.Parcela), Regras::Data(contrato.DataDaUltima()));
    Mudou();
    mensagem = v->Nome + " FINANCIADA!";
    return true;
}

bool Financiamento::PagarParcela(std::string& mensagem) {
    const auto contrato = Ativo();
    if (!contrato) return Recusar(mensagem, "NENHUM FINANCIAMENTO");
    // The day is taken once and used for both the charge and the record, so the fine paid and the
    // fine noted agree even if midnight passes in between.
    const DateTime hoje = contrato->Hoje();
    const int numero = contrato->Pagas + 1;
    if (contrato->ACobrar(hoje) < 1)
        return Recusar(mensagem, "TUDO EM DIA: A PRÓXIMA VENCE " + Regras::Data(contrato->DataDaParcela(numero)));
    // Kept for the label and the log: after the payment `MultaDaParcela` would give 0 for this
    // number.
    const int multa = contrato->MultaDaParcela(numero, hoje);
    const int valor = contrato->ValorDaProxima(hoje);
    if (!Carteira::Tem(valor)) return Recusar(mensagem, SaldoInsuficiente(valor));

    const std::string rotulo =
        fmt::format("Parcela {}/{} {}{}", numero, contrato->Parcelas, contrato->Nome, multa > 0 ? " (com multa)" : "");
    const bool pago = Pagando(valor, rotulo, [&] {
        // The payment must be noted before the test below, since it is what can finish the
        // contract.
        contrato->RegistrarParcela(hoje);
        if (contrato->Terminado()) Encerrar(contrato);
    });
    if (!pago) return Recusar(mensagem, "SALDO INSUFICIENTE");
    Log::info("[Banco] pagou a parcela {}/{} de {}: {}{}.", numero, contrato->Parcelas, contrato->Veiculo,
              Carteira::Formatar(valor), multa > 0 ? " (multa " + Carteira::Formatar(multa) + ")" : "");
    // By now `Encerrar` has taken a finished contract out of the active list; the local pointer
    // still reads it.
    if (contrato->Terminado()) {
        mensagem = fmt::format("ÚLTIMA PARCELA PAGA! {} É 100% SUA", contrato->Nome);
        Concluir(*contrato);
        return true;
    }
    // `Pagas` has gone up already, so this counts what is still due: with 3 due before, 2 remain.
    const int faltam = contrato->ACobrar(hoje);
    mensagem = fmt::format("PARCELA {}/{} PAGA", numero, contrato->Parcelas);
    if (faltam >= 1) mensagem += faltam == 1 ? ": AINDA FALTA 1" : fmt::format(": AINDA FALTAM {}", faltam);
    Mudou();
    return true;
}

bool Financiamento::PagarTudo(std::string& mensagem) {
    mensagem = "NADA A PAGAR";
    // The loop below pays one instalment at a time, oldest first, each with its own debit and
    // statement entry. It ends when nothing is due or a payment is refused. With three due and
    // money for two, the result is "2 PARCELAS PAGAS: FALTOU SALDO PARA 1".
    int pagas = 0;
    while (TemCobranca() && PagarParcela(mensagem)) ++pagas;
    // The message then holds the reason of the first refusal, or "NADA A PAGAR" if nothing was
    // due.
    if (pagas == 0) return false;
    // No active contract left means the last instalment was just paid, so the message
    // `PagarParcela` wrote for that is kept.
    if (!Ativo()) return true;

    mensagem = pagas == 1 ? "1 PARCELA PAGA" : fmt::format("{} PARCELAS PAGAS", pagas);
    mensagem += TemCobranca() ? fmt::format(": FALTOU SALDO PARA {}", ACobrarHoje()) : ": TUDO EM DIA";
    return true;
}

bool Financiamento::Quitar(std::string& mensagem) {
    const auto contrato = Ativo();
    if (!contrato) return Recusar(mensagem, "NENHUM FINANCIAMENTO");
    const DateTime hoje = contrato->Hoje();
    // Can be 0: instalments carry interest, so entry and instalments may cover the price before
    // the last one. `Pagando` then saves without a debit.
    const int valor = contrato->ValorParaQuitar(hoje);
    if (!Carteira::Tem(valor)) return Recusar(mensagem, SaldoInsuficiente(valor));

    const bool pago = Pagando(valor, "Quitação " + contrato->Nome, [&] {
        contrato->RegistrarQuitacao(hoje);
        Encerrar(contrato);
    });
    if (!pago) return Recusar(mensagem, "SALDO INSUFICIENTE");
    Log::info("[Banco] quitou {} por {} ({}/{} parcelas pagas).", contrato->Veiculo, Carteira::Formatar(valor),
              contrato->Pagas, contrato->Parcelas);
    mensagem = contrato->Nome + " QUITADA! AGORA É 100% SUA";
    Concluir(*contrato);
    return true;
}

void Financiamento::NovoDia() {
    if (!Ativo()) return;
    // Called before `Anotar` because it moves each contract's last day seen, which is what gets
    // saved here.
    const DateTime hoje = Hoje();
    Anotar();
    Settings::save();
    Log::info("[Banco] dia {}: {}", Regras::Data(hoje), AvisoDeHoje().value_or("nada vencendo"));
    Mudou();
}

void Financiamento::AtualizarLembretes(bool salvar) {
    std::string linhas;
    for (const auto& contrato : D().Ativos) {
        for (const AvisoAgendado& aviso : contrato->Lembretes(DateTime::localNow(), k_DiasDeLembrete)) {
            // Line break and bar separate the entries and their parts, so both are replaced in the
            // text: "a|b" becomes "a/b". This comes after the translation, which could bring in
            // either of them.
            const std::string texto = text::replace(KelsaIdioma::Idioma::T(aviso.Texto), "\n", " ");
            linhas += fmt::format("{}|{}\n", aviso.Quando.toUtc().ticks(), text::replace(texto, "|", "/"));
        }
    }
    // Nothing changed, so nothing is written and no save is spent.
    if (linhas == Settings::getString(ChaveDosLembretes)) return;
    Settings::setString(ChaveDosLembretes, linhas);
    if (salvar) Settings::save();
}

} // namespace KelsaEconomia
