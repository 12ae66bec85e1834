#include "Commands.h"
#include "Driver.h"

#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/character/JogadorAtivo.h"
#include "game/jobs/car_wash/SujeiraDasMotosDoJogador.h"
#include "game/jobs/car_wash/dirt/SujeiraDoVeiculo.h"
#include "game/vehicles/VeiculoDaGaragem.h"

namespace drive {
namespace {

using KelsaLavaRapido::SujeiraDasMotosDoJogador;
using KelsaLavaRapido::SujeiraDoVeiculo;
using KelsaVeiculos::VeiculoDaGaragem;

/// The ridden garage bike, else the nearest one to the player; or the nearest garage car.
Ref<VeiculoDaGaragem> nearest(bool car = false) {
    Ref<VeiculoDaGaragem> nearest;
    float best = std::numeric_limits<float>::infinity();
    const Ref<SceneObject> player = KelsaPersonagem::JogadorAtivo::Objeto();
    const Vec3 at = player ? player->transform()->position() : Vec3();
    for (const Ref<VeiculoDaGaragem>& v : VeiculoDaGaragem::Todos()) {
        if (!v || !(car ? bool(v->Carro()) : bool(v->Moto()))) continue;
        if (!car && v->Moto()->Montado()) return v;
        const float d = (v->transform()->position() - at).lengthSquared();
        if (d < best) {
            best = d;
            nearest = v;
        }
    }
    return nearest;
}

void setDirt(const Step& step) {
    // A car gets the dirt a customer's would come with, measured and seen from outside.
    if (step.text(0) == "car") {
        const float level = step.number(1);
        if (!(level >= 0 && level <= 1)) throw StepFailed("a dirt level of 0 to 1");
        const Ref<VeiculoDaGaragem> car = nearest(true);
        if (!car) throw StepFailed("there is no garage car");
        if (!SujeiraDoVeiculo::SujarNoNivel(car->object(), level)) throw StepFailed("the car has no part to dirty");
        return;
    }
    const float level = step.number(0);
    if (!(level >= 0 && level <= 1)) throw StepFailed("a dirt level of 0 to 1");
    const Ref<VeiculoDaGaragem> v = nearest();
    if (!v) throw StepFailed("there is no garage bike");
    if (!SujeiraDasMotosDoJogador::Instancia()) throw StepFailed("the bikes' dirt is off in this city");
    SujeiraDasMotosDoJogador::Definir(v, level);
}

} // namespace

void addWashCommands(Driver& driver) {
    driver.addCommand("dirt LEVEL|car LEVEL", setDirt);
    // The dirt of the ridden or nearest garage bike, 0..1; null without one.
    driver.addField("bikedirt", []() -> Json {
        const Ref<VeiculoDaGaragem> v = nearest();
        if (!v) return Json();
        return SujeiraDasMotosDoJogador::NivelDe(v);
    });
}

} // namespace drive
