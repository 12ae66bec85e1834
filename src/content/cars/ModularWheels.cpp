/*
 * Models the workshop's wheels and registers the function that assembles them as a catalogue
 * resource. Tyres, rims and the disc are profiles turned round the x axis, with the outer face
 * towards +x, so they fit together without being turned. `catalogue` makes one disc and one
 * caliper for the whole set, then a tyre and its rims for each size. Meshes use a single material
 * slot, except the caliper, which has two.
 */
#include "content/cars/ModularWheels.h"

#include "content/kit/Export.h"
#include "content/kit/Shapes.h"
#include "content/vehicles/Bodywork.h"
#include "content/vehicles/VehicleModel.h"
#include "engine/Prelude.h"
#include "engine/render/Material.h"
#include "game/workshop/car/rodas/CatalogoDeRodas.h"

namespace content {

using namespace finish;
using KelsaRodas::CatalogoDeRodas;
using KelsaRodas::MedidaDePneu;
using KelsaRodas::ModeloDeAro;

namespace {

constexpr const char* kTrimPath = "Materiais/Veiculos/acabamento";
constexpr float kInch = 0.0254f;
constexpr int kSegments = 28;
constexpr float kDiscRadius = 0.16f; ///< Of the disc mesh; each rim scales it to sit inside itself.

// Width in millimetres, sidewall height as a percentage of the width, and rim diameter in inches,
// as tyre sizes are written.
struct Size {
    const char* name;
    int width, profile, rim;
};
constexpr Size kSizes[] = {
    {"225/40R18", 225, 40, 18}, {"245/45R17", 245, 45, 17}, {"275/35R19", 275, 35, 19},
    {"195/65R16", 195, 65, 16}, {"275/30R20", 275, 30, 20},
};

enum class Design { FiveSpoke, TenSpoke, TwinSpoke };
constexpr std::pair<Design, const char*> kDesigns[] = {
    {Design::FiveSpoke, "Cinco raios"}, {Design::TenSpoke, "Dez raios"}, {Design::TwinSpoke, "Raios duplos"}};

float rimRadius(const Size& size) {
    return size.rim * kInch / 2;
}
// Millimetres times percent, over 100 000, gives metres: 225/40R18 has a sidewall of 0.09 on a rim
// of 0.2286, so a radius of 0.3186.
float tyreRadius(const Size& size) {
    return rimRadius(size) + size.width * size.profile / 100000.f;
}

/// Round the x axis, its sidewall lettering face towards +x.
MeshBuilder tyre(const Size& size) {
    // The profile runs from the inner bead over the crown to the outer bead, and bulges to 1.02 of
    // the half width halfway up each sidewall.
    const float radius = tyreRadius(size), half = size.width / 2000.f, rim = rimRadius(size);
    const Outline profile{{rim, -half * 0.9f},
                          {(radius + rim) / 2, -half * 1.02f},
                          {radius - 0.014f, -half * 0.95f},
                          {radius, -half * 0.72f},
                          {radius, half * 0.72f},
                          {radius - 0.014f, half * 0.95f},
                          {(radius + rim) / 2, half * 1.02f},
                          {rim, half * 0.9f}};
    MeshBuilder mesh = finished(turned(profile, {}, kRight, kSegments), kRubber);
    // Tread grooves, dark rings round the crown.
    for (const float x : {-0.36f, 0.f, 0.36f})
        mesh.add(finished(
            turned({{radius + 0.001f, half * x - 0.006f}, {radius + 0.001f, half * x + 0.006f}}, {}, kRight, kSegments),
            kVoid));
    // The grooves lie 1 mm proud of the rubber so that they are not buried in it. Rubber and
    // grooves share slot 0, because the catalogue lists a single tyre material.
    return std::move(mesh.toSlot(0));
}

// Radial measures follow the rim radius, so one design fits each size, while most thicknesses stay
// fixed. The face sits at 0.82 of the half width, inside the tyre's sidewall: 0.092 for a 225.
MeshBuilder rim(const Size& size, Design design) {
    const float r = rimRadius(size), half = size.width / 2000.f, face = half * 0.82f;
    const Finish alloy = kAlloy;
    MeshBuilder mesh;
    // Barrel and lip; the inside of the barrel is dark so that the wheel reads deep.
    mesh.add(finished(
        turned({{r + 0.008f, face}, {r - 0.004f, face + 0.008f}, {r - 0.016f, face - 0.002f}}, {}, kRight, kSegments),
        alloy));
    // Starts at the very point where the lip ends, so that no gap shows between the two.
    mesh.add(finished(turned({{r - 0.016f, face - 0.002f}, {r - 0.02f, -half * 0.85f}, {r - 0.004f, -half * 0.9f}}, {},
                             kRight, kSegments),
                      kGraphite));
    // The hub, with its cap and nuts.
    mesh.add(finished(turned({{r * 0.3f, face - 0.05f}, {r * 0.27f, face - 0.01f}, {0, face}}, {}, kRight, 14), alloy));
    for (int i = 0; i < 5; ++i)
        mesh.add(finished(bolt({face - 0.005f, r * 0.17f, 0}, kRight, 0.008f).rotate(72.f * i, 0, 0), kChrome));
    // Builds a spoke pointing up and turns it round the axle. Its foot at 0.24 of the radius is
    // buried in the hub, which reaches 0.3, and its outer end meets the lip.
    const auto spoke = [&](float angle, float width, float depth) {
        const MeshBuilder piece =
            beam({face - 0.03f, r * 0.24f, 0}, {face - 0.012f, r - 0.014f, 0}, {width, depth}, 0.004f);
        mesh.add(finished(MeshBuilder(piece).rotate(angle, 0, 0), alloy));
    };
    switch (design) {
    case Design::FiveSpoke:
        for (int i = 0; i < 5; ++i) spoke(72.f * i, r * 0.2f, 0.03f);
        break;
    case Design::TenSpoke:
        for (int i = 0; i < 10; ++i) spoke(36.f * i, r * 0.085f, 0.026f);
        break;
    // Six pairs, each spoke 7 degrees off the pair's centre: the pair at 60 stands at 53 and 67.
    case Design::TwinSpoke:
        for (int i = 0; i < 6; ++i)
            for (const float side : {-7.f, 7.f}) spoke(60.f * i + side, r * 0.07f, 0.028f);
        break;
    }
    return std::move(mesh.toSlot(0));
}

/// Behind the rim, inboard of the hub.
MeshBuilder disc() {
    MeshBuilder mesh = finished(turned({{kDiscRadius, -0.045f},
                                        {kDiscRadius, -0.02f},
                                        {kDiscRadius * 0.55f, -0.02f},
                                        {kDiscRadius * 0.5f, 0.f},
                                        {0, 0.f}},
                                       {}, kRight, kSegments),
                                kSteel);
    // A dark band where the friction ring meets the bell, 1 mm past the ring on either side so
    // that it shows.
    mesh.add(finished(turned({{kDiscRadius * 0.56f, -0.046f}, {kDiscRadius * 0.56f, -0.019f}}, {}, kRight, kSegments),
                      kGraphite));
    return std::move(mesh.toSlot(0));
}

/// Gripping the disc above and behind the hub: its body takes the caliper's colour, its bolts stay dark.
MeshBuilder caliper(Vec3 centre) {
    // White, so that the colour comes from the material alone and can be changed there.
    MeshBuilder body = finished(box({0.07f, 0.1f, 0.05f}, 0.01f, 2), gloss(0xffffff));
    body.rotate(45, 0, 0).move(centre);
    MeshBuilder details;
    for (const float y : {-0.03f, 0.03f})
        details.add(finished(bolt({0.036f, y, 0}, kRight, 0.007f).rotate(45, 0, 0).move(centre), kBlack));
    details.add(finished(box({0.012f, 0.07f, 0.02f}).rotate(45, 0, 0).move(centre + Vec3{0.036f, 0, 0}), kBlack));
    // Body in slot 0, bolts and pad in slot 1: the catalogue's MaterialDaPinca and
    // MaterialDaPincaSecundario, in that order.
    MeshBuilder mesh = std::move(body.toSlot(0));
    mesh.add(details, 1);
    return mesh;
}

Asset<CatalogoDeRodas> catalogue() {
    const Asset<CatalogoDeRodas> catalogo = makeAsset<CatalogoDeRodas>();
    const Asset<Material> trim = Resources::load<Material>(kTrimPath);
    catalogo->MaterialDoAro = trim;
    catalogo->MateriaisDoPneu = {trim};
    catalogo->MaterialDoDisco = trim;
    // A copy, because the red set below would otherwise colour each part that shares the trim
    // material.
    catalogo->MaterialDaPinca = trim->copy();
    catalogo->MaterialDaPinca->setName("pinca_de_freio");
    catalogo->MaterialDaPinca->setBaseColor(Color::hex(0xc71010));
    catalogo->MaterialDaPincaSecundario = trim;

    // A point 0.125 from the axle at 45 degrees, about 0.088 up and as much back; x = -0.033 is
    // the middle of the disc's thickness. The centre must be set before the caliper is modelled,
    // which reads it.
    const float elevation = 0.7071f * 0.125f;
    catalogo->CentroDaPinca = {-0.033f, elevation, -elevation};
    catalogo->Disco = toMesh(disc(), "Disco");
    catalogo->Pinca = toMesh(caliper(catalogo->CentroDaPinca), "Pinca");

    for (const Size& size : kSizes) {
        MedidaDePneu medida;
        medida.Nome = size.name;
        medida.Largura = size.width;
        medida.Perfil = size.profile;
        medida.Aro = size.rim;
        medida.Pneu = toMesh(tyre(size), std::string("Pneu ") + size.name);
        medida.Raio = tyreRadius(size);
        medida.MeiaLargura = size.width / 2000.f;
        medida.SinalDaFace = 1;
        // Brings the shared disc to 80% of the rim radius: for an 18-inch rim, 0.2286 * 0.8 / 0.16
        // = 1.143.
        const float discScale = rimRadius(size) * 0.8f / kDiscRadius;
        // The mesh name holds the design but not the size, so the same rim names recur under each
        // size.
        for (const auto& [design, name] : kDesigns)
            medida.Modelos.push_back(
                {name, toMesh(rim(size, design), std::string("Aro ") + name), Vec3::one() * discScale});
        catalogo->Medidas.push_back(std::move(medida));
    }
    return catalogo;
}

} // namespace

void installModularWheels() {
    Resources::define<CatalogoDeRodas>(std::string(CatalogoDeRodas::CaminhoNoResources), catalogue);
}

} // namespace content
