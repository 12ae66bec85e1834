/*
 * Builds the tree of optional parts and upgrades that hangs under a car's root object. A holder
 * carries the customizer, and below it one child per kind of upgrade carries that kind's manager.
 * The parts themselves are plain cubes stretched and placed from the car's dimensions, so the same
 * code fits cars of different size. Spoilers, siren bar, neon and decals are built up front and
 * left switched off, while paint works on a material already in the car's model. Managers whose
 * parts are collected by a GetAll call get that call only after the parts exist.
 */
#include "content/cars/driving/CarCustomization.h"

#include "engine/render/Image.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Texture.h"
#include "game/car/customization/Vekt_Customizer.h"
#include "game/car/customization/upgrades/Vekt_VehicleUpgrade_CustomizationManager.h"
#include "game/car/customization/upgrades/Vekt_VehicleUpgrade_DecalManager.h"
#include "game/car/customization/upgrades/Vekt_VehicleUpgrade_NeonManager.h"
#include "game/car/customization/upgrades/Vekt_VehicleUpgrade_PaintManager.h"
#include "game/car/customization/upgrades/Vekt_VehicleUpgrade_SirenManager.h"
#include "game/car/customization/upgrades/Vekt_VehicleUpgrade_SpoilerManager.h"
#include "game/car/customization/upgrades/Vekt_VehicleUpgrade_UpgradeManager.h"
#include "game/car/customization/upgrades/Vekt_VehicleUpgrade_WheelManager.h"
#include "game/car/lights/Vekt_PoliceLights.h"

