#include "Commands.h"
#include "Driver.h"

#include "engine/render/Light.h"
#include "game/police/CameraDaViatura.h"
#include "game/police/CoordenadorDaPolicia.h"
#include "game/police/HelicopteroDaPolicia.h"
#include "game/police/vehicles/GiroflexDaViatura.h"
#include "game/police/vehicles/SistemaDeGiroflex.h"
#include "game/police/vehicles/SkinDaViatura.h"

namespace drive {
namespace {

using namespace ZavivuvAzuv;

/// Which bar holds the city's one flashing light, and whether it shines.
std::string lightBar() {
    const Ref<SistemaDeGiroflex> sistema = SistemaDeGiroflex::Instancia;
    if (!sistema) return "-";
    const Ref<GiroflexDaViatura> emissor = sistema->Emissor();
    const Ref<Light> luz = sistema->Luz();
    return fmt::format("{} bars, {} {:.0f}", sistema->Listados().size(), emissor ? emissor->object()->name() : "none",
                       luz && luz->enabled() ? luz->intensity : 0.0f);
}

/// The helicopter's state, where its searchlight falls and how bright it is.
std::string searchlight() {
    const auto heli = dynamic_cast<HelicopteroDaPolicia*>(CoordenadorDaPolicia::Helicoptero().get());
    const Ref<HelicopteroDaPolicia> found =
        heli ? Ref<HelicopteroDaPolicia>(heli) : Find::first<HelicopteroDaPolicia>();
    if (!found) return "-";
    const Vec3 at = found->PontoDoHolofote();
    const Ref<Light> spot = found->Spot();
    return fmt::format("{} {} at {:.1f},{:.1f},{:.1f} {:.0f}", int(found->EstadoAtual()),
                       found->VendoOAlvo() ? "seeing" : "blind", at.x, at.y, at.z,
                       spot && spot->enabled() ? spot->intensity : 0.0f);
}

/// Chooses the police cars' livery as the police-vehicle screen does.
void livery(const Step& step) {
    if (const auto erro = SkinDaViatura::Escolher(step.text(0))) throw StepFailed(*erro);
}

} // namespace

void addPoliceVehicleCommands(Driver& driver) {
    driver.addField("helicopter", [] { return bool(CoordenadorDaPolicia::Helicoptero()); });
    driver.addField("ridealong", CameraDaViatura::Ativa);
    driver.addField("lightbar", lightBar);
    driver.addField("searchlight", searchlight);
    driver.addCommand("livery ID", livery);
    driver.addField("livery", SkinDaViatura::Atual);
}

} // namespace drive
