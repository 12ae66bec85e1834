#include "Commands.h"
#include "Driver.h"

#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/character/JogadorAtivo.h"
#include "game/jobs/car_wash/SujeiraDasMotosDoJogador.h"
#include "game/vehicles/VeiculoDaGaragem.h"

namespace drive {
namespace {

using KelsaLavaRapido::SujeiraDasMotosDoJogador;
using KelsaVeiculos::VeiculoDaGaragem;

/// The ridden garage bike, else the nearest one to the player.
Ref<VeiculoDaGaragem> bike() {
    Ref<VeiculoDaGaragem> nearest;
    float best = std::numeric_limits<float>::infinity();
    const Ref<SceneObject> player = KelsaPersonagem::JogadorAtivo::Objeto();
    const Vec3 at = player ? player->transform()->position() : Vec3();
    for (const Ref<VeiculoDaGaragem>& v : VeiculoDaGaragem::Todos()) {
        if (!v || !v->Moto()) continue;
        if (v->Moto()->Montado()) return v;
        const float d = (v->transform()->position() - at).lengthSquared();
        if (d < best) {
            best = d;
            nearest = v;
        }
    }
    return nearest;
}

void setDirt(const Step& step) {
    const float level = step.number(0);
    if (!(level >= 0 && level <= 1)) throw StepFailed("a dirt level of 0 to 1");
    const Ref<VeiculoDaGaragem> v = bike();
    if (!v) throw StepFailed("there is no garage bike");
    if (!SujeiraDasMotosDoJogador::Instancia()) throw StepFailed("the bikes' dirt is off in this city");
    SujeiraDasMotosDoJogador::Definir(v, level);
}

} // namespace

void addWashCommands(Driver& driver) {
    driver.addCommand("dirt LEVEL", setDirt);
    // The dirt of the ridden or nearest garage bike, 0..1; null without one.
    driver.addField("bikedirt", []() -> Json {
        const Ref<VeiculoDaGaragem> v = bike();
        if (!v) return Json();
        return SujeiraDasMotosDoJogador::NivelDe(v);
    });
}

} // namespace drive
