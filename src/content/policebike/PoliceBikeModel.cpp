#include "content/bikes/BikeModels.h"
#include "content/bikes/Fittings.h"
#include "content/kit/Export.h"
#include "content/kit/Lettering.h"
#include "content/kit/Shapes.h"
#include "content/policebike/PoliceBike.h"
#include "content/sounds/GrainEngines.h"
#include "content/vehicles/Assembly.h"
#include "engine/Prelude.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/bike/engine/granular/RoncoGranular.h"

#include <functional>
#include <map>
#include <mutex>
#include <set>

// The police motorcycle: the tall trail single of the catalogue in white, with crash bars, a top box carrying the
// light bar and strobes beside the headlamp. Its painted panels take the livery from a side-on texture.
namespace content {

using namespace finish;

namespace {

constexpr const char* kFolder = "ZavivuvAzuv/MotoPolicial/copbike/";
constexpr const char* kTrimPath = "Materiais/Veiculos/acabamento";
constexpr const char* kLensPath = "Materiais/Veiculos/lente_farol";
constexpr const char* kGlassPath = "Materiais/Veiculos/vidro";

// The livery texture: the right side on its left half, the left side on its right half, each seen side on.
constexpr int kLiveryWidth = 1024;
constexpr int kLiveryHeight = 512;
constexpr float kBackZ = -1.15f, kFrontZ = 1.15f;
constexpr float kLowY = 0.3f, kHighY = 1.5f;

constexpr Finish kRedLens = lens(0xe0141e);
constexpr Finish kBlueLens = lens(0x1a4dff);
constexpr Finish kBoxPlastic{0x1b1c1f, 0.f, 0.5f};

BikeDimensions rocamDimensions() {
    BikeDimensions size = bikeDimensions("XRE");
    size.id = "ROCAM";
    size.massKg = 280;
    return size;
}

Vec2 liveryUv(Vec3 point) {
    const float along = math::clamp01((point.z - kBackZ) / (kFrontZ - kBackZ));
    const float up = math::clamp01((point.y - kLowY) / (kHighY - kLowY));
    return point.x >= 0 ? Vec2(along * 0.5f, up) : Vec2(0.5f + (1 - along) * 0.5f, up);
}

/// The painted vertices take their place on the livery; the trail bike's lime flash goes black.
void prepareSurfaces(MeshBuilder& mesh) {
    const auto paint = static_cast<size_t>(VehicleSlot::Paint);
    if (mesh.slots.size() > paint)
        for (const MeshBuilder::Index index : mesh.slots[paint])
            mesh.vertices[index].uv = liveryUv(mesh.vertices[index].position);
    for (Vertex& vertex : mesh.vertices) {
        const Color c = vertex.color;
        if (c.g > 0.8f && c.r > 0.75f && c.b < 0.35f) vertex.color = Color::hex(0x1d1e21);
    }
}

void addTopBox(Bike& bike) {
    VehiclePart& box = bike.model.addPart("bau", bikeNode::kBody);
    const Vec3 centre{0, 1.1f, -0.74f};
    box.add(content::box({0.4f, 0.3f, 0.36f}, 0.045f, 3).move(centre), kBoxPlastic);
    box.add(content::box({0.41f, 0.025f, 0.37f}, 0.01f).move(centre + Vec3(0, 0.02f, 0)), kGraphite);
    box.add(content::box({0.3f, 0.05f, 0.012f}, 0.005f).move(centre + Vec3(0, -0.02f, -0.184f)), kTailLamp);
    box.add(content::box({0.04f, 0.2f, 0.04f}, 0.01f).move({0, 0.93f, -0.72f}), kBlack);
    box.add(letteringMesh("POLÍCIA", 0.045f).rotate(0, 180, 0).move(centre + Vec3(0, 0.06f, -0.1815f)), kWhite);
    for (const float side : {1.f, -1.f})
        box.add(letteringMesh("190", 0.05f).rotate(0, side * 90, 0).move(centre + Vec3(side * 0.2015f, 0.05f, 0)),
                kWhite);
}

void addStrobes(Bike& bike) {
    VehiclePart& front = bike[bikeNode::kFront];
    for (const float side : {1.f, -1.f}) {
        const Vec3 at{side * 0.11f, 1.02f, 0.8f};
        front.add(cylinder(at - Vec3(0, 0, 0.015f), at + Vec3(0, 0, 0.015f), 0.024f, 10), kBlack);
        front.add(cylinder(at + Vec3(0, 0, 0.014f), at + Vec3(0, 0, 0.026f), 0.019f, 10),
                  side > 0 ? kBlueLens : kRedLens);
    }
}

void addPoliceBodywork(Bike& bike) {
    xreStyle().addBodywork(bike);
    addCrashBars(bike, {{0.13, 0.86, 0.5}, {0.27, 0.72, 0.46}, {0.29, 0.46, 0.36}, {0.16, 0.3, 0.22}}, kBlack);
    addTopBox(bike);
    addStrobes(bike);
}

BikeStyle rocamStyle() {
    BikeStyle style = xreStyle();
    style.paint = 0xf4f4f2;
    style.registration = "DPM1R90";
    style.wheels = {.rim = kBlack, .tread = BikeTread::Road, .twinDiscs = false};
    style.frameFinish = kBlack;
    style.swingArm = kBlack;
    style.fork = kGraphite;
    style.addBodywork = addPoliceBodywork;
    return style;
}

/// Is `name` below `ancestor` in the model's tree, or the ancestor itself?
bool within(const VehicleModel& model, std::string_view name, std::string_view ancestor) {
    std::map<std::string_view, std::string_view> parents;
    for (const VehiclePart& part : model.parts()) parents[part.name] = part.parent;
    for (std::string_view at = name; !at.empty(); at = parents[at])
        if (at == ancestor) return true;
    return false;
}

struct Materials {
    Asset<Material> paint, trim, lens, glass, black;
};

Asset<Material> fairingMaterial(Asset<Texture> livery) {
    Asset<Material> material = Material::lit("LATARIA", Color::white(), 0.62f, 0.12f);
    material->setFloat("_ClearCoat", 1);
    litByStreetLamps(*material);
    material->setBaseMap(std::move(livery));
    return material;
}

Asset<Material> blackMaterial() {
    Asset<Material> material = Material::lit("Preto 000000", Color::hex(0x101012), 0.5f);
    litByStreetLamps(*material);
    return material;
}

Ref<SceneObject> node(const std::string& name, SceneObject& parent, Vec3 at) {
    const Ref<SceneObject> made = SceneObject::create(name, &parent);
    made->transform()->setPosition(at);
    return made;
}

void draw(SceneObject& object, MeshBuilder mesh, const Materials& materials) {
    if (mesh.empty()) return;
    mesh.move(-object.transform()->position());
    const std::array<Asset<Material>, kVehicleSlotCount> bySlot{materials.paint, materials.trim, materials.lens,
                                                                materials.glass};
    std::vector<Asset<Material>> used;
    for (const int slot : dropEmptySlots(mesh)) used.push_back(bySlot.at(size_t(slot)));
    // Nothing reshapes the police bike: once drawn, only the chip needs its vertices.
    const Asset<Mesh> made = toMesh(mesh, object.name());
    made->releaseVerticesAfterUpload();
    MeshRenderer::addTo(object, made, std::move(used));
}

/// The light bar on the top box, red to the left and blue to the right; its node marks the right lamp.
MeshBuilder lightBar(Vec3 centre) {
    MeshBuilder bar = finished(box({0.36f, 0.05f, 0.09f}, 0.012f, 2).move(centre), kBlack);
    bar.add(finished(box({0.16f, 0.055f, 0.075f}, 0.02f, 2).move(centre + Vec3(-0.09f, 0.045f, 0)), kRedLens));
    bar.add(finished(box({0.16f, 0.055f, 0.075f}, 0.02f, 2).move(centre + Vec3(0.09f, 0.045f, 0)), kBlueLens));
    return bar;
}

MeshBuilder sideStand(const BikeDimensions& size) {
    const Vec3 hinge = size.standHinge().withX(-math::abs(size.standHinge().x));
    const Vec3 foot{hinge.x - 0.2f, 0.015f, hinge.z - 0.12f};
    MeshBuilder stand = tube({hinge, foot}, 0.013f, 8);
    stand.add(box({0.05f, 0.012f, 0.07f}, 0.004f).move(foot));
    return stand;
}

/// What a worker made before the recipes ran: the bike's model and the livery that it wears, squeezed until the
/// bike is first drawn. Each is taken once.
struct MadeAhead {
    std::mutex mutex;
    std::optional<VehicleModel> model;
    std::map<std::string, Image::Squeezed, std::less<>> liveries;
};

MadeAhead& madeAhead() {
    static MadeAhead ahead;
    return ahead;
}

Image paintLivery(Color band, Color stripe, std::string_view flank, std::string_view tail);

Image::Squeezed liveryPicture(std::string_view name) {
    {
        const std::scoped_lock lock(madeAhead().mutex);
        if (auto found = madeAhead().liveries.extract(std::string(name))) return std::move(found.mapped());
    }
    return (name == "PoliciaSP" ? paintLivery(Color::hex(0x16171a), Color::hex(0xc8141c), "POLÍCIA", "ROCAM")
                                : paintLivery(Color::hex(0x14306e), Color::hex(0x3d9bea), "PMERJ", "POLÍCIA"))
        .squeeze();
}

/// The other livery is painted when the station's screen or a saved choice first asks for it: painted ahead, it
/// held 2 MB of pixels that most rides never show.
void modelAhead() {
    VehicleModel model = modelBike(rocamDimensions(), rocamStyle());
    Image::Squeezed sp = liveryPicture("PoliciaSP");
    const std::scoped_lock lock(madeAhead().mutex);
    madeAhead().model = std::move(model);
    madeAhead().liveries.insert_or_assign("PoliciaSP", std::move(sp));
}

/// The same model either way: it depends on nothing but the bike's measurements and looks.
VehicleModel takeModel() {
    {
        const std::scoped_lock lock(madeAhead().mutex);
        if (madeAhead().model) return *std::exchange(madeAhead().model, std::nullopt);
    }
    return modelBike(rocamDimensions(), rocamStyle());
}

Ref<SceneObject> buildModel() {
    const BikeDimensions size = rocamDimensions();
    VehicleModel model = takeModel();
    const Materials materials{fairingMaterial(Resources::load<Texture>(std::string(kFolder) + "PoliciaSP")),
                              Resources::load<Material>(kTrimPath), Resources::load<Material>(kLensPath),
                              Resources::load<Material>(kGlassPath), blackMaterial()};

    using namespace bikeNode;
    MeshBuilder body, forks, bars, front, rear;
    for (const VehiclePart& part : model.parts()) {
        MeshBuilder mesh = part.mesh;
        prepareSurfaces(mesh);
        if (within(model, part.name, kFrontWheel))
            front.add(mesh);
        else if (within(model, part.name, kHandlebar))
            bars.add(mesh);
        else if (within(model, part.name, kSteeringParent))
            forks.add(mesh);
        else if (within(model, part.name, kRearWheel))
            rear.add(mesh);
        else
            body.add(mesh);
    }

    const Ref<SceneObject> root = SceneObject::create("copbike");
    const Vec3 head = size.steeringAxisAt(size.topYokeHeight);
    draw(*node("__mg_.001", *root, {}), body, materials);
    node("__sp_", *root, {});
    node("plate_rear", *root, size.fenderTip);
    const Ref<SceneObject> forkNode = node("forks_front", *root, head);
    draw(*forkNode, forks, materials);
    draw(*node("wheel_front", *forkNode, size.front.axle()), front, materials);
    const Ref<SceneObject> barNode = node("handlebars", *root, head);
    draw(*barNode, bars, materials);
    node("bargrip", *barNode, size.grip);
    draw(*node("wheel_rear", *root, size.rear.axle()), rear, materials);
    node("ped_frontseat", *root, size.seat);
    const Vec3 barCentre{0, 1.28f, -0.76f};
    draw(*node("f_coplight", *root, barCentre + Vec3(0.16f, 0, 0)), lightBar(barCentre), materials);
    const Ref<SceneObject> stand = node("f_fpeg1", *root, size.standHinge());
    MeshBuilder standMesh = sideStand(size);
    standMesh.move(-stand->transform()->position());
    MeshRenderer::addTo(*stand, toMesh(standMesh, "f_fpeg1"), {materials.black});
    node("digits", *root, size.cluster.centre);
    // The trail single's engine, which the police bike plays; switched off here, it is only read.
    const Ref<SceneObject> engine = node("ronco_xre", *root, size.swingArmPivot + Vec3{0, -0.03f, 0.27f});
    engine->setActive(false);
    const Ref<KelsaBikeIntegration::RoncoGranular> sound = engine->add<KelsaBikeIntegration::RoncoGranular>();
    sounds::fitGrainEngine(*sound, kPoliceBikeEngine);
    // Its bank is made on a worker from here, while the start screen shows: the reserve warmed on the way in would
    // otherwise make it on the main thread.
    sound->PrepararOPacote();
    MeshBuilder far = model.farMesh();
    prepareSurfaces(far);
    far.add(lightBar(barCentre));
    draw(*node("chassis_vlo", *root, {}), far, materials);
    return root;
}

/// One livery, side on: `band` along the lower panels, `stripe` above it, and the lettering on the flanks.
Image paintLivery(Color band, Color stripe, std::string_view flank, std::string_view tail) {
    Painter picture(kLiveryWidth, kLiveryHeight, Color::hex(0xf4f4f2));
    const auto px = [](float z, float y, bool right) {
        const Vec2 uv = liveryUv({right ? 1.f : -1.f, y, z});
        return Vec2(uv.x * kLiveryWidth, uv.y * kLiveryHeight);
    };
    for (const bool right : {true, false}) {
        const auto rect = [&](float z0, float y0, float z1, float y1, Color color) {
            const Vec2 a = px(z0, y0, right), b = px(z1, y1, right);
            picture.rect(minEach(Vec3(a), Vec3(b)).xy(), maxEach(Vec3(a), Vec3(b)).xy(), color);
        };
        rect(kBackZ, kLowY, kFrontZ, 0.82f, band);
        rect(kBackZ, 0.82f, kFrontZ, 0.85f, stripe);
        rect(kBackZ, 0.955f, kFrontZ, 0.972f, stripe);
        picture.text(flank, px(0.36f, 0.895f, right), 0.06f * kLiveryHeight / (kHighY - kLowY), band,
                     0.58f * kLiveryWidth / 2 / (kFrontZ - kBackZ), 0.2f);
        picture.text(tail, px(-0.6f, 0.875f, right), 0.045f * kLiveryHeight / (kHighY - kLowY), band, 1e9f, 0.2f);
        picture.text("190", px(0.9f, 1.13f, right), 0.05f * kLiveryHeight / (kHighY - kLowY), band);
    }
    return toImage(picture);
}

Asset<Texture> livery(std::string_view name) {
    // Flat panels and lettering: five and six bits a channel paint them the same, at half the bytes. Squeezed, they
    // wait for the bike's first draw in a small part of their 2 MB of pixels.
    return Texture::createSqueezed(liveryPicture(name), {TextureFilter::Trilinear, TextureWrap::Clamp, true, false},
                                   TextureFormat::Rgb565);
}

} // namespace

void installPoliceOfficer();

void installPoliceBikes() {
    const std::string folder = kFolder;
    Resources::define<Texture>(folder + "PoliciaSP", [] { return livery("PoliciaSP"); });
    Resources::define<Texture>(folder + "PoliciaRJ", [] { return livery("PoliciaRJ"); });
    Resources::define<Texture>(folder + "rocam_sp",
                               [folder] { return Resources::load<Texture>(folder + "PoliciaSP"); });
    Resources::define<Texture>(folder + "rocam_rj",
                               [folder] { return Resources::load<Texture>(folder + "PoliciaRJ"); });
    // Modelling and painting take most of the recipe's time; they are done beside the game.
    Resources::defineTemplate(folder + "copbike", buildModel, modelAhead);
    installPoliceOfficer();
}

} // namespace content
