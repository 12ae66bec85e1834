/*
 * Reads the vehicle catalogue from its data file, keeps it in a static, and works out which
 * vehicle the player has chosen and which model it uses. The choice is stored as a bare id in the
 * settings; Escolhido checks it against the catalogue and PosseDeVeiculos at each call. The
 * loading methods turn an id into a model path, and preloading the chosen one also starts its
 * engine sounds once the model has arrived. Models that were only looked at are released a frame
 * later, except the chosen one's.
 */
#include "game/vehicles/CatalogoDeVeiculos.h"

#include "engine/core/Json.h"
#include "engine/platform/Settings.h"
#include "engine/scene/TemplateUse.h"
#include "game/bike/engine/granular/RoncoGranular.h"
#include "game/crime/RegistroDaXJ6.h"
#include "game/vehicles/PosseDeVeiculos.h"

namespace KelsaVeiculos {
namespace {

using KelsaXJ6::RegistroDaXJ6;

constexpr std::string_view k_Chave = "KelsaVeiculos.Escolhido";

Static<Asset<CatalogoDeVeiculos>> s_Cache;

/// Its engine's sound takes longer than its model, and is made meanwhile, on a worker.
void PrepararOSomAoChegar(CatalogoDeVeiculos::CargaDoModelo modelo, CatalogoDeVeiculos::CargaDoModelo carga) {
    // Polls by queueing itself again each frame until the model is there.
    if (!modelo->isDone()) return Resources::onNextFrame([=] { PrepararOSomAoChegar(modelo, carga); });
    // The result is set before `done`, so whoever sees `done` can read it. The sounds start
    // afterwards, so the caller does not wait for them; a failed load ends as done with a null
    // result.
    carga->result = modelo->result;
    carga->done = true;
    if (carga->result) CatalogoDeVeiculos::PrepararOSom(*carga->result);
}

Asset<CatalogoDeVeiculos> LerDoArquivo() {
    const Asset<TextFile> arquivo = Resources::load<TextFile>(CatalogoDeVeiculos::Caminho);
    // A missing file gives null silently; only a damaged one is logged.
    if (!arquivo) return nullptr;
    Asset<CatalogoDeVeiculos> catalogo = makeAsset<CatalogoDeVeiculos>();
    const Status lido = json::read(arquivo->text, *catalogo);
    if (lido) return catalogo;
    Log::error("[Garagem] {} esta danificado: {}", CatalogoDeVeiculos::Caminho, lido.error());
    return nullptr;
}

std::string CaminhoDoModelo(std::string_view id) {
    return std::string(CatalogoDeVeiculos::Pasta) + CatalogoDeVeiculos::ModeloDe(id);
}

} // namespace

void CatalogoDeVeiculos::Veiculo::fields(JsonFields& field) {
    field("Id", Id);
    field("Nome", Nome);
    field("Tipo", Tipo);
    field("Posicao", Posicao);
    field("Rotacao", Rotacao);
    field("PrecoEmCentavos", PrecoEmCentavos);
    field("Secreto", Secreto);
}

void CatalogoDeVeiculos::fields(JsonFields& field) {
    field("m_Veiculos", m_Veiculos);
    field("m_Padrao", m_Padrao);
}

Asset<CatalogoDeVeiculos> CatalogoDeVeiculos::Carregar() {
    // A failed read leaves the cache null, so each later call tries the file again.
    if (!*s_Cache) *s_Cache = LerDoArquivo();
    return *s_Cache;
}

void CatalogoDeVeiculos::Reiniciar() {
    *s_Cache = nullptr;
}

// The id is stored unchecked: one that is unknown or may not be chosen is passed over later by
// Escolhido, which falls back to another vehicle.
std::optional<std::string> CatalogoDeVeiculos::Escolher(std::string_view id) {
    Settings::setString(k_Chave, id);
    Settings::save();
    return PosseDeVeiculos::DevolverAlugueisExceto(Carregar().get(), id);
}

std::string CatalogoDeVeiculos::ModeloDe(std::string_view id) {
    return RegistroDaXJ6::Base(id);
}

Ref<SceneObject> CatalogoDeVeiculos::CarregarModelo(std::string_view id) {
    return Resources::loadTemplate(CaminhoDoModelo(id));
}

CatalogoDeVeiculos::CargaDoModelo CatalogoDeVeiculos::CarregarModeloAsync(std::string_view id) {
    return Resources::loadTemplateAsync(CaminhoDoModelo(id));
}

CatalogoDeVeiculos::CargaDoModelo CatalogoDeVeiculos::PreCarregarOEscolhido() {
    const Asset<CatalogoDeVeiculos> catalogo = Carregar();
    const Veiculo* escolhido = catalogo ? catalogo->Escolhido() : nullptr;
    // Escolhido may give null or, as its last resort, a vehicle that the player may not use. The
    // use of `escolhido` below relies on PodeUsar refusing null.
    if (!PosseDeVeiculos::PodeUsar(escolhido)) return nullptr;
    const auto carga = std::make_shared<ResourceLoad<Ref<SceneObject>>>();
    PrepararOSomAoChegar(CarregarModeloAsync(escolhido->Id), carga);
    return carga;
}

std::string CatalogoDeVeiculos::AdiantarOEscolhido() {
    const Asset<CatalogoDeVeiculos> catalogo = Carregar();
    const Veiculo* escolhido = catalogo ? catalogo->Escolhido() : nullptr;
    if (!PosseDeVeiculos::PodeUsar(escolhido)) return {};
    Resources::beginTemplateAhead(CaminhoDoModelo(escolhido->Id));
    return ModeloDe(escolhido->Id);
}

void CatalogoDeVeiculos::PrepararOSom(const SceneObject& modelo) {
    // Inactive children count too, so a sound source that is switched off in the template is also
    // prepared.
    for (const auto& ronco : modelo.getAllInChildren<KelsaBikeIntegration::RoncoGranular>(Inactive::Include))
        ronco->PrepararOPacote();
}

void CatalogoDeVeiculos::SoltarModelosVistos(std::vector<std::string> ids) {
    if (ids.empty()) return;
    // The list is moved into the callback because it is read a frame after this call has returned.
    Resources::onNextFrame([ids = std::move(ids)] {
        const Asset<CatalogoDeVeiculos> catalogo = Carregar();
        const Veiculo* escolhido = catalogo ? catalogo->Escolhido() : nullptr;
        // Paths are compared, not ids: when ModeloDe gives two ids the same model, letting go of
        // one would take the template from the chosen other.
        const std::string manter = escolhido ? CaminhoDoModelo(escolhido->Id) : "";
        bool soltou = false;
        // The `|=` does not short-circuit, so every id gets its release even after one has
        // succeeded.
        for (const std::string& id : ids)
            if (CaminhoDoModelo(id) != manter) soltou |= Resources::releaseTemplate(CaminhoDoModelo(id));
        // The templates' objects are freed at the end of this frame, and only then is nothing else holding what
        // they held.
        if (soltou) Resources::onNextFrame(&Resources::unloadUnused);
    });
}

const CatalogoDeVeiculos::Veiculo* CatalogoDeVeiculos::Achar(std::string_view id) const {
    if (id.empty()) return nullptr;
    // The first entry wins if an id occurs twice. The pointer leads into m_Veiculos, so adding or
    // removing vehicles through VeiculosEditaveis can leave it dangling.
    const auto achado = std::ranges::find(m_Veiculos, id, &Veiculo::Id);
    return achado == m_Veiculos.end() ? nullptr : &*achado;
}

const CatalogoDeVeiculos::Veiculo* CatalogoDeVeiculos::Escolhido() const {
    for (const Veiculo* preferido : {Achar(Settings::getString(k_Chave)), Achar(m_Padrao)})
        if (PosseDeVeiculos::PodeEscolher(preferido)) return preferido;
    for (const Veiculo& veiculo : m_Veiculos)
        if (PosseDeVeiculos::PodeEscolher(&veiculo)) return &veiculo;
    // Reached only when nothing may be chosen, so callers still have to check the result, as the
    // preloading methods do with PodeUsar.
    return m_Veiculos.empty() ? nullptr : &m_Veiculos.front();
}

} // namespace KelsaVeiculos
