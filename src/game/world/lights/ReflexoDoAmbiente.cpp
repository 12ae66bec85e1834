/*
 * Keeps a list of the baked probes with the intensity each had when found, and rewrites them as
 * the environment's reflection intensity changes. The list is rebuilt at creation and after each
 * load that replaces the scene.
 */
#include "game/world/lights/ReflexoDoAmbiente.h"

#include "engine/render/Environment.h"
#include "engine/render/ReflectionProbe.h"
#include "game/world/Servico.h"

namespace KelsaLuzes {
namespace {

Static<Ref<ReflexoDoAmbiente>> s_Instancia;

} // namespace

void ReflexoDoAmbiente::Criar() {
    KelsaMundo::CriarServico(*s_Instancia, "Reflexo do Ambiente", Criar);
}

void ReflexoDoAmbiente::Zerar() {
    *s_Instancia = nullptr;
}

void ReflexoDoAmbiente::onCreate() {
    if (!KelsaMundo::AssumirInstancia(*s_Instancia, this)) return;
    Scenes::loaded.add(this, &ReflexoDoAmbiente::AoCarregarCena);
    Procurar();
}

void ReflexoDoAmbiente::onLateUpdate() {
    const float forca = Environment::current().reflectionIntensity;
    // Compares with the last value applied, not the last frame's, so a slow drift adds up until it
    // is written.
    if (math::abs(forca - m_UltimaForca) < 0.002f) return;
    m_UltimaForca = forca;
    for (const auto& [sonda, autorada] : m_Sondas) {
        // Always scales the stored value: 0.8 under a strength of 0.5 gives 0.4, however often
        // this runs.
        if (sonda) sonda->intensity = forca * autorada;
    }
}

void ReflexoDoAmbiente::AoCarregarCena(Scene, LoadMode modo) {
    if (modo == LoadMode::Replace) Procurar();
}

void ReflexoDoAmbiente::Procurar() {
    // A probe that outlives the scene must not be dimmed twice.
    for (const auto& [sonda, autorada] : m_Sondas) {
        if (sonda) sonda->intensity = autorada;
    }
    m_Sondas.clear();
    for (const Ref<ReflectionProbe>& sonda : Find::all<ReflectionProbe>(Inactive::Include)) {
        if (sonda->mode == ProbeMode::Baked) m_Sondas.push_back({sonda, sonda->intensity});
    }
    // Makes the next `onLateUpdate` write to the new list even if the strength has not changed.
    m_UltimaForca = -1;
}

} // namespace KelsaLuzes
