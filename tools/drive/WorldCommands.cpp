/*
 * Sets the hour and the weather for a script and reads them back, with the rain's particles. Both
 * commands finish the transition at once, so the next step sees the new state, not a blend on its
 * way there.
 */
#include "Commands.h"
#include "Driver.h"
#include "engine/render/ParticleSystem.h"
#include "game/world/weather/SistemaClimatico.h"

namespace drive {
namespace {

using KelsaClima::SistemaClimatico;

// Commands get the weather through here, so without it they fail with a message instead of using a
// null instance.
SistemaClimatico& weather() {
    if (!SistemaClimatico::Instancia()) throw StepFailed("there is no weather outside the city");
    return *SistemaClimatico::Instancia();
}

void setHour(const Step& step) {
    weather().DefinirHora(step.number(0));
    weather().ConcluirTransicao();
}

void setWeather(const Step& step) {
    // The position in this list is cast straight to TipoDeClima, so both must keep one order:
    // "ChuvaLeve" becomes 2.
    const int kind = step.choice(0, {"NubladoOriginal", "Limpo", "ChuvaLeve", "ChuvaForte", "NubladoDinamico"});
    weather().DefinirClima(KelsaClima::TipoDeClima(kind));
    weather().ConcluirTransicao();
}

} // namespace

void addWorldCommands(Driver& driver) {
    driver.addCommand("hour H", setHour);
    driver.addCommand("weather NubladoOriginal|Limpo|ChuvaLeve|ChuvaForte|NubladoDinamico", setWeather);
    driver.addField("hour", SistemaClimatico::HoraAtual);
    driver.addField("rain", SistemaClimatico::IntensidadeDaChuva);
    // Live drops first, then the most the system may hold; null when the scene has no such object
    // or it has no particles.
    driver.addField("raindrops", []() -> Json {
        const Ref<SceneObject> chuva = Find::byName("Chuva leve mobile");
        const Ref<ParticleSystem> gotas = chuva ? chuva->get<ParticleSystem>() : nullptr;
        if (!gotas) return {};
        return Json::array().push(gotas->particleCount()).push(gotas->maxParticles);
    });
}

} // namespace drive
