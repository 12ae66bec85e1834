/*
 * Keeps the player's stolen bikes, theft tools and the bike being stripped in Settings. A bike
 * comes in through Furtar or ComprarXJ6, both ending in Conquistar, and leaves through Perder,
 * called by Apreender and ComecarDesmanche. Stripping runs from ComecarDesmanche through
 * GuardarPecas to Vender, which pays into DinheiroSujo under a receipt numbered by the lot.
 * GravarDesmontando, GravarPecas and Esfriar only write keys, so their callers must see that a
 * Settings::save follows. s_Desmontando and s_Pecas cache two of those keys, with -1 for not read
 * yet.
 */
#include "game/crime/RegistroDaXJ6.h"

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/platform/Settings.h"
#include "game/crime/DinheiroSujo.h"
#include "game/economy/Carteira.h"
#include "game/jobs/services/Avisos.h"
#include "game/police/VeiculosApreendidos.h"
#include "game/police/licence/Prontuario.h"
#include "game/vehicles/CatalogoDeVeiculos.h"
#include "game/vehicles/PosseDeVeiculos.h"

namespace KelsaXJ6 {
namespace {

using KelsaEconomia::Carteira;
using KelsaEconomia::TipoDeLancamento;
using KelsaVeiculos::CatalogoDeVeiculos;
using KelsaVeiculos::PosseDeVeiculos;

constexpr std::string_view k_Furtada = "KelsaXJ6.v1.furtada.";
constexpr std::string_view k_Possui = "KelsaXJ6.v1.possui";
constexpr std::string_view k_PosseDoMercado = "KelsaMercado.posse.";
constexpr std::string_view k_Desmontando = "KelsaXJ6.v1.desmontando";
constexpr std::string_view k_Pecas = "KelsaXJ6.v1.pecas";
constexpr std::string_view k_Modelo = "KelsaXJ6.v1.modelo";
constexpr std::string_view k_Valor = "KelsaXJ6.v1.valor";
constexpr std::string_view k_Lote = "KelsaXJ6.v1.lote";
constexpr std::string_view k_Esfria = "KelsaXJ6.v1.esfria";
constexpr std::string_view k_Michas = "KelsaXJ6.v1.michas";
constexpr std::string_view k_Bombas = "KelsaMercado.bombas";
constexpr int k_TodasAsPecas = 8;

std::string ChaveDoVeiculo(std::string_view marca, std::string_view id) {
    return fmt::format("KelsaVeiculos.{}{}", marca, id);
}

int Contagem(std::string_view chave, int maximo) {
    const int lida = Settings::getInt(chave);
    // The game never stores a count out of range: anything else is damage, counted as none once, as held to the
    // most it would hand him tools he never bought or parts he never cut.
    const int contagem = lida >= 0 && lida <= maximo ? lida : 0;
    if (contagem != lida) {
        Log::warning("[XJ6] {} guardava {}, fora de 0 a {}: fica {}.", chave, lida, maximo, contagem);
        Settings::setInt(chave, contagem);
    }
    return contagem;
}

// A tool bought with clean money: the count is stored first, so that the wallet's save takes it with the payment.
bool Comprar(std::string_view chave, int maximo, int preco, std::string_view rotulo) {
    const int antes = Contagem(chave, maximo);
    if (preco <= 0 || antes >= maximo) return false;
    Settings::setInt(chave, antes + 1);
    if (!Carteira::Debitar(preco, std::string(rotulo), TipoDeLancamento::Compra)) {
        Settings::setInt(chave, antes);
        return false;
    }
    RegistroDaXJ6::Mudou.raise();
    return true;
}

// Changes a count only if the result stays between 0 and maximo. Using a tool with 0 left would
// give -1, so it returns false and writes nothing; that is how the Consumir methods report an
// empty stock and the Ganhar methods a full one.
bool Mudar(std::string_view chave, int maximo, int passo) {
    const int antes = Contagem(chave, maximo);
    const int depois = antes + passo;
    if (depois < 0 || depois > maximo) return false;
    Settings::setInt(chave, depois);
    Settings::save();
    RegistroDaXJ6::Mudou.raise();
    return true;
}

Duration Esfriamento() {
    return Duration::fromMinutes(EconomiaDoCrime::MinutosParaEsfriar);
}

} // namespace

// Id has an ownership key of its own while other ids share the market's prefix, so ownership has
// to be read and written through here.
std::string RegistroDaXJ6::Posse(std::string_view id) {
    return id == Id ? std::string(k_Possui) : fmt::format("{}{}", k_PosseDoMercado, id);
}

bool RegistroDaXJ6::Tem(std::string_view id) {
    return Eh(id) && Settings::getInt(Posse(id)) == 1;
}

// Any other bike that Eh accepts counts as stolen. Id needs the mark because it can also be
// bought, and ComprarXJ6 removes the mark.
bool RegistroDaXJ6::Furtada(std::string_view id) {
    if (!Eh(id)) return false;
    if (id != Id) return true;
    return Settings::getInt(fmt::format("{}{}", k_Furtada, id)) == 1;
}

void RegistroDaXJ6::Furtar(std::string_view id) {
    if (!Eh(id)) return;
    Settings::setInt(fmt::format("{}{}", k_Furtada, id), 1);
    // Written without a save of its own: the save in Conquistar stores the mark, the cooldown and
    // the ownership together.
    Esfriar();
    Conquistar(id);
}

void RegistroDaXJ6::Conquistar(std::string_view id) {
    if (!Eh(id)) return;
    Settings::setInt(Posse(id), 1);
    Settings::setInt(ChaveDoVeiculo("comprado.", id), 1);
    Settings::setInt(ChaveDoVeiculo("desbloqueado.", id), 1);
    KelsaCnh::VeiculosApreendidos::Soltar(id);
    Settings::save();
    PosseDeVeiculos::AvisarMudanca();
}

// Checks neither the id nor the ownership; Apreender and ComecarDesmanche test Tem first.
// Listeners are told last, when the keys already show the bike gone.
void RegistroDaXJ6::Perder(std::string_view id) {
    Settings::setInt(Posse(id), 0);
    Settings::remove(fmt::format("{}{}", k_Furtada, id));
    Settings::remove(ChaveDoVeiculo("comprado.", id));
    Settings::remove(ChaveDoVeiculo("alugado.", id));
    Settings::remove(ChaveDoVeiculo("desbloqueado.", id));
    Settings::save();
    PosseDeVeiculos::AvisarMudanca();
}

void RegistroDaXJ6::Apreender(std::string_view id) {
    if (!Eh(id) || !Tem(id)) return;
    // Joins the saves made below, so the lost bike and its fine are stored together.
    const Settings::OneSave junto;
    Perder(id);
    const int multa = EconomiaDoCrime::MultaDaMotoRoubada;
    // The bike is gone even when the fine cannot be paid; paga then only changes the record and
    // the notice.
    const bool paga = Carteira::Debitar(multa, "Multa - moto roubada", TipoDeLancamento::Multa);
    // The id stands in for the name when the catalogue does not load or does not list the bike.
    std::string nome(id);
    if (const Asset<CatalogoDeVeiculos> catalogo = CatalogoDeVeiculos::Carregar())
        if (const CatalogoDeVeiculos::Veiculo* v = catalogo->Achar(id)) nome = v->Nome;
    KelsaCnh::Prontuario::Registrar("Moto roubada sem documento", "Apreensão policial", nome, multa, 20, paga, true,
                                    "Gravissima");
    const std::string valor = Carteira::Formatar(multa);
    KelsaTrabalhos::Avisos::Publicar(
        paga ? fmt::format("MOTO ROUBADA APREENDIDA. CNH SUSPENSA. MULTA: {}", valor)
             : fmt::format("MOTO ROUBADA APREENDIDA. CNH SUSPENSA. MULTA: {} (SALDO INSUFICIENTE).", valor));
}

// Stores the end as an absolute UTC time, so the cooldown also runs while the game is closed. The
// ticks are 64 bits wide, hence text rather than setInt. The caller saves.
void RegistroDaXJ6::Esfriar() {
    const int64_t fim = DateTime::utcNow().ticks() + Esfriamento().ticks();
    Settings::setString(k_Esfria, fmt::format("{}", fim));
}

Duration RegistroDaXJ6::FaltaParaEsfriar() {
    const std::optional<int64_t> fim = text::parseInt64(Settings::getString(k_Esfria));
    if (!fim) return {};
    const int64_t agora = DateTime::utcNow().ticks();
    // A stored end far in the past or future must not overflow the difference.
    if (*fim <= agora) return {};
    const int64_t falta = *fim - agora;
    // If the clock was set back, the stored end may lie days ahead; the cap keeps the wait to one
    // full cooldown at most.
    return Duration::fromTicks(std::min(falta, Esfriamento().ticks()));
}

int RegistroDaXJ6::Michas() {
    return Contagem(k_Michas, MaximoDeMichas);
}

int RegistroDaXJ6::Bombas() {
    return Contagem(k_Bombas, MaximoDeBombas);
}

bool RegistroDaXJ6::ComprarMicha(int preco) {
    return Comprar(k_Michas, MaximoDeMichas, preco, "Micha - VozozuRovo");
}

bool RegistroDaXJ6::ComprarBomba(int preco) {
    return Comprar(k_Bombas, MaximoDeBombas, preco, "Bomba - VozozuRovo");
}

bool RegistroDaXJ6::GanharMicha() {
    return Mudar(k_Michas, MaximoDeMichas, 1);
}

bool RegistroDaXJ6::GanharBomba() {
    return Mudar(k_Bombas, MaximoDeBombas, 1);
}

bool RegistroDaXJ6::ConsumirMicha() {
    return Mudar(k_Michas, MaximoDeMichas, -1);
}

bool RegistroDaXJ6::ConsumirBomba() {
    return Mudar(k_Bombas, MaximoDeBombas, -1);
}

// At least 1, because ComprarXJ6 refuses anything lower; that minimum applies when neither the
// configuration nor the catalogue gives a price.
int RegistroDaXJ6::PrecoDaXJ6(int precoConfigurado) {
    if (precoConfigurado > 0) return precoConfigurado;
    return std::max(1, ValorDaMoto(Id));
}

bool RegistroDaXJ6::ComprarXJ6(int preco) {
    if (preco < 1 || Tem(Id)) return false;
    // Debited without saving, so that the save in Conquistar stores the payment and the bike
    // together.
    if (!DinheiroSujo::Debitar(preco, false)) return false;
    // Removes the mark of an earlier theft, so that Furtada answers false for the bought bike.
    Settings::remove(fmt::format("{}{}", k_Furtada, Id));
    Conquistar(Id);
    Mudou.raise();
    return true;
}

// Reads the key once and then answers from s_Desmontando. A change has to go through
// GravarDesmontando, which updates both, or the cached answer goes stale.
bool RegistroDaXJ6::Desmontando() {
    if (*s_Desmontando < 0) s_Desmontando = Settings::getInt(k_Desmontando) != 0 ? 1 : 0;
    return *s_Desmontando == 1;
}

int RegistroDaXJ6::Pecas() {
    if (*s_Pecas < 0) s_Pecas = Contagem(k_Pecas, k_TodasAsPecas);
    return *s_Pecas;
}

std::string RegistroDaXJ6::Desmanchada() {
    return Settings::getString(k_Modelo, Id);
}

int RegistroDaXJ6::Lote() {
    return Settings::getInt(k_Lote);
}

int RegistroDaXJ6::ValorDaMoto(std::string_view id) {
    const Asset<CatalogoDeVeiculos> catalogo = CatalogoDeVeiculos::Carregar();
    if (!catalogo) return 0;
    const CatalogoDeVeiculos::Veiculo* v = catalogo->Achar(Base(id));
    return v ? std::max(0, v->Preco()) : 0;
}

// The value is fixed when stripping starts, so a later change in catalogue prices does not touch
// it; it is worked out anew only when the key is absent. Outside stripping it is 0.
int RegistroDaXJ6::ValorDoLote() {
    if (!Desmontando()) return 0;
    if (Settings::has(k_Valor)) {
        const int lido = Settings::getInt(k_Valor);
        if (lido >= 0) return lido;
        // The game never stores a value below zero: anything else is damage, held to zero once.
        Log::warning("[XJ6] {} guardava {}, um valor abaixo de zero: fica 0.", k_Valor, lido);
        Settings::setInt(k_Valor, 0);
        return 0;
    }
    const std::string modelo = Desmanchada();
    return std::max(0, EconomiaDoCrime::ValorDoDesmanche(Base(modelo), ValorDaMoto(modelo)));
}

// Doubled in 64 bits and then capped: 1500000000 gives 2147483647 where an int product would
// overflow.
int RegistroDaXJ6::ValorEmDobro() {
    return int(std::min<int64_t>(int64_t(ValorDoLote()) * 2, std::numeric_limits<int>::max()));
}

// The lot's value as a rounded share of the shop price: 750000 for a bike of 3000000 gives 25.
// Without a known price there is nothing to divide by, so the configured percentage is returned.
int RegistroDaXJ6::PorcentagemDoLote() {
    const int preco = ValorDaMoto(Desmanchada());
    if (preco < 1) return EconomiaDoCrime::PorcentagemDoDesmanche;
    return math::roundToInt(float(ValorDoLote()) * 100.0f / float(preco));
}

void RegistroDaXJ6::ComecarDesmanche(std::string_view id) {
    if (!Tem(id) || Desmontando()) return;
    Settings::setString(k_Modelo, id);
    Settings::setInt(k_Valor, EconomiaDoCrime::ValorDoDesmanche(Base(id), ValorDaMoto(id)));
    GravarDesmontando(1);
    // A new number gives this sale a receipt of its own; under the old one CreditarUmaVez would
    // take it as already paid.
    Settings::setInt(k_Lote, Lote() + 1);
    GravarPecas(0);
    // Comes last because its save also stores the keys written above, so the bike does not leave
    // the disk before the bench that replaces it is there.
    Perder(id);
}

void RegistroDaXJ6::GravarDesmontando(int valor) {
    s_Desmontando = valor != 0 ? 1 : 0;
    Settings::setInt(k_Desmontando, *s_Desmontando);
}

void RegistroDaXJ6::GravarPecas(int pecas) {
    s_Pecas = std::clamp(pecas, 0, k_TodasAsPecas);
    Settings::setInt(k_Pecas, *s_Pecas);
}

void RegistroDaXJ6::GuardarPecas(int pecas) {
    GravarPecas(pecas);
    Settings::save();
}

// The bike does not come back: ComecarDesmanche has already given it up through Perder.
void RegistroDaXJ6::CancelarDesmanche() {
    GravarDesmontando(0);
    GravarPecas(0);
    Settings::save();
    Mudou.raise();
}

bool RegistroDaXJ6::Vender(bool dobro) {
    if (!Desmontando() || Pecas() != k_TodasAsPecas || ValorDoLote() < 1) return false;
    const std::string recibo = fmt::format("desmanche.{}", Lote());
    const int valor = dobro ? ValorEmDobro() : ValorDoLote();
    // The payment and the cleared bench reach the disk together: a kill between them would bring back the parts,
    // already paid for, to sell again.
    const Settings::OneSave junto;
    // A refused credit goes two ways. If the receipt is already marked as paid, the bench is
    // cleared without a second payment; if the money did not fit, the parts stay for a later sale.
    if (!DinheiroSujo::CreditarUmaVez(recibo, valor) &&
        Settings::getInt(fmt::format("{}{}", DinheiroSujo::ChaveDoRecibo, recibo)) != 1)
        return false;
    GravarDesmontando(0);
    GravarPecas(0);
    Settings::save();
    return true;
}

// Puts both caches back to not read, so the next Desmontando and Pecas go to Settings again;
// nothing stored changes.
void RegistroDaXJ6::EsquecerOGuardado() {
    s_Desmontando = -1;
    s_Pecas = -1;
}

} // namespace KelsaXJ6
