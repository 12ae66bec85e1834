/*
 * Keeps the latest money movements in a list, newest first, and stores the whole list as one JSON
 * text in the settings. The list is loaded on first use; each new entry goes to the front, the
 * oldest beyond the capacity are dropped, and the text is written again. `Registrar` leaves the
 * disk save to its caller, while `Limpar` saves by itself.
 */
#include "game/economy/Extrato.h"

#include "engine/core/DateTime.h"
#include "engine/core/Json.h"
#include "engine/platform/Settings.h"

namespace KelsaEconomia {

namespace {

constexpr std::string_view k_Chave = "KelsaEconomia.extrato";
constexpr int k_Versao = 1;

struct ExtratoSalvo {
    int Versao = 0;
    std::vector<Lancamento> Itens;

    void fields(JsonFields& field) {
        field("Versao", Versao);
        field("Itens", Itens);
    }
};

Static<std::vector<Lancamento>> s_Itens;
Static<bool> s_Carregado;

int64_t Agora() {
    return DateTime::utcNow().unixSeconds();
}

void LargarOsMaisAntigos() {
    // The newest come first, so cutting the end drops the oldest: a 51st entry pushes out the
    // first one made.
    if (s_Itens.size() > Extrato::Capacidade) s_Itens.resize(Extrato::Capacidade);
}

void Garantir() {
    if (s_Carregado) return;
    // Set before reading, so an unreadable text is tried and logged once, not on every call.
    s_Carregado = true;
    const std::string texto = Settings::getString(k_Chave);
    if (texto.empty()) return;
    Result<ExtratoSalvo> salvo = json::read<ExtratoSalvo>(texto);
    // A text of another version is dropped whole, not converted.
    if (!salvo || salvo->Versao != k_Versao) {
        Log::warning("[Extrato] extrato salvo ilegivel, comecando vazio: {}",
                     salvo ? fmt::format("versao {}", salvo->Versao) : salvo.error());
        return;
    }
    s_Itens = std::move(salvo->Itens);
    LargarOsMaisAntigos();
}

void Salvar(bool gravarNoDisco) {
    Settings::setString(k_Chave, json::write(ExtratoSalvo{k_Versao, s_Itens}));
    if (gravarNoDisco) Settings::save();
}

} // namespace

void Lancamento::fields(JsonFields& field) {
    field("Centavos", Centavos);
    field("Rotulo", Rotulo);
    field("Tipo", Tipo);
    field("Quando", Quando);
}

Static<Event<>> Extrato::AoMudar;

int Extrato::Quantidade() {
    Garantir();
    return int(s_Itens.size());
}

Lancamento Extrato::Ler(int indice) {
    // Going through `Quantidade` also loads the list before it is indexed.
    const int quantidade = Quantidade();
    return indice >= 0 && indice < quantidade ? s_Itens[indice] : Lancamento();
}

std::string Extrato::Quando(const Lancamento& lancamento) {
    const Duration idade = DateTime::fromUnixSeconds(Agora()) - DateTime::fromUnixSeconds(lancamento.Quando);
    // Counts spans of 24 hours, not calendar days: 47 hours ago is "ontem", 48 is "há 2 dias".
    if (idade.daysPart() > 1) return fmt::format("há {} dias", idade.daysPart());
    if (idade.daysPart() == 1) return "ontem";
    if (idade.hoursPart() > 0) return fmt::format("há {} h", idade.hoursPart());
    if (idade.minutesPart() > 0) return fmt::format("há {} min", idade.minutesPart());
    return "agora";
}

void Extrato::Registrar(int centavos, const std::string& rotulo, TipoDeLancamento tipo) {
    Garantir();
    s_Itens.insert(s_Itens.begin(), {centavos, rotulo.empty() ? "Movimentacao" : rotulo, tipo, Agora()});
    LargarOsMaisAntigos();
    // Only puts the text into the settings; the wallet's own save then takes balance and entry
    // together.
    Salvar(false);
    AoMudar.raise();
}

void Extrato::Limpar() {
    // Keeps a later `Garantir` from loading over the emptied list.
    s_Carregado = true;
    s_Itens.clear();
    Salvar(true);
    AoMudar.raise();
}

void Extrato::LimparOuvintes() {
    AoMudar.clear();
}

} // namespace KelsaEconomia
