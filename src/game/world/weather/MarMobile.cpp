/*
 * Hands one sea's settings to the shaders of two renderers as per-renderer overrides, either of
 * which may be missing, and removes those overrides when the component is disabled.
 */
#include "game/world/weather/MarMobile.h"

#include "engine/render/Renderer.h"

namespace KelsaMar {

void MarMobile::Aplicar() {
    // Looked up once and kept, so onDisable later clears the same renderer.
    if (!superficie) superficie = get<Renderer>();
    PropertySet bloco;
    bloco.setFloat("_WaveHeight", alturaDasOndas);
    bloco.setFloat("_Speed", velocidade);
    bloco.setFloat("_FoamWidth", larguraDaEspuma);
    bloco.setFloat("_FoamStrength", espuma);
    bloco.setFloat("_NormalStrength", relevoDaAgua);
    bloco.setFloat("_Runup", alcanceNaAreia);
    bloco.setFloat("_ReflectionStrength", reflexoDoCeu);
    for (const Ref<Renderer>& renderer : {superficie, faixaDaPraia}) {
        if (renderer) renderer->setOverrides(bloco);
    }
}

void MarMobile::onDisable() {
    for (const Ref<Renderer>& renderer : {superficie, faixaDaPraia}) {
        if (renderer) renderer->editOverrides().clear();
    }
}

} // namespace KelsaMar