namespace content {

namespace {

/// The body colour that the painter takes over.
constexpr std::string_view kPaintName = "cor_paint1";

// Centre and size are local to the parent, with the size applied as the cube's scale. Children
// hung under a returned box would be stretched with it, so related boxes are made siblings under
// an unscaled object instead.
Ref<MeshRenderer> box(const SceneEntity* parent, std::string name, Vec3 centre, Vec3 size,
                      std::vector<Asset<Material>> materials) {
    const Ref<SceneObject> object = SceneObject::create(std::move(name), parent);
    object->transform()->setLocalPosition(centre);
    object->transform()->setLocalScale(size);
    return MeshRenderer::addTo(*object, primitives::cube(), std::move(materials));
}

/// A thin sheet lying flat, or standing on a side of the car.
Ref<MeshRenderer> sheet(const SceneEntity* parent, std::string name, Vec3 centre, Vec3 size, Asset<Material> material) {
    return box(parent, std::move(name), centre, size, {std::move(material)});
}

// Unlit, so the colour looks the same by day and night, and transparent, so its alpha counts. With
// a clear colour it doubles as the "nothing fitted" material for neon and decals.
Asset<Material> glow(std::string name, Color color) {
    Asset<Material> material = Material::unlit(std::move(name), color);
    material->makeTransparent();
    return material;
}

/// A soft pool of light, brightest under the middle of the car and gone at its edges.
Asset<Texture> glowPool() {
    constexpr int kSize = 64;
    Image image(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Samples pixel centres and maps them to -1..1: x = 0 gives about -0.984 and x = 63
            // gives 0.984, so the pool is symmetric about the middle.
            const float u = (x + 0.5f) / kSize * 2 - 1, v = (y + 0.5f) / kSize * 2 - 1;
            // The clamp matters in the corners, where the distance reaches about 1.39. Without it
            // the negative fade of -0.39 would be squared below into an alpha of about 39, and the
            // corners would light up again.
            const float fade = math::clamp01(1 - std::sqrt(u * u + v * v));
            // Only alpha varies, and white leaves the tint to the material's colour. Squaring
            // softens the edge: halfway out, fade is 0.5 and alpha is 64 rather than 128.
            image.pixels()[size_t(y * kSize + x)] = Color32(255, 255, 255, math::roundToInt(255 * fade * fade));
        }
    return Texture::create(std::move(image));
}

// Finds the first material with exactly the paint name, looking in switched-off objects too, and
// returns the model's own material rather than a copy. Returns null when the model has none, and
// the caller passes that on to the painter unchecked.
Asset<Material> bodyPaint(const SceneObject& model) {
    for (const Ref<MeshRenderer>& renderer : model.getAllInChildren<MeshRenderer>(Inactive::Include))
        for (const Asset<Material>& material : renderer->materials())
            if (material && material->name() == kPaintName) return material;
    return nullptr;
}

void addSpoilers(const CarDimensions& size, SceneObject& under) {
    const Ref<SceneObject> holder = SceneObject::create("Aerofolios", &under);
    const Ref<Vekt_VehicleUpgrade_SpoilerManager> manager = holder->add<Vekt_VehicleUpgrade_SpoilerManager>();
    const Asset<Material> black = Material::lit("aerofolio_suporte", Color::hex(0x1a1c20), 0.3f);
    // Z grows towards the nose, so this centre lies 0.18 ahead of the tail. The deeper wing
    // reaches 0.15 back from it and still ends 0.03 inside the car's length.
    const float back = size.rearZ + 0.18f, top = size.toCar({0, size.roof, 0}).y;
    // A lip on the tailgate, and a tall wing on stands.
    const struct {
        const char* name;
        // Height is that of the wing's centre. Width is a multiple of half the car's width, so 1.5
        // spans three quarters of the car. A stand of 0 means no supports.
        float height, depth, width, stand;
    } shapes[] = {{"Aerofolio Baixo", top - 0.06f, 0.22f, 1.1f, 0}, {"Aerofolio Alto", top + 0.14f, 0.3f, 1.5f, 0.2f}};
    for (const auto& shape : shapes) {
        const Ref<SceneObject> spoiler = SceneObject::create(shape.name, holder);
        const Asset<Material> paint = Material::lit("aerofolio", Color::hex(0x202226), 0.6f, 0.1f);
        const Ref<MeshRenderer> wing =
            box(spoiler, "Asa", {0, shape.height, back}, {size.halfWidth * shape.width, 0.04f, shape.depth}, {paint});
        // One support per side, hung down from the wing's centre: a 0.2 stand under a wing at top
        // + 0.14 runs down to top - 0.06, so its foot sinks below roof height.
        for (const float side : {-1.f, 1.f})
            if (shape.stand > 0)
                box(spoiler, "Suporte", {side * size.halfWidth * 0.45f, shape.height - shape.stand / 2, back},
                    {0.04f, shape.stand, 0.12f}, {black});
        const Ref<Vekt_VehicleUpgrade_Spoiler> part = spoiler->add<Vekt_VehicleUpgrade_Spoiler>();
        part->bodyRenderer = wing;
        part->index = 0;
        spoiler->setActive(false);
    }
    // Comes last, once both spoilers hang under the holder.
    manager->GetAllSpoilers();
}

void addSirens(const CarDimensions& size, SceneObject& under) {
    const Ref<SceneObject> holder = SceneObject::create("Sirenes", &under);
    const Ref<Vekt_VehicleUpgrade_SirenManager> manager = holder->add<Vekt_VehicleUpgrade_SirenManager>();
    // The stack is worked out from here: the base spans 0.02 to 0.08 above the roof and the lenses
    // 0.075 to 0.165, overlapping slightly so that no gap shows.
    const float top = size.toCar({0, size.roof, 0}).y + 0.05f;
    const float middle = (size.cabinRearZ + size.cabinFrontZ) / 2;
    const Ref<SceneObject> bar = SceneObject::create("Giroflex", holder);
    box(bar, "Base", {0, top, middle}, {1.1f, 0.06f, 0.24f}, {Material::lit("giroflex_base", Color::hex(0x1c1e22))});
    box(bar, "Vermelho", {-0.28f, top + 0.07f, middle}, {0.5f, 0.09f, 0.2f},
        {glow("giroflex_vermelho", {1, 0.1f, 0.1f, 0.9f})});
    box(bar, "Azul", {0.28f, top + 0.07f, middle}, {0.5f, 0.09f, 0.2f}, {glow("giroflex_azul", {0.1f, 0.3f, 1, 0.9f})});
    bar->add<Vekt_VehicleUpgrade_Siren>();
    // Chosen, the bar strobes red and blue by itself.
    const Ref<Vekt_PoliceLights> strobe = bar->add<Vekt_PoliceLights>();
    strobe->SetSiren(Vekt_PoliceLights::SirenMode::On);
    const auto lamp = [&](const char* name, float x, Color color) {
        const Ref<Light> light = SceneObject::create(name, bar.get())->add<Light>();
        light->transform()->setLocalPosition({x, top + 0.2f, middle});
        light->type = LightType::Point;
        light->range = 9;
        light->color = color;
        // Starts dark; the strobe raises it.
        light->intensity = 0;
        light->shadows = LightShadows::None;
        return light;
    };
    // Brighter than white, as the strobe only ever asks for intensity 1.
    strobe->redLights = {lamp("Luz Vermelha", -0.28f, {4, 0.4f, 0.3f, 1})};
    strobe->blueLights = {lamp("Luz Azul", 0.28f, {0.6f, 1.4f, 4, 1})};
    bar->setActive(false);
    manager->GetAllSirens();
}

// One sheet under the car serves all the neon colours: the manager holds a material for each,
// sharing one pool texture, and the sheet starts with the clear one.
void addNeon(const CarDimensions& size, SceneObject& under) {
    const Ref<SceneObject> holder = SceneObject::create("Neons", &under);
    const Ref<Vekt_VehicleUpgrade_NeonManager> manager = holder->add<Vekt_VehicleUpgrade_NeonManager>();
    manager->neon_Null = glow("neon_nenhum", Color::clear());
    const Asset<Texture> pool = glowPool();
    for (const Color color : {Color(0.1f, 0.9f, 1, 0.9f), Color(1, 0.15f, 0.8f, 0.9f), Color(0.3f, 1, 0.2f, 0.9f)}) {
        Asset<Material> light = Material::unlit("neon", color);
        // Additive, so the glow brightens the road beneath instead of covering it.
        light->makeTransparent(BlendMode::Additive);
        light->setBaseMap(pool);
        manager->neons.push_back(light);
    }
    const Ref<SceneObject> neon = SceneObject::create("Neon", holder);
    const float ground = size.toCar({0, 0.02f, 0}).y;
    // The sheet is 1.6 times the car's width and 1.35 times its length, so the light spills out
    // past the body on every side.
    const Ref<MeshRenderer> light =
        sheet(neon, "Luz", {0, ground, (size.rearZ + size.frontZ) / 2},
              {size.halfWidth * 3.2f, 0.005f, (size.frontZ - size.rearZ) * 1.35f}, manager->neon_Null);
    neon->add<Vekt_VehicleUpgrade_Neon>()->neonRenderer = light;
    neon->setActive(false);
}

void addDecals(const CarDimensions& size, SceneObject& under) {
    const Ref<SceneObject> holder = SceneObject::create("Adesivos", &under);
    const Ref<Vekt_VehicleUpgrade_DecalManager> manager = holder->add<Vekt_VehicleUpgrade_DecalManager>();
    manager->decal_Null = glow("adesivo_nenhum", Color::clear());
    for (const Color color : {Color::hex(0xf4f4f4), Color::hex(0x111111), Color::hex(0xffc20e)})
        manager->decals.push_back(Material::lit("adesivo", color, 0.5f));
    const float stripe = size.toCar({0, (size.sill + size.waist) / 2, 0}).y;
    const float length = (size.frontZ - size.rearZ) * 0.6f, middle = (size.rearZ + size.frontZ) / 2;
    const float bonnet = size.toCar({0, size.waist, 0}).y + 0.02f;
    // Each row also names the manager's field that its decal goes into, so one loop can fill all
    // four. The offsets keep the sheets off the bodywork: a side sheet 0.004 thick, centred 0.012
    // out, leaves a gap of 0.01.
    const struct {
        const char* name;
        Vec3 centre, extent;
        Ref<Vekt_VehicleUpgrade_Decal> Vekt_VehicleUpgrade_DecalManager::*side;
    } sides[] = {
        {"Adesivo Frente",
         {0, bonnet, size.frontZ - 0.55f},
         {0.3f, 0.004f, 0.7f},
         &Vekt_VehicleUpgrade_DecalManager::decalFront},
        {"Adesivo Traseira",
         {0, stripe, size.rearZ - 0.01f},
         {0.8f, 0.08f, 0.004f},
         &Vekt_VehicleUpgrade_DecalManager::decalBack},
        {"Adesivo Esquerda",
         {-size.halfWidth - 0.012f, stripe, middle},
         {0.004f, 0.1f, length},
         &Vekt_VehicleUpgrade_DecalManager::decalLeft},
        {"Adesivo Direita",
         {size.halfWidth + 0.012f, stripe, middle},
         {0.004f, 0.1f, length},
         &Vekt_VehicleUpgrade_DecalManager::decalRight},
    };
    for (const auto& each : sides) {
        const Ref<SceneObject> decal = SceneObject::create(each.name, holder);
        // Starts with the clear material, so a decal switched on before a design is chosen shows
        // nothing.
        const Ref<MeshRenderer> face = sheet(decal, "Face", each.centre, each.extent, manager->decal_Null);
        const Ref<Vekt_VehicleUpgrade_Decal> part = decal->add<Vekt_VehicleUpgrade_Decal>();
        part->decalRenderer = face;
        (*manager).*each.side = part;
        decal->setActive(false);
    }
}

} // namespace

// The holder hangs under the root, beside the model rather than in it, so part positions are in
// the root's space. The save name depends only on the car's id, so "sabre" gives
// "Vekt_Loadout_sabre_Completo" and two cars with the same id share one name.
void fitCarCustomization(const CarDimensions& size, SceneObject& root, SceneObject& model) {
    const Ref<SceneObject> holder = SceneObject::create("Customizacao", &root);
    const Ref<Vekt_Customizer> customizer = holder->add<Vekt_Customizer>();
    // A stable name, so that the loadout is found again after a restart.
    customizer->saveFileName = "Vekt_Loadout_" + std::string(size.id) + "_Completo";
    // After the behaviour preset, which is applied after the first step and sets the traction help that the
    // handling level scales from.
    customizer->initializeMethod = Vekt_Customizer::InitializeMethod::DelayedWithFixedUpdate;

    const Ref<SceneObject> paints = SceneObject::create("Pintura", holder);
    const Ref<Vekt_VehicleUpgrade_PaintManager> paint = paints->add<Vekt_VehicleUpgrade_PaintManager>();
    const Ref<Vekt_VehicleUpgrade_Paint> painter =
        SceneObject::create("Paint_1", paints)->add<Vekt_VehicleUpgrade_Paint>();
    painter->paintMaterial = bodyPaint(model);
    // Needs the painter above to be in place, with its material set.
    paint->GetAllPainters();

    SceneObject::create("Rodas", holder)->add<Vekt_VehicleUpgrade_WheelManager>();
    const Ref<SceneObject> levels = SceneObject::create("Melhorias", holder);
    const Ref<Vekt_VehicleUpgrade_UpgradeManager> upgrades = levels->add<Vekt_VehicleUpgrade_UpgradeManager>();
    upgrades->Engine();
    upgrades->Brake();
    upgrades->Handling();
    upgrades->Speed();
    SceneObject::create("Ajustes", holder)->add<Vekt_VehicleUpgrade_CustomizationManager>();
    addSpoilers(size, *holder);
    addSirens(size, *holder);
    addNeon(size, *holder);
    addDecals(size, *holder);
}

} // namespace content
