// Nothing in this file is translated: it names objects, and the warehouse keeps its name and street.

#include "content/jobs/Parcels.h"

#include "content/cars/CarTemplates.h"
#include "content/kit/Export.h"
#include "content/kit/Painter.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/TemplateUse.h"
#include "game/jobs/parcels/EncomendasManager.h"
#include "game/jobs/parcels/GalpaoDeEncomendas.h"
#include "game/jobs/parcels/VanDeEncomendas.h"
#include "game/jobs/services/PecaNoCorpo.h"
#include "game/jobs/services/VagaDeVeiculoDeTrabalho.h"
#include "game/jobs/services/VeiculosDeTrabalho.h"
#include "game/vehicles/CatalogoDeVeiculos.h"

#include <mutex>

namespace content {
namespace {

using KelsaEncomendas::EncomendasManager;
using KelsaEncomendas::GalpaoDeEncomendas;
using KelsaEncomendas::VanDeEncomendas;

constexpr const char* kJob = "Encomendas";
constexpr const char* kVanModel = "Van";
/// The cargo-door van of the car package.
constexpr const char* kVanId = "burrito";
constexpr const char* kVanBase = "Veiculos/burrito";
constexpr Color kCardboard = Color::hex(0xB88A5A);
constexpr Color kPostYellow = Color::hex(0xF4C81C);
constexpr Color kPostBlue = Color::hex(0x1C3C8C);

/// The parcels' cardboard. The box's faces are laid out on it: the lid on the right, the sides on the left.
Image paintCardboard() {
    constexpr int kSize = 256;
    Painter paint(kSize, kSize, kCardboard);
    paint.mottle(12, 0.06f, 11);
    const auto at = [](float u, float v) { return Vec2{u * kSize, v * kSize}; };
    // Side: a white address label, a strip of tape down the middle and the "this way up" arrows.
    paint.rect(at(0.02f, 0.03f), at(0.35f, 0.46f), kCardboard.scaledRgb(0.96f));
    paint.rect(at(0.16f, 0.03f), at(0.21f, 0.46f), Color::hex(0xD8C08C));
    paint.rect(at(0.04f, 0.08f), at(0.14f, 0.2f), Color::hex(0xF2F0EA), 2);
    for (const float y : {0.1f, 0.13f, 0.16f}) paint.line(at(0.055f, y), at(0.125f, y), 1.5f, Color::hex(0x404040));
    for (const float x : {0.25f, 0.3f}) {
        paint.polygon({at(x - 0.02f, 0.36f), at(x + 0.02f, 0.36f), at(x, 0.41f)}, Color::hex(0x2A2A2A));
        paint.rect(at(x - 0.006f, 0.31f), at(x + 0.006f, 0.36f), Color::hex(0x2A2A2A));
    }
    // Lid: the flaps' seam under a band of tape.
    paint.rect(at(0.4f, 0.043f), at(0.976f, 0.484f), kCardboard.scaledRgb(1.03f));
    paint.rect(at(0.4f, 0.23f), at(0.976f, 0.3f), Color::hex(0xD8C08C));
    paint.line(at(0.4f, 0.265f), at(0.976f, 0.265f), 1, kCardboard.scaledRgb(0.7f));
    return toImage(paint);
}

/// Stacks of parcels, one mesh a stack, each box with the lid and sides of the cardboard.
Asset<Mesh> parcelStack(std::string name, std::span<const Vec3> sizes, std::span<const Vec3> places) {
    MeshData stack;
    for (size_t i = 0; i < sizes.size(); ++i) {
        const Asset<Mesh> box = EncomendasManager::MalhaDoPacote(sizes[i]);
        stack.append(box->data(), Mat4::translate(places[i] + Vec3{0, sizes[i].y / 2, 0}));
    }
    return Mesh::create(std::move(name), std::move(stack));
}

/// A panel on one flank of the van, over the lettering of the van it was: yellow, with the service's name in blue.
Asset<Mesh> flankStrip(float side) {
    constexpr float kFront = 0.05f, kBack = -2.05f, kLow = 0.62f, kHigh = 1.38f;
    // The flank leans in above the waist.
    const float low = side * 1.03f, high = side * 0.985f;
    MeshData strip;
    strip.positions = {{low, kLow, kBack}, {low, kLow, kFront}, {high, kHigh, kFront}, {high, kHigh, kBack}};
    strip.normals.assign(4, Vec3{side, 0, 0});
    strip.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Wound to face outwards on either flank.
    const bool outwards = dot(cross(strip.positions[1] - strip.positions[0], strip.positions[2] - strip.positions[0]),
                              Vec3{side, 0, 0}) > 0;
    strip.triangles(0) = outwards ? std::vector<uint32_t>{0, 1, 2, 0, 2, 3} : std::vector<uint32_t>{0, 2, 1, 0, 3, 2};
    // The lettering reads from front to back on the left flank: mirror it there.
    if (side < 0) strip.uvs = {{1, 0}, {0, 0}, {0, 1}, {1, 1}};
    return Mesh::create("Adesivo", std::move(strip));
}

Image paintDecal() {
    Painter paint(512, 168, kPostYellow);
    paint.rect({0, 0}, {512, 16}, kPostBlue);
    paint.rect({0, 152}, {512, 168}, kPostBlue);
    paint.text("ENCOMENDAS", {256, 98}, 62, kPostBlue, 470, 0.22f);
    paint.text("ENTREGA EXPRESSA", {256, 42}, 26, kPostBlue, 400, 0.2f);
    return toImage(paint);
}

/// The van's pictures, painted on a worker before its recipe runs, which takes them once.
struct PaintedAhead {
    std::mutex mutex;
    std::optional<Image> cardboard, decal;
};

PaintedAhead& paintedAhead() {
    static PaintedAhead ahead;
    return ahead;
}

/// The van's cargo van modelled and its pictures painted beside the game: about 45 ms of its recipe's 48.
void vanAhead() {
    modelCarAhead(kVanId);
    Image cardboard = paintCardboard(), decal = paintDecal();
    const std::scoped_lock lock(paintedAhead().mutex);
    paintedAhead().cardboard = std::move(cardboard);
    paintedAhead().decal = std::move(decal);
}

Image takePicture(std::optional<Image> PaintedAhead::*picture, Image (*paint)()) {
    {
        const std::scoped_lock lock(paintedAhead().mutex);
        if (std::optional<Image>& made = paintedAhead().*picture) return *std::exchange(made, std::nullopt);
    }
    return paint();
}

Asset<Texture> cardboardTexture() {
    Asset<Texture> texture = Texture::create(takePicture(&PaintedAhead::cardboard, paintCardboard));
    texture->setName("caixa1");
    return texture;
}

Asset<Material> decalMaterial() {
    Asset<Material> material = Material::lit("Adesivo dos correios", Color::white(), 0.35f);
    material->setBaseMap(Texture::create(takePicture(&PaintedAhead::decal, paintDecal)));
    return material;
}

Ref<SceneObject> buildVan() {
    const Ref<SceneObject> van = clone(Resources::loadTemplate(kVanBase).get());
    // The catalogue's van was built already, as when it is his own: it took nothing made ahead.
    forgetCarModelledAhead(kVanId);
    van->setName("Van de Encomendas");

    const Asset<Material> cardboard = Material::lit("Papelao das encomendas", Color::white(), 0.1f);
    cardboard->setBaseMap(cardboardTexture());
    // Big boxes against the cabin, small ones by the doors, all on the cargo floor.
    constexpr Vec3 kBig[] = {{0.6f, 0.45f, 0.5f}, {0.55f, 0.42f, 0.55f}, {0.62f, 0.4f, 0.48f},
                             {0.5f, 0.38f, 0.5f}, {0.58f, 0.44f, 0.52f}, {0.52f, 0.36f, 0.46f}};
    constexpr Vec3 kBigAt[] = {{-0.5f, -0.08f, -1.0f},  {0.05f, -0.08f, -1.02f}, {0.55f, -0.08f, -1.0f},
                               {-0.48f, 0.37f, -1.02f}, {0.05f, 0.34f, -1.0f},   {0.55f, 0.32f, -1.0f}};
    constexpr Vec3 kSmall[] = {
        {0.4f, 0.26f, 0.32f}, {0.36f, 0.24f, 0.3f}, {0.42f, 0.28f, 0.34f}, {0.38f, 0.22f, 0.3f}, {0.34f, 0.26f, 0.32f}};
    constexpr Vec3 kSmallAt[] = {{-0.55f, -0.08f, -1.6f},
                                 {-0.15f, -0.2f, -1.62f},
                                 {0.55f, -0.08f, -1.6f},
                                 {-0.55f, 0.18f, -1.6f},
                                 {0.55f, 0.2f, -1.62f}};
    for (const auto& [name, mesh] : {std::pair{"caixas_g", parcelStack("Caixas grandes", kBig, kBigAt)},
                                     std::pair{"caixas_p", parcelStack("Caixas pequenas", kSmall, kSmallAt)}}) {
        const Ref<SceneObject> volume = SceneObject::create(name, van.get());
        MeshRenderer::addTo(*volume, mesh, {cardboard});
        volume->setActive(false);
    }

    const Asset<Material> decal = decalMaterial();
    for (const auto& [name, side] : {std::pair{"adesivo_correio_esquerdo", -1.f}, {"adesivo_correio_direito", 1.f}}) {
        const Ref<SceneObject> strip = SceneObject::create(name, van.get());
        MeshRenderer::addTo(*strip, flankStrip(side), {decal})->setShadowMode(ShadowMode::Off);
        strip->setActive(false);
    }

    const Ref<VanDeEncomendas> job = van->add<VanDeEncomendas>();
    job->m_Nome = "Van de Encomendas";
    return van;
}

} // namespace

void installParcels() {
    const std::string van = std::string(KelsaTrabalhos::VeiculosDeTrabalho::PastaNoResources) + kVanModel;
    Resources::defineTemplate(van, buildVan, vanAhead);
    // Once the job lets go of the van, the catalogue's van that it copied goes too, unless it is his own.
    Resources::onTemplateReleased(van, [] {
        // Let go outside a frame, its objects go only at the end of the next, and until then the copied one is in use.
        Resources::onNextFrame([] { KelsaVeiculos::CatalogoDeVeiculos::SoltarModelosVistos({kVanId}); });
    });
}

void addParcels(SceneObject& systems) {
    const Ref<SceneObject> job = SceneObject::create("Encomendas", &systems);
    job->add<EncomendasManager>();
    // With no player to carry it in both hands, the parcel rides on his right hand, held out in front.
    const auto parcel = job->add<KelsaTrabalhos::PecaNoCorpo>();
    parcel->m_Tamanho = {0.4f, 0.26f, 0.32f};
    parcel->m_Deslocamento = {-0.08f, -0.06f, 0.16f};

    // The scene is still being built, which a search of the loaded ones would miss.
    Ref<Transform> found;
    for (const Ref<SceneObject>& root : systems.scene().roots())
        if (!found) found = root->transform()->findDeep("PointEncomendas");
    const Ref<SceneObject> point = found ? found->object() : nullptr;
    if (!point)
        return Log::warning("[Encomendas] a cidade nao tem o lugar 'PointEncomendas': as encomendas ficam sem galpao.");
    const Ref<SceneObject> warehouse = SceneObject::create("Galpao de Encomendas", point->transform()->parent().get());
    warehouse->transform()->setPose(point->transform()->position(), point->transform()->rotation());
    warehouse->add<GalpaoDeEncomendas>();
    // In the first parking bay, nose out; the start brings the van beside the point anyway.
    const Ref<SceneObject> slot = SceneObject::create("Vaga da van", warehouse.get());
    slot->transform()->setLocalPose({6, 0, -2}, Quat::identity());
    const auto vaga = slot->add<KelsaTrabalhos::VagaDeVeiculoDeTrabalho>();
    vaga->Emprego = kJob;
    vaga->Modelo = kVanModel;
}

} // namespace content
