#include "Commands.h"
#include "Driver.h"

#include "game/jobs/car_wash/GerenteDoLavaRapido.h"
#include "game/jobs/car_wash/dirt/SujeiraDoVeiculo.h"

namespace drive {
namespace {

using KelsaLavaRapido::GerenteDoLavaRapido;
using KelsaLavaRapido::SujeiraDoVeiculo;

/// A level of the vehicle being washed; null without a wash.
Json washed(float SujeiraDoVeiculo::*level) {
    const Ref<GerenteDoLavaRapido> job = GerenteDoLavaRapido::Instancia();
    const Ref<SujeiraDoVeiculo> dirt = job ? job->Sujeira() : nullptr;
    if (!dirt) return Json();
    return (*dirt).*level;
}

} // namespace

void addCarWashJobCommands(Driver& driver) {
    // The car-wash job's step; null in a city without one.
    driver.addField("wash", []() -> Json {
        const Ref<GerenteDoLavaRapido> job = GerenteDoLavaRapido::Instancia();
        if (!job) return Json();
        return GerenteDoLavaRapido::NomeDaEtapa(job->Atual());
    });
    driver.addField("foam", [] { return washed(&SujeiraDoVeiculo::Espumado); });
    driver.addField("clean", [] { return washed(&SujeiraDoVeiculo::Limpo); });
    driver.addField("dry", [] { return washed(&SujeiraDoVeiculo::Seco); });
    driver.addField("quality", [] { return washed(&SujeiraDoVeiculo::Qualidade); });
    // The centavos of the last paid service.
    driver.addField("washpay", []() -> Json {
        const Ref<GerenteDoLavaRapido> job = GerenteDoLavaRapido::Instancia();
        if (!job) return Json();
        return job->UltimoPago;
    });
}

} // namespace drive
