#include "Commands.h"
#include "Driver.h"
#include "StandAt.h"

#include "engine/core/DateTime.h"
#include "engine/core/Json.h"
#include "engine/core/Text.h"
#include "engine/platform/Settings.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/crime/DinheiroSujo.h"
#include "game/crime/MissaoDaXJ6.h"
#include "game/crime/RegistroDaXJ6.h"
#include "game/vehicles/VeiculoDaGaragem.h"

namespace drive {
namespace {

using KelsaXJ6::MissaoDaXJ6;
using KelsaXJ6::RegistroDaXJ6;

const char* phaseName(MissaoDaXJ6::Fase fase) {
    switch (fase) {
    case MissaoDaXJ6::Fase::Micha: return "Micha";
    case MissaoDaXJ6::Fase::Montar: return "Montar";
    case MissaoDaXJ6::Fase::Fugir: return "Fugir";
    default: return "Procurar";
    }
}

/// The Ts held, one at a time through the registry, as purchases and uses would leave them.
void setPicks(const Step& step) {
    const std::optional<int> wanted = text::parseInt(step.text(0));
    if (!wanted || *wanted < 0 || *wanted > RegistroDaXJ6::MaximoDeMichas) throw BadUsage("picks is 0 to 3");
    while (RegistroDaXJ6::Michas() < *wanted) RegistroDaXJ6::GanharMicha();
    while (RegistroDaXJ6::Michas() > *wanted) RegistroDaXJ6::ConsumirMicha();
}

/// The bike he rides, with him on it, stood still far from where it was, as a getaway out of every unit's sight ends.
void hideout(Driver& driver, const Step& step) {
    const Ref<KelsaBikeIntegration::LqmBikeDriveSource> moto = KelsaVeiculos::VeiculoDaGaragem::MotoMontada();
    if (!moto) throw StepFailed("he rides no bike");
    standAt(*moto->object(), step.vector(0), step.number(3));
    driver.run(0.2);
}

} // namespace

void addStolenBikeCommands(Driver& driver) {
    driver.addCommand("picks N", setPicks);
    driver.addCommand("hideout X Y Z HEADING", [&driver](const Step& step) { hideout(driver, step); });
    // The cool-down's end is now, as if its three minutes had passed.
    driver.addCommand("cooled", [](const Step&) {
        Settings::setString("KelsaXJ6.v1.esfria", fmt::format("{}", DateTime::utcNow().ticks()));
        Settings::save();
    });
    driver.addField("xj6", [] {
        const Ref<MissaoDaXJ6> missao = MissaoDaXJ6::Instancia();
        return missao && missao->isActiveAndEnabled() ? Json(phaseName(missao->Estado)) : Json();
    });
    driver.addField("dirty", [] { return Json(KelsaXJ6::DinheiroSujo::Centavos()); });
    driver.addField("picks", [] { return Json(RegistroDaXJ6::Michas()); });
}

} // namespace drive
