/*
 * Works out which helmet model and paint each wearer uses. Ids and paints come from Settings at
 * each query, the models from a catalogue resource held in s_Cache, and a model's template is
 * loaded when its get() is first called. The setters write the value, save, and then raise
 * AoMudar, so a listener that asks again already reads the new choice. The overloads without a
 * Dono act for Dono::Piloto.
 */
#include "game/character/outfit/CatalogoDeCapacetes.h"

#include "engine/core/Text.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Resources.h"
#include "engine/scene/TemplateUse.h"

namespace KelsaPersonagem {

MoldeDoCapacete MoldeDoCapacete::DoCaminho(std::string caminho) {
    MoldeDoCapacete molde;
    molde.m_Caminho = std::move(caminho);
    return molde;
}

// The attempt is noted before the load, so a missing template is looked for and warned of once,
// and later calls return null straight away.
SceneObject* MoldeDoCapacete::get() const {
    if (!m_Molde && !m_Caminho.empty() && !m_Tentado) {
        m_Tentado = true;
        m_Molde = Resources::loadTemplate(m_Caminho);
        if (!m_Molde) Log::warning("[Capacete] o molde '{}' nao existe (catalogo de capacetes).", m_Caminho);
    }
    return m_Molde.get();
}

// m_Tentado stays false here, so get() still does its own load afterwards and reports a missing
// template.
void MoldeDoCapacete::Adiantar() const {
    if (!m_Molde && !m_Tentado && !m_Caminho.empty()) Resources::beginTemplateAhead(m_Caminho);
}

const PecaDoCapacete& ModeloDeCapacete::PecaDe(Parte parte) const {
    switch (parte) {
    case Parte::Viseira: return Viseira;
    case Parte::Queixeira: return Queixeira;
    default: return Oculos;
    }
}

// The first entry in PorSkin order wins, not the closest: with "Bot" listed before "BotAzul", the
// rig "BotAzul_01" gets the adjustment of "Bot". Longer prefixes must come first.
const AjusteDaSkin* ModeloDeCapacete::AjusteNaSkin(std::string_view rig, std::string_view objeto) const {
    for (const AjusteDaSkin& ajuste : PorSkin) {
        // An empty prefix would match any name and hide the entries after it.
        if (ajuste.Skin.empty()) continue;
        if ((!rig.empty() && text::startsWithIgnoreCase(rig, ajuste.Skin)) ||
            (!objeto.empty() && text::startsWithIgnoreCase(objeto, ajuste.Skin)))
            return &ajuste;
    }
    return nullptr;
}

std::string_view TextoDaParte(Capacete::Parte parte) {
    switch (parte) {
    case Capacete::Parte::Viseira: return "Viseira";
    case Capacete::Parte::Queixeira: return "Queixeira";
    default: return "Oculos";
    }
}

const CatalogoDeCapacetes* CatalogoDeCapacetes::Carregar() {
    if (!*s_Cache) s_Cache = Resources::load<CatalogoDeCapacetes>(Caminho);
    return s_Cache.get();
}

// The pointer leads into Capacetes, so it lasts no longer than the catalogue and that vector's
// storage.
const ModeloDeCapacete* CatalogoDeCapacetes::Achar(std::string_view id) const {
    if (id.empty()) return nullptr;
    for (const ModeloDeCapacete& modelo : Capacetes)
        if (modelo.Id == id && modelo.Molde) return &modelo;
    return nullptr;
}

const ModeloDeCapacete* CatalogoDeCapacetes::Escolhido() {
    const CatalogoDeCapacetes* catalogo = Carregar();
    if (!catalogo) return nullptr;
    const std::string guardado = Settings::getString(k_Escolhido);
    if (const ModeloDeCapacete* modelo = catalogo->Achar(guardado)) return modelo;
    // Asked for at every helmet built: the stored id of no model is told once.
    static Static<std::string> avisado;
    // Holds the last id told, not all of them: the bad ids a, a, b warn twice, and a, b, a three
    // times.
    if (!guardado.empty() && *avisado != guardado) {
        *avisado = guardado;
        Log::warning("[Capacete] {} guardava '{}', que nao e nenhum capacete: fica o primeiro modelo", k_Escolhido,
                     guardado.substr(0, 60));
    }
    for (const ModeloDeCapacete& modelo : catalogo->Capacetes)
        if (modelo.Molde) return &modelo;
    return nullptr;
}

void CatalogoDeCapacetes::AdiantarOEscolhido() {
    if (const ModeloDeCapacete* modelo = Escolhido()) modelo->Molde.Adiantar();
}

const ModeloDeCapacete* CatalogoDeCapacetes::EscolhidoDe(Dono dono) {
    if (dono == Dono::Piloto) return Escolhido();
    const CatalogoDeCapacetes* catalogo = Carregar();
    // An empty or unknown stored id gives null here without a warning.
    return catalogo ? catalogo->Achar(Settings::getString(k_EscolhidoDoParceiro)) : nullptr;
}

std::string CatalogoDeCapacetes::NomeDo(Dono dono) {
    return dono == Dono::Parceiro ? "parceiro" : "piloto";
}

void CatalogoDeCapacetes::Escolher(std::string_view id) {
    Escolher(Dono::Piloto, id);
}

void CatalogoDeCapacetes::Escolher(Dono dono, std::string_view id) {
    Settings::setString(dono == Dono::Parceiro ? k_EscolhidoDoParceiro : k_Escolhido, id);
    // Saved before the listeners are told, so that whatever they do, the choice is already stored.
    Settings::save();
    AvisarMudanca();
}

std::string CatalogoDeCapacetes::PinturaDe(std::string_view modelo) {
    return PinturaDe(Dono::Piloto, modelo);
}

std::string CatalogoDeCapacetes::PinturaDe(Dono dono, std::string_view modelo) {
    // The model's id ends the key, so each model remembers its own paint and switching models back
    // brings it back.
    return Settings::getString(std::string(ChaveDaPintura(dono)) + std::string(modelo));
}

std::string_view CatalogoDeCapacetes::ChaveDaPintura(Dono dono) {
    return dono == Dono::Parceiro ? k_PinturaDoParceiro : k_Pintura;
}

void CatalogoDeCapacetes::EscolherPintura(std::string_view modelo, std::string_view pintura) {
    EscolherPintura(Dono::Piloto, modelo, pintura);
}

void CatalogoDeCapacetes::EscolherPintura(Dono dono, std::string_view modelo, std::string_view pintura) {
    Settings::setString(std::string(ChaveDaPintura(dono)) + std::string(modelo), pintura);
    Settings::save();
    AvisarMudanca();
}

void CatalogoDeCapacetes::AvisarMudanca() {
    // Each listener is guarded: one that throws is logged and the rest still hear.
    AoMudar.raise();
}

} // namespace KelsaPersonagem
