/*
 * Changes the driven car as the workshop would, and helps look at the result on player and traffic
 * cars. A carcustom step writes into the tuning's own configuration, has the tuning apply that
 * part to the car, and then saves. The other commands place the player behind a trunk or the
 * camera beside a traffic car, and the fields read back ride height, trunk opening, sound fit and
 * the number of traffic cars with modular wheels. Changes need a driven car, whereas the trunk and
 * traffic lookups search for the nearest one.
 */
#include "Commands.h"
#include "Driver.h"
#include "WorkshopTargets.h"

#include "engine/core/Text.h"
#include "engine/physics/Queries.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/bike/rider/BikeDrive.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/Vekt_SceneManager.h"
#include "game/car/wheels/Vekt_WheelCollider.h"
#include "game/character/JogadorAtivo.h"
#include "game/vehicles/Frota.h"
#include "game/vehicles/traffic/Qzt_CarController.h"
#include "game/workshop/Paletas.h"
#include "game/workshop/TuningDoCarro.h"
#include "game/workshop/car/PortaMalas.h"
#include "game/workshop/car/rodas/RodaModular.h"

namespace drive {
namespace {

using KelsaVadarez::MontagemDoSom;
using KelsaVadarez::Paletas;
using KelsaVadarez::PortaMalas;
using KelsaVadarez::TuningDoCarro;

/// The driven car's tuning, which every command here needs.
Ref<TuningDoCarro> requireTuning(Driver& driver) {
    const Ref<TuningDoCarro> tuning = drivenTuning(driver);
    if (!tuning) throw StepFailed("the player drives no car");
    return tuning;
}

/// A palette colour by name or number, or "#rrggbb".
Color colourOf(const std::string& word) {
    // "#ff8000" is passed to the parser as "0xff8000". If the digits do not parse, the word goes
    // on to the checks below and ends in the error there.
    if (word.starts_with('#') && word.size() == 7)
        if (const std::optional<std::int64_t> hex = text::parseInt64("0x" + word.substr(1)))
            return Color::hex(static_cast<std::uint32_t>(*hex));
    // Numbers count from 0. One outside the palette is not refused here but still tried as a name.
    if (const std::optional<int> index = text::parseInt(word))
        if (*index >= 0 && *index < int(std::size(Paletas::Pintura))) return Paletas::Pintura[*index].Valor;
    for (const Paletas::Cor& cor : Paletas::Pintura)
        if (text::equalsIgnoreCase(cor.Nome, word)) return cor.Valor;
    throw BadUsage("there is no colour " + word + ": a palette name or number, or #rrggbb");
}

// Gives the index of a finish from its number, counted from 0, or from its name in any case. The
// number is tried first and kept only if the list has such an entry, so the result is always a
// valid index.
int finishOf(const std::string& word) {
    if (const std::optional<int> index = text::parseInt(word))
        if (*index >= 0 && *index < int(std::size(Paletas::Acabamentos))) return *index;
    for (std::size_t i = 0; i < std::size(Paletas::Acabamentos); ++i)
        if (text::equalsIgnoreCase(Paletas::Acabamentos[i], word)) return static_cast<int>(i);
    throw BadUsage("there is no finish " + word);
}

// A missing word gives the fallback, while a word that is there must be a number. No range is
// checked, so negative numbers pass and callers limit the value themselves where they need to.
int wholeNumber(const Step& step, int index, int fallback) {
    if (index >= step.count()) return fallback;
    const std::optional<int> number = text::parseInt(step.text(index));
    if (!number) throw BadUsage(step.text(index) + " is not a whole number");
    return *number;
}

// Turns the fit into the text that the command prints and the "carsound" field returns. Any value
// not listed reads as "Vazio".
const char* fitName(MontagemDoSom::Encaixe fit) {
    switch (fit) {
    case MontagemDoSom::Encaixe::Fechado: return "Fechado";
    case MontagemDoSom::Encaixe::SoAberto: return "SoAberto";
    case MontagemDoSom::Encaixe::NaoCabe: return "NaoCabe";
    case MontagemDoSom::Encaixe::SemPortaMalas: return "SemPortaMalas";
    default: return "Vazio";
    }
}

/// As a workshop car page does after each change, and then its save button.
void carCustom(Driver& driver, const Step& step) {
    const int what = step.choice(0, {"height", "camber", "wheels", "paint", "sound"});
    const Ref<TuningDoCarro> tuning = requireTuning(driver);
    // A reference, so each assignment below changes the tuning itself. That is why the
    // configuration is written first and the matching Aplicar call comes after it.
    KelsaVadarez::ConfiguracaoDoCarro& config = tuning->Config;
    switch (what) {
    case 0:
        config.Altura = step.number(1);
        tuning->AplicarAltura();
        break;
    case 1:
        config.CambagemFrente = step.number(1);
        config.CambagemTras = step.number(2);
        tuning->AplicarCambagem();
        break;
    case 2:
        // "original" only turns the swap off and leaves the stored size as it was; any other word
        // turns it on and becomes the size.
        config.Rodas.Trocar = !text::equalsIgnoreCase(step.text(1), "original");
        if (config.Rodas.Trocar) config.Rodas.Medida = step.text(1);
        // Rims count from 1 in the command and from 0 in the configuration, so "3" stores 2. When
        // the word is left out, the stored model plus 1 minus 1 leaves it unchanged, and "0" is
        // raised to the first rim.
        config.Rodas.Modelo = std::max(0, wholeNumber(step, 2, config.Rodas.Modelo + 1) - 1);
        config.Rodas.Diametro = step.number(3, config.Rodas.Diametro);
        tuning->AplicarRodas();
        break;
    case 3:
        config.Pintar = true;
        config.Cor = colourOf(step.text(1));
        // Without a finish word the present finish stays, though the car is painted anew.
        config.Acabamento = step.count() > 2 ? finishOf(step.text(2)) : config.Acabamento;
        tuning->AplicarPintura();
        break;
    default: {
        // Copied before the first change, as it is the only record of the old set if the new one
        // is refused.
        const KelsaVadarez::ConfigDoSom before = config.Som;
        // A box of -1 stands for "none". Unlike the rim and diameter above, parts left out here
        // become 0 and do not keep their earlier value.
        config.Som.Caixa = text::equalsIgnoreCase(step.text(1), "none") ? -1 : wholeNumber(step, 1, -1);
        config.Som.Falante = wholeNumber(step, 2, 0);
        config.Som.Corneta = wholeNumber(step, 3, 0);
        config.Som.Tweeter = wholeNumber(step, 4, 0);
        const MontagemDoSom::Encaixe fit = tuning->AplicarSom();
        Driver::print(std::string("fit ") + fitName(fit));
        // What does not fit is refused, as the workshop page refuses it, and the car keeps what it had.
        if (fit == MontagemDoSom::Encaixe::NaoCabe || fit == MontagemDoSom::Encaixe::SemPortaMalas) {
            // Returning from here passes over both AplicarTudo and Salvar, so a refused set is
            // never saved.
            config.Som = before;
            return;
        }
        tuning->AplicarTudo();
        break;
    }
    }
    // Reached by every accepted change, so each step is saved on its own.
    tuning->Salvar();
}

/// Stands him on foot behind the nearest car, facing it, so many metres behind its trunk's back face.
void standBehindCar(Driver& driver, const Step& step) {
    const Ref<KelsaBikeIntegration::BikeDrive> drive = Find::first<KelsaBikeIntegration::BikeDrive>();
    if (!drive) throw StepFailed("there is no player in this scene");
    onfoot::CharacterMotor& player = drive->Locomocao();
    Ref<Vekt_CarController> nearest;
    for (const Ref<Vekt_CarController>& car : KelsaVeiculos::Frota::Vekt())
        if (car && (!nearest || distance(car->transform()->position(), player.position()) <
                                    distance(nearest->transform()->position(), player.position())))
            nearest = car;
    // The nearest car is settled before its trunk is asked for, so a nearer car without one fails
    // the step. The "trunk" field differs: it goes on to the next car.
    const std::shared_ptr<PortaMalas> trunk = nearest ? PortaMalas::De(nearest.get()) : nullptr;
    if (!trunk || !trunk->Existe()) throw StepFailed("the nearest car has no trunk");
    const Transform& body = *nearest->transform();
    // Worked out in the car's own space, where the back lies towards negative z. A trunk centred
    // at -1.6 with a half length of 0.4 ends at -2.0, and the usual 0.8 m puts him at -2.8.
    const float back = trunk->Espaco().center.z - trunk->Espaco().extents.z - step.number(0, 0.8f);
    const Vec3 spot = body.transformPoint({0, 0, back});
    // The ray starts 2 m above the spot and is 5 m long, so it finds ground down to 3 m below it.
    // On a slope this keeps him from being placed in the air or under the road; without a hit the
    // spot itself is used.
    const std::optional<RayHit> ground = Physics::raycast(spot + Vec3::up() * 2, Vec3::down(), 5);
    player.place(ground ? ground->point : spot, Quat::look(body.forward().flat()));
    driver.run(0.5);
}

/// The free camera beside the traffic car nearest him that wears modular wheels, looking at its side.
void lookAtTrafficWheels(Driver& driver, const Step& step) {
    const Ref<Transform> player = KelsaPersonagem::JogadorAtivo::Raiz();
    Ref<Qzt_CarController> nearest;
    // Wheels on inactive objects count as well. Without a player there is no distance to compare,
    // and the last matching car is taken.
    for (const Ref<Qzt_CarController>& car : KelsaVeiculos::Frota::Trafego())
        if (car && car->getInChildren<KelsaRodas::RodaModular>(Inactive::Include) &&
            (!nearest || !player ||
             distance(car->transform()->position(), player->position()) <
                 distance(nearest->transform()->position(), player->position())))
            nearest = car;
    if (!nearest) throw StepFailed("no traffic car wears modular wheels");
    const Transform& body = *nearest->transform();
    // Both points are in the car's own space, so the view is side-on whichever way the car faces.
    // The eye is 4 m out by default, on the negative x side, and a negative distance moves it to
    // the other side.
    const Vec3 eye = body.transformPoint({-step.number(0, 4), 0.6f, 0}), target = body.transformPoint({0, 0.3f, 0});
    // Goes through the driver's own "look" command: three numbers for the eye, then three for the
    // target.
    driver.execute(fmt::format("look {} {} {} {} {} {}", eye.x, eye.y, eye.z, target.x, target.y, target.z));
}

/// The open share of the trunk of the car nearest the player, or null.
Json nearestTrunk() {
    const Ref<Transform> player = KelsaPersonagem::JogadorAtivo::Raiz();
    if (!player) return {};
    std::shared_ptr<PortaMalas> best;
    float nearest = std::numeric_limits<float>::infinity();
    for (const Ref<Vekt_CarController>& car : KelsaVeiculos::Frota::Vekt()) {
        if (!car) continue;
        const float distance = (car->transform()->position() - player->position()).length();
        // Cars no nearer than the best so far are dropped before their trunk is looked up. The
        // distance is taken over only once a trunk is found, so a near car without one does not
        // hide a farther car that has it.
        if (distance >= nearest) continue;
        const std::shared_ptr<PortaMalas> trunk = PortaMalas::De(car.get());
        if (!trunk || !trunk->Existe()) continue;
        nearest = distance;
        best = trunk;
    }
    return best ? Json(best->Progresso()) : Json();
}

} // namespace

void addCarCustomCommands(Driver& driver) {
    driver.addCommand("carcustom height M|camber FRONT REAR|wheels SIZE [RIM] [DIAMETER]|paint COLOUR [FINISH]|sound "
                      "BOX SPEAKERS [HORNS] [TWEETERS]",
                      [&driver](const Step& step) { carCustom(driver, step); });
    driver.addCommand("behindcar [METRES]", [&driver](const Step& step) { standBehindCar(driver, step); });
    driver.addField("trunk", nearestTrunk);
    driver.addCommand("trafficlook [METRES]", [&driver](const Step& step) { lookAtTrafficWheels(driver, step); });
    // The ride height the driven car's wheels stand at, as the tuning moved them; null without a tuning.
    driver.addField("carheight", []() -> Json {
        const Ref<Vekt_SceneManager> manager = KelsaVeiculos::Frota::GerenteVkt();
        const Ref<Vekt_CarController> car = manager ? manager->activePlayerVehicle : nullptr;
        const Ref<TuningDoCarro> tuning = car ? car->get<TuningDoCarro>() : nullptr;
        // An empty wheel list also gives null, which keeps the average below from dividing by
        // zero.
        if (!tuning || tuning->Rodas().empty()) return {};
        // Averages how far each wheel sits below its anchor. Two wheels 0.05 below and two 0.03
        // below give 0.04; a wheel above its anchor counts as negative.
        float sum = 0;
        for (const TuningDoCarro::Roda& wheel : tuning->Rodas())
            sum += wheel.AncoraLocal.y - wheel.W->transform()->localPosition().y;
        return Json(sum / static_cast<float>(tuning->Rodas().size()));
    });
    // How the driven car's sound set sits in its trunk: "Fechado", "SoAberto", or "none" without one built.
    driver.addField("carsound", []() -> Json {
        const Ref<Vekt_SceneManager> manager = KelsaVeiculos::Frota::GerenteVkt();
        const Ref<Vekt_CarController> car = manager ? manager->activePlayerVehicle : nullptr;
        const Ref<TuningDoCarro> tuning = car ? car->get<TuningDoCarro>() : nullptr;
        // Null stands for no driven car or no tuning, and "none" for a tuned car without a sound
        // set.
        if (!tuning) return {};
        return Json(tuning->Som() ? fitName(tuning->Som()->Situacao()) : "none");
    });
    driver.addField("trafficwheels", [] {
        // Counts cars and not wheels: a car with four modular wheels adds one, and inactive wheels
        // are enough.
        int swapped = 0;
        for (const Ref<Qzt_CarController>& car : KelsaVeiculos::Frota::Trafego())
            if (car && car->getInChildren<KelsaRodas::RodaModular>(Inactive::Include)) ++swapped;
        return Json(swapped);
    });
}

} // namespace drive
