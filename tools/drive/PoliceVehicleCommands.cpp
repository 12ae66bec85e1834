#include "Commands.h"
#include "Driver.h"

#include "content/policecar/PoliceCars.h"
#include "engine/render/Light.h"
#include "game/character/JogadorAtivo.h"
#include "game/police/CameraDaViatura.h"
#include "game/police/CoordenadorDaPolicia.h"
#include "game/police/HelicopteroDaPolicia.h"
#include "game/police/PoliceChaseForKqoVehicleAI.h"
#include "game/police/cars/KqoPoliceAIController.h"
#include "game/police/cars/MotoristaDaViatura.h"
#include "game/police/cars/ProjetilDaViatura.h"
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

/// The test car with the shooting passenger, parked that many metres ahead of him and facing him: nobody drives it
/// and it chases nobody, but its passenger aims and shoots while he is in range, and its knocks throw sparks.
void shooter(const Step& step) {
    const Ref<Transform> him = KelsaPersonagem::JogadorAtivo::Raiz();
    if (!him) throw StepFailed("there is no player to aim at");
    const float metres = step.number(0, 12);
    const Vec3 ahead = him->forward().flat().normalized();
    const Ref<SceneObject> car = clone(Resources::loadTemplate(content::kShooterCar).get(),
                                       him->position() + ahead * metres + Vec3::up() * 0.3f, Quat::look(-ahead));
    car->get<PoliceChaseForKqoVehicleAI>()->setEnabled(false);
    car->get<MotoristaDaViatura>()->setEnabled(false);
}

} // namespace

void addPoliceVehicleCommands(Driver& driver) {
    driver.addCommand("shooter [METRES]", shooter);
    driver.addField("shots", [] { return int(Find::all<ProjetilDaViatura>().size()); });
    driver.addField("aiming", [] {
        const Ref<KqoPoliceAIController> officer = Find::first<KqoPoliceAIController>();
        return officer && officer->currentState == KqoPoliceAIController::State::AimingDriving;
    });
    driver.addField("helicopter", [] { return bool(CoordenadorDaPolicia::Helicoptero()); });
    driver.addField("ridealong", CameraDaViatura::Ativa);
    driver.addField("lightbar", lightBar);
    driver.addField("searchlight", searchlight);
    driver.addCommand("livery ID", livery);
    driver.addField("livery", SkinDaViatura::Atual);
}

} // namespace drive
