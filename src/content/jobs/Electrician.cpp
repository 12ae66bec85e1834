// Nothing in this file is translated: it names objects.

#include "content/jobs/Electrician.h"

#include "content/cars/CarDimensions.h"
#include "content/cars/CarTemplates.h"
#include "content/jobs/Escada.h"
#include "content/kit/Export.h"
#include "content/kit/Shapes.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/TemplateUse.h"
#include "game/jobs/electrician/CarroDoEletricista.h"
#include "game/jobs/electrician/EletricistaManager.h"
#include "game/jobs/electrician/EmpresaDeEnergia.h"
#include "game/jobs/electrician/EscadaNasMaos.h"
#include "game/jobs/electrician/PosteDeEnergia.h"
#include "game/jobs/services/MarcadoresDoTrabalho.h"
#include "game/jobs/services/VagaDeVeiculoDeTrabalho.h"
#include "game/jobs/services/VeiculosDeTrabalho.h"
#include "game/vehicles/CatalogoDeVeiculos.h"
#include "game/vehicles/car_bridge/VektDriveSource.h"

namespace content {
namespace {

using namespace KelsaEletricista;

constexpr const char* kJob = "Eletricista";
constexpr const char* kCarId = "SW4NQ";
constexpr const char* kCarBase = "Veiculos/SW4NQ";
constexpr const char* kLadder = "Eletricista/Escada";
constexpr const char* kFoldedLadder = "Eletricista/Escada recolhida";

/// The foot of a leaning ladder stands a quarter of its length from the pole, along the kerb.
constexpr float kLeanDegrees = 14;
constexpr float kFootFromPole = 1.75f;

/// Two bars across the roof, on four feet, that the ladder lies on.
Ref<SceneObject> roofRack(const CarDimensions& size, SceneObject& car) {
    const float roof = size.toCar({0, size.roof, 0}).y;
    MeshBuilder rack;
    for (const float z : {size.cabinRearZ - 0.55f, size.cabinFrontZ - 0.45f}) {
        rack.add(boxBetween({-size.halfWidth + 0.1f, roof + 0.05f, z - 0.03f},
                            {size.halfWidth - 0.1f, roof + 0.085f, z + 0.03f}, 0.008f));
        for (const float x : {-1.f, 1.f})
            rack.add(boxBetween({x * (size.halfWidth - 0.16f) - 0.035f, roof - 0.02f, z - 0.045f},
                                {x * (size.halfWidth - 0.16f) + 0.035f, roof + 0.06f, z + 0.045f}, 0.01f));
    }
    const Ref<SceneObject> bars = SceneObject::create("Bagageiro", &car);
    MeshRenderer::addTo(*bars, toMesh(rack, "Bagageiro do carro da companhia"),
                        {Material::lit("Bagageiro", Color::hex(0x26282C), 0.3f, 0.2f)});
    return bars;
}

Ref<SceneObject> buildCar() {
    const Ref<SceneObject> car = clone(Resources::loadTemplate(kCarBase).get());
    forgetCarModelledAhead(kCarId);
    car->setName("Carro da companhia");
    const CarDimensions& size = carDimensions(kCarId);
    roofRack(size, *car);
    // Folded, on the bars, feet to the rear: it is taken down from the left rear corner.
    const float roof = size.toCar({0, size.roof, 0}).y;
    const Ref<SceneObject> ladder = clone(Resources::loadTemplate(kFoldedLadder).get(), car.get());
    ladder->setName("Escada");
    ladder->transform()->setLocalPose({0, roof + 0.14f, size.rearZ + 0.4f}, Quat::angleAxis(90, Vec3::right()));
    const auto job = car->add<CarroDoEletricista>();
    job->m_Fonte = car->getInChildren<KelsaCarIntegration::VektDriveSource>(Inactive::Include);
    job->m_EscadaNoTeto = ladder;
    return car;
}

/// The pole's power box at the working height: a grey cabinet with its door, hinges and a warning
/// plate.
Asset<Mesh> powerBox() {
    MeshBuilder box;
    box.add(boxBetween({-0.11f, -0.3f, -0.2f}, {0.11f, 0.3f, 0.2f}, 0.015f));
    box.add(boxBetween({-0.125f, -0.27f, -0.17f}, {-0.11f, 0.27f, 0.17f}, 0.004f).tint(Color::hex(0xB9BEC4)));
    box.add(boxBetween({-0.13f, 0.04f, -0.09f}, {-0.124f, 0.18f, 0.09f}).tint(Color::hex(0xF2C21B)));
    box.add(boxBetween({-0.131f, 0.09f, -0.02f}, {-0.129f, 0.15f, 0.02f}).tint(Color::hex(0x1C1C1E)));
    for (const float z : {-0.13f, 0.13f})
        box.add(boxBetween({-0.135f, -0.05f, z - 0.015f}, {-0.12f, 0.0f, z + 0.015f}).tint(Color::hex(0x3A3D42)));
    // The straps round the pole.
    for (const float y : {-0.22f, 0.22f}) box.add(boxBetween({0.11f, y - 0.02f, -0.05f}, {0.2f, y + 0.02f, 0.05f}));
    return toMesh(box, "Caixa de energia do poste");
}

/// Each of the town's service poles gets its ladder, hidden until a call sends the player there.
void addPoles(const Ref<SceneObject>& ladderTemplate, const SceneObject& systems) {
    const Asset<Mesh> box = powerBox();
    const Asset<Material> metal = Material::lit("Caixa de energia", Color::hex(0x8E959C), 0.35f, 0.4f);
    for (const Ref<SceneObject>& root : systems.scene().roots()) {
        const Ref<Transform> group = root->transform()->findDeep(EletricistaManager::k_GrupoDosPostes);
        if (!group) continue;
        for (int i = 0; i < group->childCount(); ++i) {
            const Ref<SceneObject> pole = group->child(i)->object();
            // Along the kerb, leaning on the pole's side, its fly section towards the pole.
            const Ref<SceneObject> ladder = clone(ladderTemplate.get(), pole.get());
            ladder->setName("Escada");
            ladder->transform()->setLocalPose({-kFootFromPole, 0, 0}, Quat::angleAxis(90, Vec3::up()) *
                                                                          Quat::angleAxis(kLeanDegrees, Vec3::right()));
            ladder->setActive(false);
            const Ref<SceneObject> panel = SceneObject::create("Caixa do painel", pole.get());
            // Beside the ladder's rails, its door turned half towards the climber.
            panel->transform()->setLocalPose({-0.08f, 5.3f, 0.34f}, Quat::angleAxis(45, Vec3::up()));
            MeshRenderer::addTo(*panel, box, {metal});
            pole->add<PosteDeEnergia>();
        }
        return;
    }
}

/// The company at the power company's site: its yard on the forecourt before the parking bays, and the car's bay.
void addCompany(const Transform& point) {
    // The point stands 12 m left of the site's middle and 6 m in from its front.
    const Ref<SceneObject> company = SceneObject::create("Companhia de Energia", point.parent().get());
    company->transform()->setPose(point.transformPoint({12, 0, 4}), point.rotation());
    const auto empresa = company->add<EmpresaDeEnergia>();
    empresa->m_Patio = company->transform();
    const Ref<SceneObject> slot = SceneObject::create("Vaga do carro da companhia", company.get());
    slot->transform()->setLocalPose({-1, 0, 5}, Quat::angleAxis(180, Vec3::up()));
    const auto vaga = slot->add<KelsaTrabalhos::VagaDeVeiculoDeTrabalho>();
    vaga->Emprego = kJob;
    vaga->Modelo = kJob;
}

} // namespace

void installElectrician() {
    const std::string car = std::string(KelsaTrabalhos::VeiculosDeTrabalho::PastaNoResources) + kJob;
    Resources::defineTemplate(car, buildCar);
    Resources::onTemplateReleased(
        car, [] { Resources::onNextFrame([] { KelsaVeiculos::CatalogoDeVeiculos::SoltarModelosVistos({kCarId}); }); });
}

void addElectrician(SceneObject& systems) {
    addPowerPanel(&systems);
    // The scene is still being built, which a search of the loaded ones would miss.
    Ref<Transform> point;
    for (const Ref<SceneObject>& root : systems.scene().roots())
        if (!point) point = root->transform()->findDeep("EletricistaPoint");
    // A town without the power company has no electrician.
    if (!point) return;
    const Ref<SceneObject> job = SceneObject::create("Eletricista", &systems);
    // The ladder carried in both hands, hidden where it lies until it is taken.
    const Ref<SceneObject> loose = clone(Resources::loadTemplate(kFoldedLadder).get(), job.get());
    loose->setName("Escada (solta)");
    loose->setActive(false);
    job->add<EscadaNasMaos>()->m_Escada = loose;
    job->add<KelsaTrabalhos::MarcadoresDoTrabalho>();
    job->add<EletricistaManager>();
    addCompany(*point);
    // Each build of the town numbers its poles from the first street again, so that an address stays the same pole's.
    PosteDeEnergia::Zerar();
    addPoles(Resources::loadTemplate(kLadder), systems);
}

} // namespace content
