/*
 * Tracks whether the player owns the mansion and which house is his main one, and gives the places
 * where he starts, enters and appears on the map. Ownership and main house are read from the
 * settings once, by `Ler`, which the queries call first. A purchase or a move writes to the
 * settings, updates the copy in memory and then calls `Avisar`.
 */
#include "game/economy/CasasDoJogador.h"

#include "engine/platform/Settings.h"
#include "game/economy/Carteira.h"

namespace KelsaEconomia {
namespace {

using Casa = CasasDoJogador::Casa;

constexpr std::string_view k_Mansao = "KelsaCasas.mansao";
constexpr std::string_view k_Principal = "KelsaCasas.principal";
constexpr Vec3 k_NascerNaCasaPadraoDeFabrica{354.9f, 3.37f, 482.64f};
constexpr Vec3 k_CasaPadraoNoMapa{356.6f, 3.21f, 496.0f};

Static<bool> s_Lido;
Static<bool> s_TemMansao;
Static<Casa> s_Principal;
Static<int> s_Versao;
Static<std::optional<Pose>> s_NascerNaCasaPadrao;

void Ler() {
    // Sets the flag and tests its old value in one step, so only the first call after a start or
    // `Zerar` reads the settings.
    if (std::exchange(*s_Lido, true)) return;
    s_TemMansao = Settings::getInt(k_Mansao) == 1;
    // A stored choice of the mansion counts only when the mansion is owned; otherwise the standard
    // house is used.
    s_Principal = s_TemMansao && Settings::getInt(k_Principal) == int(Casa::Mansao) ? Casa::Mansao : Casa::Padrao;
}

void Avisar() {
    // Raised before the event, so a listener that asks for `Versao` gets the new number.
    s_Versao += 1;
    CasasDoJogador::Mudou.raise();
}

Pose DePe(Vec3 posicao, float rumo) {
    return {posicao, Quat::euler(0, rumo, 0)};
}

} // namespace

Static<Event<>> CasasDoJogador::Mudou;

void CasasDoJogador::Zerar() {
    Mudou.clear();
    s_Lido = false;
    // Forgets the noted start point, so `Nascer` falls back to the built-in one. `s_Versao` is
    // kept and goes on counting.
    s_NascerNaCasaPadrao.reset();
}

bool CasasDoJogador::Tem(Casa casa) {
    Ler();
    return casa == Casa::Padrao || s_TemMansao;
}

Casa CasasDoJogador::Principal() {
    Ler();
    return s_Principal;
}

std::string CasasDoJogador::Nome(Casa casa) {
    return casa == Casa::Mansao ? "MANSÃO" : "CASA PADRÃO";
}

int CasasDoJogador::Versao() {
    return s_Versao;
}

std::optional<std::string> CasasDoJogador::ComprarMansao() {
    if (Tem(Casa::Mansao)) return "A MANSÃO JÁ É SUA.";
    if (!Carteira::Tem(PrecoDaMansao))
        return fmt::format("SALDO INSUFICIENTE: FALTAM {}.", Carteira::Formatar(PrecoDaMansao - Carteira::Centavos()));

    // Marked in the save that takes the money, so a crash cannot take just the money.
    if (!Carteira::Debitar(PrecoDaMansao, "Mansão", TipoDeLancamento::Compra, [] { Settings::setInt(k_Mansao, 1); }))
        return "NÃO DEU PARA PAGAR AGORA.";
    // `Carteira::AoMudar` was raised inside the debit, when `Tem` still answered false for the
    // mansion; listeners that care about the house need `Mudou`.
    s_TemMansao = true;
    Log::info("[Casas] mansao comprada por {} (saldo agora {}).", Carteira::Formatar(PrecoDaMansao), Carteira::Texto());
    Avisar();
    return std::nullopt;
}

bool CasasDoJogador::TornarPrincipal(Casa casa) {
    if (!Tem(casa) || Principal() == casa) return false;
    s_Principal = casa;
    // Stored as the number of the enumerator, so the values in `Casa` must not change.
    Settings::setInt(k_Principal, int(casa));
    Settings::save();
    Log::info("[Casas] casa principal agora: {}.", Nome(casa));
    Avisar();
    return true;
}

void CasasDoJogador::AnotarCasaPadrao(Vec3 posicao, float rumo) {
    s_NascerNaCasaPadrao.emplace(DePe(posicao, rumo));
}

Pose CasasDoJogador::Nascer(Casa casa) {
    if (casa == Casa::Padrao) return s_NascerNaCasaPadrao.value_or(DePe(k_NascerNaCasaPadraoDeFabrica, 0));
    const Ref<SceneObject> marca = Find::byName(NomeDoNascerNaCena);
    if (!marca) return DePe(NascerNaMansao, RumoNaMansao);
    // Only the marker's heading is used; `DePe` drops any tilt so that he stands upright.
    return DePe(marca->transform()->position(), marca->transform()->eulerAngles().y);
}

Vec3 CasasDoJogador::Porta(Casa casa) {
    if (casa == Casa::Padrao) return PortaDaCasaPadrao;
    const Ref<SceneObject> marca = Find::byName(NomeDaPortaNaCena);
    return marca ? marca->transform()->position() : PortaDaMansao;
}

Vec3 CasasDoJogador::PontoNoMapa(Casa casa) {
    // Takes x and z from the centre and the height from the garage: 613, 34.86, 661.
    return casa == Casa::Mansao ? CentroDaMansao.withY(GaragemDaMansao.y) : k_CasaPadraoNoMapa;
}

} // namespace KelsaEconomia
