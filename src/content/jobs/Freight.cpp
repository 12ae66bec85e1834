// Nothing in this file is translated: it names objects, and the depot keeps its name and street.

#include "content/jobs/Freight.h"

#include "content/cars/CarDimensions.h"
#include "content/cars/CarTemplates.h"
#include "content/kit/Export.h"
#include "content/kit/Shapes.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/TemplateUse.h"
#include "game/jobs/freight/CarretoCaminhao.h"
#include "game/jobs/freight/CarretoManager.h"
#include "game/jobs/freight/CarretoTransportadora.h"
#include "game/jobs/services/VagaDeVeiculoDeTrabalho.h"
#include "game/jobs/services/VeiculosDeTrabalho.h"
#include "game/vehicles/CatalogoDeVeiculos.h"

namespace content {
namespace {

using KelsaCarreto::CarretoCaminhao;
using KelsaCarreto::CarretoManager;
using KelsaCarreto::CarretoTransportadora;

constexpr const char* kTruckModel = "Caminhao";
/// The box truck of the car package: its cargo box holds the move.
constexpr const char* kTruckId = "yankee";
constexpr const char* kTruckBase = "Veiculos/yankee";

/// A household packed tight at the front of the box: wardrobe, fridge, sofa on end, and cartons.
MeshBuilder furniture() {
    constexpr Color kWood = Color::hex(0x8A5A34);
    constexpr Color kWhite = Color::hex(0xE8E8E2);
    constexpr Color kFabric = Color::hex(0x4E6A8C);
    constexpr Color kCardboard = Color::hex(0xC29A62);
    constexpr Color kTape = Color::hex(0xD9C89A);

    MeshBuilder load = boxBetween({-1.3f, 0, -1.2f}, {-0.35f, 2.05f, -0.55f}, 0.02f).tint(kWood);
    load.add(boxBetween({-0.3f, 0, -1.1f}, {0.4f, 1.75f, -0.45f}, 0.05f, 2).tint(kWhite));
    load.add(boxBetween({0.45f, 0, -2.3f}, {1.3f, 0.45f, -0.4f}, 0.04f, 2).tint(kFabric));
    load.add(boxBetween({0.45f, 0.45f, -2.3f}, {0.7f, 0.95f, -0.4f}, 0.06f, 2).tint(kFabric.scaledRgb(0.85f)));
    struct Carton {
        Vec3 at;
        Vec3 size;
    };
    constexpr Carton kCartons[] = {{{-1.0f, 0, -1.75f}, {0.55f, 0.45f, 0.45f}},
                                   {{-1.0f, 0.45f, -1.75f}, {0.5f, 0.4f, 0.45f}},
                                   {{-0.35f, 0, -1.75f}, {0.6f, 0.5f, 0.5f}},
                                   {{-0.4f, 0.5f, -1.7f}, {0.45f, 0.4f, 0.4f}},
                                   {{-0.7f, 0, -2.35f}, {0.6f, 0.55f, 0.5f}}};
    for (const Carton& carton : kCartons) {
        load.add(box(carton.size, 0.015f).move(carton.at + Vec3(0, carton.size.y / 2, 0)).tint(kCardboard));
        load.add(box({carton.size.x + 0.004f, 0.01f, 0.08f})
                     .move(carton.at + Vec3(0, carton.size.y + 0.002f, 0))
                     .tint(kTape));
    }
    return load;
}

Ref<SceneObject> buildTruck() {
    const Ref<SceneObject> base = Resources::loadTemplate(kTruckBase);
    // The catalogue's truck was built already, as when it is his own: it took nothing made ahead.
    forgetCarModelledAhead(kTruckId);
    const Ref<SceneObject> truck = clone(base.get());
    truck->setName("Caminhão da Transportadora");
    const Ref<SceneObject> load = SceneObject::create("Moveis", truck.get());
    // The box's floor is measured from the ground, and the truck's origin stands higher.
    const CarDimensions& size = carDimensions(kTruckId);
    load->transform()->setLocalPosition({0, size.toCar(size.cargo.min()).y, 0});
    const Ref<MeshRenderer> renderer = load->add<MeshRenderer>();
    renderer->setMesh(toMesh(furniture(), "Moveis"));
    renderer->setMaterial(Material::lit("Moveis", Color::white(), 0.25f));
    load->setActive(false);
    const Ref<CarretoCaminhao> job = truck->add<CarretoCaminhao>();
    job->m_Carga = load;
    return truck;
}

} // namespace

void installFreight() {
    const std::string truck = std::string(KelsaTrabalhos::VeiculosDeTrabalho::PastaNoResources) + kTruckModel;
    // The box truck is modelled beside the game while the job searches, as the offer preloads it.
    Resources::defineTemplate(truck, buildTruck, [] { modelCarAhead(kTruckId); });
    // Once the job lets go of the truck, the catalogue's box truck that it copied goes too, unless it is his own.
    Resources::onTemplateReleased(truck, [] {
        // Let go outside a frame, its objects go only at the end of the next, and until then the copied one is in use.
        Resources::onNextFrame([] { KelsaVeiculos::CatalogoDeVeiculos::SoltarModelosVistos({kTruckId}); });
    });
}

void addFreight(SceneObject& systems, const SceneObject& world) {
    SceneObject::create("Fretes", &systems)->add<CarretoManager>();
    const Ref<Transform> marker = world.transform()->find("Lugares/Transportadora");
    const Ref<SceneObject> place = marker ? marker->object() : nullptr;
    if (!place) return Log::warning("[Carreto] a cidade nao tem o lugar 'Transportadora': o frete fica sem deposito.");
    const Ref<CarretoTransportadora> depot = place->add<CarretoTransportadora>();
    depot->m_Nome = "Transportadora Kelsa";
    depot->m_Endereco = "Av. Central, 1500";
    depot->m_Raio = 18;
    // The truck waits in the middle of the yard, nose to the gate, born standing on its wheels: born in the yard's
    // floor, its springs would lift the gear under its box up through the ground.
    const Ref<SceneObject> slot = SceneObject::create("Vaga do caminhao", place.get());
    slot->transform()->setLocalPosition(Vec3::up() * carDimensions(kTruckId).originHeight);
    const auto vaga = slot->add<KelsaTrabalhos::VagaDeVeiculoDeTrabalho>();
    vaga->Emprego = CarretoManager::k_Dono;
    vaga->Modelo = kTruckModel;
}

} // namespace content
