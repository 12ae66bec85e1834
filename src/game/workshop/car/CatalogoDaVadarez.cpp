/*
 * Loads the sound-part catalogue on first use, keeps it in a static and reports the models it
 * lacks in a single warning.
 */
#include "game/workshop/car/CatalogoDaVadarez.h"

namespace KelsaVadarez {

Static<Asset<CatalogoDaVadarez>> CatalogoDaVadarez::s_Carregado;

Asset<CatalogoDaVadarez> CatalogoDaVadarez::Carregar() {
    // A failed load leaves the static null, so the next call tries again.
    if (*s_Carregado) return *s_Carregado;
    *s_Carregado = Resources::load<CatalogoDaVadarez>(NoResources);
    const CatalogoDaVadarez* catalogo = s_Carregado.get();
    if (!catalogo) {
        Log::warning("[Vadarez] Resources/CatalogoDaVadarez nao encontrado: sem pecas de som.");
        return nullptr;
    }
    // Gaps are only reported; the catalogue is still returned, so callers must check each model
    // for null before using it.
    std::string falta;
    for (const Caixa& caixa : catalogo->Caixas)
        if (!caixa.Modelo) falta += " caixa '" + caixa.Nome + "'";
    for (const Opcao& falante : catalogo->AltoFalantes)
        if (!falante.Modelo) falta += " alto-falante '" + falante.Nome + "'";
    if (!catalogo->CaixaDeCorneta) falta += " caixa de corneta";
    if (!catalogo->Corneta) falta += " corneta";
    if (!catalogo->ConjuntoDeCornetas) falta += " conjunto de cornetas";
    if (!catalogo->Tweeter) falta += " tweeter";
    if (!falta.empty())
        Log::warning("[Vadarez] o catalogo de som esta sem:{} (o arquivo foi movido ou renomeado?).", falta);
    return *s_Carregado;
}

void CatalogoDaVadarez::Esquecer() {
    *s_Carregado = nullptr;
}

} // namespace KelsaVadarez
