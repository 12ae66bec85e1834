/*
 * Parks a garage vehicle at a chosen spot for a script and reports what the workshop's screen and
 * camera show. The park command changes the world: it looks up everything it needs first, then
 * clears the spot, spawns the vehicle and lets the game run on. The fields only read, starting
 * from the workshop's single instance at each call, so they can be asked before it exists or while
 * it is closed.
 */
#include "Commands.h"
#include "Driver.h"

#include "engine/scene/Find.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/bike/rider/BikeDrive.h"
#include "game/vehicles/GaragemDoJogador.h"
#include "game/vehicles/VeiculoDaGaragem.h"
#include "game/workshop/Vadarez.h"
#include "game/workshop/camera/CameraDaVadarez.h"
#include "game/workshop/screen/PainelDaVadarez.h"

namespace drive {
namespace {

using KelsaBikeIntegration::BikeDrive;
using KelsaVadarez::CameraDaVadarez;
using KelsaVadarez::PainelDaVadarez;
using KelsaVadarez::Vadarez;
using KelsaVeiculos::GaragemDoJogador;

// Game time run after a spawn, so that the next step meets a vehicle that has had time to come to
// rest.
constexpr float kSecondsToSettle = 1;
/// He stands this far to the vehicle's left, clear of a car's door and a bike's flank.
constexpr float kBeside = 2.2f;
// Metres from the new vehicle's standing point within which another garage vehicle is removed: one
// at 3.9 goes, one at exactly 4 stays.
constexpr float kRoomToPark = 4;

// Indexed by the panel's page number, so the order must follow that enum: page 1 reads "Rodas". A
// page added there needs its name at the same place here.
constexpr const char* kPageNames[] = {
    "Principal", "Rodas",         "Pneus",    "Tamanho",    "Suspensao",    "Cambagem",          "Pintura",
    "Som",       "MotoPrincipal", "MotoPeca", "MotoZevova", "MotoAdesivos", "MotoAdesivoImagem", "MotoImportar"};
// Indexed by the camera's current view in the same way, and used only outside its 2D mode.
constexpr const char* kViewNames[] = {"Orbita", "Roda", "Frente", "Lado", "PortaMalas"};

/// The point of the named object, or the workshop's own for its default name.
Pose placeNamed(const std::string& name) {
    // A scene object wins even for the default name. Its heading is flattened so that a tilted
    // marker does not tilt the vehicle.
    if (const Ref<SceneObject> found = Find::byName(name))
        return {found->transform()->position(), Quat::look(found->transform()->forward().flat())};
    // The workshop's map point has no heading of its own, so the vehicle there gets the unrotated
    // one.
    Vec3 point;
    if (name == "Ponto da Vadarez" && Vadarez::PontoNoMapa(point)) return {point, Quat::identity()};
    throw StepFailed("there is no object called " + name);
}

// Every check that can refuse the step comes before the first change, so a wrong ID or place name
// leaves the player and his vehicles as they were.
void park(Driver& driver, const Step& step) {
    const Ref<BikeDrive> drive = Find::first<BikeDrive>();
    if (!drive) throw StepFailed("there is no player in this scene");
    const Ref<GaragemDoJogador> garage = GaragemDoJogador::Instancia();
    if (!garage || !garage->Catalogo()) throw StepFailed("there is no garage in this scene");
    const std::string id = step.text(0);
    const GaragemDoJogador::Veiculo* entry = garage->Catalogo()->Achar(id);
    // The catalogue entry alone is not enough: the model must load and carry a drive source, or he
    // could not drive what is parked.
    const Ref<SceneObject> model = entry ? KelsaVeiculos::CatalogoDeVeiculos::CarregarModelo(id) : nullptr;
    if (!model || !model->get<onfoot::DriveSource>()) throw StepFailed("there is no vehicle to park called " + id);
    const Pose place = placeNamed(step.count() > 1 ? step.text(1) : "Ponto da Vadarez");

    onfoot::CharacterMotor& player = drive->Locomocao();
    // Read before he is moved, since placing him may end the ride that tells which vehicle was
    // his.
    const Ref<SceneObject> previous = drive->isActive() ? drive->Fonte() : nullptr;
    // Local -2.2 on x is the vehicle's left, and looking along its right turns him towards it. The
    // 0.3 starts him a little above the point.
    player.place(place.transformPoint({-kBeside, 0.3f, 0}), Quat::look(place.rotation.right()));
    destroyNow(previous);
    // The same ID may already be parked elsewhere; that one goes, so the new one replaces it
    // instead of doubling it.
    if (const auto parked = KelsaVeiculos::VeiculoDaGaragem::Achar(id)) destroyNow(parked->object());
    // The height depends on the entry, so the place is taken as ground level and raised by it.
    const Pose standing{place.position + Vec3::up() * garage->AlturaSobreOChao(*entry), place.rotation};
    // Two vehicles of his never stand in one place.
    for (const auto& parked : std::vector(KelsaVeiculos::VeiculoDaGaragem::Todos()))
        if (parked && distance(parked->transform()->position(), standing.position) < kRoomToPark)
            destroyNow(parked->object());
    GaragemDoJogador::Nascer(*entry, model, standing);
    driver.run(kSecondsToSettle);
}

Ref<PainelDaVadarez> screen() {
    const Ref<Vadarez> service = Vadarez::Instancia();
    return service ? service->Painel() : nullptr;
}

} // namespace

void addWorkshopCommands(Driver& driver) {
    driver.addCommand("park ID [NAME]", [&driver](const Step& step) { park(driver, step); });
    driver.addField("workshop", [] {
        const Ref<Vadarez> service = Vadarez::Instancia();
        if (!service || !Vadarez::Aberta()) return std::string("off");
        return std::string(service->Moto() ? "bike" : "car");
    });
    driver.addField("page", []() -> Json {
        const Ref<PainelDaVadarez> painel = screen();
        if (!painel || !painel->Aberto()) return {};
        return std::string(kPageNames[int(painel->PaginaAtual())]);
    });
    // False, not null, while the panel is closed, so a script can test it without opening the
    // workshop.
    driver.addField("pending", [] {
        const Ref<PainelDaVadarez> painel = screen();
        return painel && painel->Aberto() && painel->Pendente();
    });
    // A number in the 2D mode, a name from the list otherwise, and null while the camera is
    // inactive.
    driver.addField("camview", []() -> Json {
        const Ref<Vadarez> service = Vadarez::Instancia();
        const Ref<CameraDaVadarez> camera = service ? service->Camera() : nullptr;
        if (!camera || !camera->Ativa()) return {};
        if (camera->Em2D()) return std::int64_t(camera->Vista2D());
        return std::string(kViewNames[int(camera->VistaAtual())]);
    });
    driver.addField("riderroom", []() -> Json {
        const Ref<Vadarez> service = Vadarez::Instancia();
        const Ref<CameraDaVadarez> camera = service ? service->Camera() : nullptr;
        const std::optional<Rect> rider = camera ? camera->PersonagemNaTela() : std::nullopt;
        if (!rider) return {};
        // Widths are fractions of the screen. If the panel took 0.4 and his right edge lay at 0.5,
        // 0.1 would be left between them; a negative result means the panel covers part of him.
        return 1 - PainelDaVadarez::FatiaDaTela - rider->xMax();
    });
}

} // namespace drive
