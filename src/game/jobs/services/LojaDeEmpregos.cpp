/*
 * Holds the fixed catalogue of job apps and stores one installed flag for each in the settings.
 * Queries look the id up in the catalogue before trusting a flag, and changes write flags first,
 * then save and raise the event once.
 */
#include "game/jobs/services/LojaDeEmpregos.h"

#include "engine/platform/Settings.h"

namespace KelsaTrabalhos {
namespace {

constexpr const char* k_Chave = "KelsaTrabalhos.app.";

std::string ChaveDe(std::string_view id) {
    return k_Chave + std::string(id);
}

const Emprego* Achar(std::string_view id) {
    for (const Emprego& emprego : LojaDeEmpregos::Empregos())
        if (emprego.Id == id) return &emprego;
    return nullptr;
}

void Salvar() {
    Settings::save();
    LojaDeEmpregos::AoMudar.raise();
}

} // namespace

Static<Event<>> LojaDeEmpregos::AoMudar;

std::span<const Emprego> LojaDeEmpregos::Empregos() {
    // Static storage keeps the returned span, and the pointers that the lookup takes from it,
    // valid after the call.
    static const Emprego s_Empregos[] = {
        {"entregaja", "EntregaJá", "Entregador de delivery", "Leve comida de moto. Corridas curtas, pagamento rápido.",
         "entrega", "E63028", true, 42},
        {"carreto", "Carreto", "Carreteiro de mudança", "Fretes de mudança com o caminhão da transportadora.",
         "caminhao", "2E6BE0", true, 68},
        {"encomendas", "Encomendas", "Rotas de encomendas", "Rotas de pacotes com a van, saindo do galpão.", "caixa",
         "7B4BD6", true, 54}};
    return s_Empregos;
}

Emprego LojaDeEmpregos::Ler(int indice) {
    return indice >= 0 && indice < Quantos() ? Empregos()[indice] : Emprego();
}

bool LojaDeEmpregos::NoCatalogo(std::string_view id) {
    return Achar(id) != nullptr;
}

bool LojaDeEmpregos::Pronto(std::string_view id) {
    const Emprego* emprego = Achar(id);
    return emprego && emprego->Pronto;
}

bool LojaDeEmpregos::Instalado(std::string_view id) {
    // A stored flag counts only while the app is in the catalogue and ready, so a leftover flag
    // for an unknown id reads as not installed.
    return id.empty() || (Pronto(id) && Settings::getBool(ChaveDe(id)));
}

bool LojaDeEmpregos::Instalar(std::string_view id) {
    // The empty id already counts as installed, so it is refused here and no flag is written under
    // the bare prefix.
    if (Instalado(id) || !Pronto(id)) return false;
    Settings::setBool(ChaveDe(id), true);
    Salvar();
    return true;
}

void LojaDeEmpregos::Desinstalar(std::string_view id) {
    // The empty id needs its own test, since it would otherwise pass as installed.
    if (id.empty() || !Instalado(id)) return;
    Settings::setBool(ChaveDe(id), false);
    Salvar();
}

void LojaDeEmpregos::InstalarTudo() {
    for (const Emprego& emprego : Empregos())
        if (emprego.Pronto) Settings::setBool(ChaveDe(emprego.Id), true);
    Salvar();
}

void LojaDeEmpregos::DesinstalarTudo() {
    // Unlike the bulk install, this clears the flags of apps that are not ready too, so none shows
    // up as installed once its app becomes ready.
    for (const Emprego& emprego : Empregos()) Settings::setBool(ChaveDe(emprego.Id), false);
    Salvar();
}

} // namespace KelsaTrabalhos
