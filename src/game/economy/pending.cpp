/*
 * Answers questions about houses, the bank and financing for a player who owns only Casa::Padrao
 * and has no financing: no contract is active, nothing is owed and payments are refused. The
 * answers agree with one another, so Ativo, TemCobranca and PagarParcela describe the same state.
 */
#include "game/economy/CasasDoJogador.h"
#include "game/economy/Financiamento.h"
#include "game/economy/GerenteDoBanco.h"

namespace KelsaEconomia {

bool Financiamento::Bloqueado(std::string_view id) {
    return false;
}

bool Financiamento::Financiado(std::string_view id) {
    return false;
}

bool CasasDoJogador::Tem(Casa casa) {
    return casa == Casa::Padrao;
}

CasasDoJogador::Casa CasasDoJogador::Principal() {
    return Casa::Padrao;
}

// Any house other than Padrao gets the second point, including one the player does not own.
Vec3 CasasDoJogador::PontoNoMapa(Casa casa) {
    return casa == Casa::Padrao ? Vec3(356.6f, 3.21f, 484.9f) : Vec3(620.9f, 34.8f, 650.3f);
}

int CasasDoJogador::Versao() {
    return 0;
}

Pose CasasDoJogador::Nascer(Casa casa) {
    return {PontoNoMapa(casa), Quat::identity()};
}

// Leaves ponto untouched, so the caller must read it only after a true result.
bool GerenteDoBanco::PontoNoMapa(Vec3& ponto) {
    return false;
}

bool ContratoDeFinanciamento::Terminado() const {
    return true;
}

DateTime ContratoDeFinanciamento::Hoje(DateTime agora) {
    return agora.date();
}

DateTime ContratoDeFinanciamento::DataDaParcela(int numero) const {
    return {};
}

int ContratoDeFinanciamento::ACobrar(DateTime hoje) const {
    return 0;
}

int ContratoDeFinanciamento::Atrasadas(DateTime hoje) const {
    return 0;
}

bool ContratoDeFinanciamento::Bloqueado(DateTime hoje) const {
    return false;
}

int ContratoDeFinanciamento::MultasEmAberto(DateTime hoje) const {
    return 0;
}

int ContratoDeFinanciamento::ValorDaProxima(DateTime hoje) const {
    return 0;
}

int ContratoDeFinanciamento::ValorDoQueVenceu(DateTime hoje) const {
    return 0;
}

int ContratoDeFinanciamento::ValorParaQuitar(DateTime hoje) const {
    return 0;
}

// The result is null, so a caller must test it before reading the contract.
std::shared_ptr<ContratoDeFinanciamento> Financiamento::Ativo() {
    return nullptr;
}

bool Financiamento::TemCobranca() {
    return false;
}

// Nothing is charged: false comes with a message for the caller, as in Quitar.
bool Financiamento::PagarParcela(std::string& mensagem) {
    mensagem = "NENHUM FINANCIAMENTO";
    return false;
}

bool Financiamento::Quitar(std::string& mensagem) {
    mensagem = "NENHUM FINANCIAMENTO";
    return false;
}

bool GerenteDoBanco::RotaAteOBanco() {
    return false;
}

} // namespace KelsaEconomia
