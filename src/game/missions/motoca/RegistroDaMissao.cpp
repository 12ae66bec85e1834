/*
 * Keeps the mission's progress in one record, held in memory and copied to the settings as JSON.
 * E() loads it on first use through Ler, which parses the text, tames bad values and, when
 * something was damaged, sets the raw text aside and has the mended record written back at once.
 * Getters read that record; setters change it and write it with Gravar, apart from the car and
 * trailer poses, and the bike's on request, which wait in memory for the next write. The
 * completion count has its own key and so outlives a reset.
 */
#include "game/missions/motoca/RegistroDaMissao.h"

#include "engine/core/Json.h"
#include "engine/core/Text.h"
#include "engine/platform/Settings.h"
#include "game/boot/ProximaAtualizacao.h"
#include "game/boot/ui/AvisoDeGravacao.h"

#include <cmath>
#include <limits>

namespace KelsaMissaoMotoca {
namespace {

using Registro = RegistroDaMissao;

constexpr std::string_view k_VagaPadrao = "D";

/// Rubbish in a stored number must not reach the placement: a pose that does not read is no pose.
void Sanear(Registro::Pose& pose) {
    // A bad yaw costs only the heading, but one bad coordinate drops the whole pose, so that tem
    // reads false and the position is not taken for a real one.
    if (!std::isfinite(pose.yaw)) pose.yaw = 0;
    if (!std::isfinite(pose.pos.x) || !std::isfinite(pose.pos.y) || !std::isfinite(pose.pos.z)) pose = {};
}

/// A stored number outside what the game ever writes is rubbish: it falls back to the start, never to a later stage
/// (the last one pays the story's reward on entry) or to work done. A place no place answers stands free at its pose,
/// as in the street, which hands him nothing.
void NoIntervalo(int32_t& valor, int32_t menor, int32_t maior, std::string_view nome) {
    // Both ends are allowed. An etapa of 9 is outside 0 to 5 and becomes 0, not 5.
    if (valor >= menor && valor <= maior) return;
    Log::warning("[Missao] registro da missao do Motoca: {} guardava {}, fora de {} a {}: fica {}.", nome, valor, menor,
                 maior, menor);
    valor = menor;
}

void Sanear(Registro::Estado& e) {
    NoIntervalo(e.etapa, int32_t(Registro::Etapa::NaoComecou), int32_t(Registro::Etapa::Concluida), "etapa");
    // Blank ids go first because the next limit counts this list: with three ids left, pecasPostas
    // may be 0 to 5, and a stored 6 becomes 0.
    std::erase_if(e.faltando, [](const std::string& id) { return id.empty(); });
    // Past the bench's parts, the repair would count as done.
    NoIntervalo(e.pecasPostas, 0, int32_t(std::min<size_t>(e.faltando.size() + 2, 1000)), "pecasPostas");
    NoIntervalo(e.consertosAMao, 0, std::numeric_limits<int32_t>::max(), "consertosAMao");
    Sanear(e.moto);
    Sanear(e.carro);
    Sanear(e.reboque);
    if (!std::isfinite(e.sujeira)) e.sujeira = Registro::Estado{}.sujeira;
}

/// Set when the record read was damaged, for it to be written again mended.
Static<bool> s_Separado;

/// A record whose stage did not read is kept as it was, so that it can be mended by hand, and told: the story starts
/// again.
void Separar(const std::string& texto) {
    // The raw text is set aside before E() writes the mended record over it under the same key.
    // Only a flag is raised here, since the record is not in place yet and Gravar would start
    // loading it again.
    KelsaUI::AvisoDeGravacao::GuardarCopia(Registro::k_Chave, texto);
    KelsaUI::AvisoDeGravacao::AvisarDano(KelsaUI::AvisoDeGravacao::k_MissaoDanificada);
    *s_Separado = true;
}

/// A stage that is not the whole number it says (4.5, "4") is rubbish: cut to a whole one it would be a guess, and
/// may be a stage past his own.
bool EtapaInteira(const Json& lido) {
    const Json* etapa = lido.find("etapa");
    // An absent stage is not damage: the record keeps its default, NaoComecou.
    if (!etapa) return true;
    // Going to a whole number and back must give the same value: 4.5 comes back as 4 and fails,
    // while 4 passes.
    if (etapa->isNumber() && double(etapa->asInt64()) == etapa->asDouble()) return true;
    Log::warning("[Missao] registro da missao do Motoca: etapa guardava {}, que nao e uma etapa: fica {}.",
                 etapa->write(), int32_t(Registro::Etapa::NaoComecou));
    return false;
}

std::optional<Registro::Estado> Ler(const std::string& texto) {
    if (texto.empty()) return std::nullopt;
    const Result<Json> lido = Json::parse(texto);
    if (!lido) {
        Log::warning("[Missao] registro da missao do Motoca ilegivel ({}): recomecando.", lido.error());
        Separar(texto);
        return std::nullopt;
    }
    if (lido->isNull()) return std::nullopt; // nothing there, as an empty text
    if (!lido->isObject()) {
        Log::warning("[Missao] registro da missao do Motoca ilegivel (nao e um objeto): recomecando.");
        Separar(texto);
        return std::nullopt;
    }
    Registro::Estado e;
    json::fromValue(*lido, e);
    const bool inteira = EtapaInteira(*lido);
    if (!inteira) e.etapa = int32_t(Registro::Etapa::NaoComecou);
    // Whatever the taming changed was rubbish that cost him something: a stage, the parts fitted, a position.
    const std::string antes = json::write(e);
    Sanear(e);
    // Comparing the written text before and after catches whatever Sanear changed without it
    // having to report each field. What is set aside is the text as read, not the tamed record.
    if (!inteira || json::write(e) != antes) Separar(texto);
    return e;
}

std::string Um(float v) {
    return text::fixed(v, 1);
}

} // namespace

void RegistroDaMissao::Pose::fields(JsonFields& field) {
    field("tem", tem);
    field("pos", pos);
    field("yaw", yaw);
}

void RegistroDaMissao::Estado::fields(JsonFields& field) {
    field("etapa", etapa);
    field("lugar", lugar);
    field("moto", moto);
    field("carretinha", carretinha);
    field("vaga", vaga);
    field("carro", carro);
    field("reboque", reboque);
    field("engatada", engatada);
    field("viuAMoto", viuAMoto);
    field("levantou", levantou);
    field("maquinaLigada", maquinaLigada);
    field("faltando", faltando);
    field("pecasPostas", pecasPostas);
    field("consertosAMao", consertosAMao);
    field("sujeira", sujeira);
    field("pago", pago);
    field("iniciada", iniciada);
    field("avisouNoApp", avisouNoApp);
}

// The reference is writable, but a change made through it reaches the settings only with Gravar.
// It must not be kept across NoBoot or SetCru, which drop the record. The record is filled before
// Gravar is called below, because Gravar calls E() again and would otherwise load the same damaged
// text without end.
RegistroDaMissao::Estado& RegistroDaMissao::E() {
    std::optional<Estado>& e = *s_Estado;
    if (!e) {
        *s_Separado = false;
        e = Ler(Settings::getString(k_Chave));
        if (!e) e.emplace();
        // Written again at once, so that the next start neither reads the damage nor tells it again.
        if (*s_Separado) Gravar();
    }
    return *e;
}

// Going through E() loads the stored record first if none is held, so an early call does not write
// blank defaults over the player's progress.
void RegistroDaMissao::Gravar() {
    Settings::setString(k_Chave, json::write(E()));
    Settings::save();
}

// The next E() reads the settings afresh; a pose still waiting in memory for a write is lost.
void RegistroDaMissao::NoBoot() {
    s_Estado.reset();
}

RegistroDaMissao::Etapa RegistroDaMissao::EtapaAtual() {
    // E() hands out a writable record, so the range is enforced again here and the cast yields one
    // of the named stages.
    return Etapa(std::clamp(E().etapa, int32_t(Etapa::NaoComecou), int32_t(Etapa::Concluida)));
}

void RegistroDaMissao::SetEtapaAtual(Etapa etapa) {
    // Setting the stage he is already in costs no write, so this may be called repeatedly.
    if (E().etapa == int32_t(etapa)) return;
    E().etapa = int32_t(etapa);
    Gravar();
}

RegistroDaMissao::Lugar RegistroDaMissao::LugarDaMoto() {
    return Lugar(E().lugar);
}

void RegistroDaMissao::SetLugarDaMoto(Lugar lugar) {
    if (E().lugar == int32_t(lugar)) return;
    E().lugar = int32_t(lugar);
    Gravar();
}

bool RegistroDaMissao::Concluida() {
    return EtapaAtual() == Etapa::Concluida;
}

bool RegistroDaMissao::EmAndamento() {
    if (!*KelsaBoot::ProximaAtualizacao::MissaoMotoca) return false;
    const Etapa etapa = EtapaAtual();
    // Relies on the numeric order of the stages: 1 to 4 count as under way, 0 and 5 do not.
    return etapa >= Etapa::Buscar && etapa <= Etapa::Entregar;
}

const RegistroDaMissao::Pose& RegistroDaMissao::Moto() {
    return E().moto;
}

const RegistroDaMissao::Pose& RegistroDaMissao::Carro() {
    return E().carro;
}

const RegistroDaMissao::Pose& RegistroDaMissao::Reboque() {
    return E().reboque;
}

// With gravar false the pose stays in memory and goes out with whichever setter writes next, which
// spares the settings when the position is stored often.
void RegistroDaMissao::GuardarMoto(Vec3 pos, float yaw, bool gravar) {
    E().moto = {true, pos, yaw};
    if (gravar) Gravar();
}

// Memory only: the caller has to see that a Gravar follows, or the pose is gone at the next load.
// GuardarReboque works the same way.
void RegistroDaMissao::GuardarCarro(Vec3 pos, float yaw) {
    E().carro = {true, pos, yaw};
}

void RegistroDaMissao::GuardarReboque(Vec3 pos, float yaw, bool engatada) {
    E().reboque = {true, pos, yaw};
    E().engatada = engatada;
}

bool RegistroDaMissao::Engatada() {
    return E().engatada;
}

int32_t RegistroDaMissao::Carretinha() {
    return E().carretinha;
}

void RegistroDaMissao::SetCarretinha(int32_t carretinha) {
    E().carretinha = carretinha;
    Gravar();
}

std::string RegistroDaMissao::Vaga() {
    // A stored empty name counts as no choice and reads as the default bay.
    return E().vaga.empty() ? std::string(k_VagaPadrao) : E().vaga;
}

void RegistroDaMissao::SetVaga(std::string_view vaga) {
    E().vaga = vaga;
    Gravar();
}

bool RegistroDaMissao::ViuAMoto() {
    return E().viuAMoto;
}

void RegistroDaMissao::SetViuAMoto(bool sim) {
    // exchange stores the new value and returns the old one, so the record is written only when
    // the flag really flips.
    if (std::exchange(E().viuAMoto, sim) != sim) Gravar();
}

bool RegistroDaMissao::Levantou() {
    return E().levantou;
}

void RegistroDaMissao::SetLevantou(bool sim) {
    if (std::exchange(E().levantou, sim) != sim) Gravar();
}

bool RegistroDaMissao::MaquinaLigada() {
    return E().maquinaLigada;
}

void RegistroDaMissao::SetMaquinaLigada(bool sim) {
    if (std::exchange(E().maquinaLigada, sim) != sim) Gravar();
}

const std::vector<std::string>& RegistroDaMissao::Faltando() {
    return E().faltando;
}

void RegistroDaMissao::DefinirFaltando(const std::vector<std::string>& ids) {
    E().faltando = ids;
    Gravar();
}

int32_t RegistroDaMissao::PecasPostas() {
    return E().pecasPostas;
}

void RegistroDaMissao::SetPecasPostas(int32_t n) {
    // Only the lower end is held here. The count must stay within faltando.size() + 2, since a
    // larger one falls to 0 at the next load.
    E().pecasPostas = std::max(n, 0);
    Gravar();
}

int32_t RegistroDaMissao::ConsertosAMao() {
    return E().consertosAMao;
}

void RegistroDaMissao::SetConsertosAMao(int32_t n) {
    E().consertosAMao = std::max(n, 0);
    Gravar();
}

float RegistroDaMissao::Sujeira() {
    // Loading mends only values that are not finite, so a stored 3.0 survives in the record and is
    // cut to 1 here.
    return std::clamp(E().sujeira, 0.f, 1.f);
}

void RegistroDaMissao::SetSujeira(float nivel) {
    // The finite test has to come first, because clamp lets NaN through. So 1.7 becomes 1, and NaN
    // becomes the record's starting level, 0.82.
    E().sujeira = std::isfinite(nivel) ? std::clamp(nivel, 0.f, 1.f) : Estado{}.sujeira;
    Gravar();
}

bool RegistroDaMissao::Pago() {
    return E().pago;
}

void RegistroDaMissao::SetPago(bool sim) {
    E().pago = sim;
    Gravar();
}

bool RegistroDaMissao::Iniciada() {
    // A stage past the start proves that the mission began, even in a record whose flag was never
    // set.
    return E().iniciada || EtapaAtual() > Etapa::NaoComecou;
}

void RegistroDaMissao::SetIniciada(bool sim) {
    if (std::exchange(E().iniciada, sim) != sim) Gravar();
}

bool RegistroDaMissao::AvisouNoApp() {
    return E().avisouNoApp;
}

void RegistroDaMissao::SetAvisouNoApp(bool sim) {
    if (std::exchange(E().avisouNoApp, sim) != sim) Gravar();
}

int32_t RegistroDaMissao::VezesConcluida() {
    const int32_t vezes = std::max(Settings::getInt(k_ChaveDasVezes, 0), 0);
    // A finished record counts as at least one completion: with no count stored and the stage at
    // Concluida, this gives 1.
    return Concluida() ? std::max(vezes, 1) : vezes;
}

void RegistroDaMissao::SetVezesConcluida(int32_t vezes) {
    Settings::setInt(k_ChaveDasVezes, std::max(vezes, 0));
    Settings::save();
}

// Reads the settings and not the record in memory, so poses that await a write do not show here.
std::string RegistroDaMissao::Cru() {
    return Settings::getString(k_Chave);
}

void RegistroDaMissao::SetCru(std::string_view texto) {
    // Dropped so that the next E() parses the new text, with the same taming and damage handling
    // as at start-up.
    s_Estado.reset();
    if (texto.empty())
        Settings::remove(k_Chave);
    else
        Settings::setString(k_Chave, texto);
    Settings::save();
}

std::string_view RegistroDaMissao::NomeDaEtapa(Etapa etapa) {
    switch (etapa) {
    case Etapa::NaoComecou: return "NaoComecou";
    case Etapa::Buscar: return "Buscar";
    case Etapa::Consertar: return "Consertar";
    case Etapa::Lavar: return "Lavar";
    case Etapa::Entregar: return "Entregar";
    case Etapa::Concluida: return "Concluida";
    }
    // Reached only by a number cast to Etapa that matches none of the stages.
    return "NaoComecou";
}

std::string RegistroDaMissao::NomeDoLugar(int32_t lugar) {
    static constexpr std::array<std::string_view, 5> k_Lugares{"Abandonada", "Chao", "Carretinha", "Bancada", "Rua"};
    return lugar >= 0 && lugar < int32_t(k_Lugares.size()) ? std::string(k_Lugares[size_t(lugar)])
                                                           : std::to_string(lugar);
}

std::string RegistroDaMissao::Resumo() {
    const Estado& e = E();
    // The total adds 2 to the missing parts, the same limit that loading enforces: one part fitted
    // out of three missing reads 1/5.
    std::string resumo = text::format("etapa {0}, lugar {1}, pecas {2}/{3} (a mao {4}), sujeira {5}",
                                      NomeDaEtapa(EtapaAtual()), NomeDoLugar(e.lugar), e.pecasPostas,
                                      e.faltando.size() + 2, e.consertosAMao, text::fixed(Sujeira(), 2));
    if (e.moto.tem)
        resumo += text::format(", moto em ({0}, {1}, {2})", Um(e.moto.pos.x), Um(e.moto.pos.y), Um(e.moto.pos.z));
    return resumo;
}

void RegistroDaMissao::Esquecer() {
    s_Estado.emplace();
    // Both copies have to go: a record still held would be written back by the next Gravar, and a
    // stored one would be read back at the next load.
    Settings::remove(k_Chave);
    Settings::save();
}

void RegistroDaMissao::Recomecar() {
    // Read before forgetting, while the stage may still be Concluida. If no count was stored, it
    // is 1 now but would be 0 once the record is blank.
    const int32_t vezes = VezesConcluida();
    Esquecer();
    SetVezesConcluida(vezes);
    SetIniciada(true);
    SetAvisouNoApp(true);
}

} // namespace KelsaMissaoMotoca
