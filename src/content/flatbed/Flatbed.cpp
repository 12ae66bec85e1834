#include "content/flatbed/Flatbed.h"

#include "content/kit/Lettering.h"
#include "content/vehicles/Assembly.h"
#include "content/vehicles/Bodywork.h"
#include "game/police/guincho/caminhao/GuinchoDaCena.h"
#include "game/police/guincho/caminhao/LuzesDoGuincho.h"

#include <mutex>
#include <optional>

namespace content {

namespace {

using namespace finish;
using KelsaGuincho::GuinchoDaCena;

/// The city's truck, modelled on a worker before the city is built.
std::mutex g_aheadMutex;
std::optional<VehicleModel> g_ahead;

// Everything is drawn in the truck's body frame (x right, y up from the road, z forward, origin under the reference
// point) and turned into the model's own axes at the end, so the impound's measures hold by construction.
constexpr float kPivo = GuinchoDaCena::AlturaDoPivo;
constexpr float kRaio = GuinchoDaCena::RaioDaRoda;
constexpr float kEixoF = GuinchoDaCena::EixoDaFrente;
constexpr float kEixoT = -GuinchoDaCena::EixoDeTras;
constexpr float kFrente = GuinchoDaCena::Dianteira;
constexpr float kRabo = GuinchoDaCena::Rabo;
constexpr float kCabeceira = GuinchoDaCena::Cabeceira;
constexpr float kTopo = kPivo + GuinchoDaCena::Topo;
constexpr float kFundo = kPivo + GuinchoDaCena::Fundo;
constexpr float kDobradicaZ = GuinchoDaCena::DobradicaF;
constexpr float kDobradicaY = kPivo + GuinchoDaCena::DobradicaU;
/// The tandem's two axles, either side of the rear axle the impound steers by.
constexpr float kTandem = 0.66f;
constexpr float kBitola = 1.0f;
constexpr float kBitolaTras = 0.9f;
constexpr float kLarguraDoPneu = 0.28f;
constexpr float kMeiaLarguraDoLeito = 1.22f;
constexpr float kCabineTras = 1.42f;
constexpr float kCabineBaixo = 1.12f;
constexpr float kCabineTeto = 2.92f;
constexpr float kCabineMeia = 1.15f;
/// The tail's guard, under the end of the platform.
constexpr float kGuarda = -4.72f;

constexpr Finish kTinta = kPaint;
constexpr Finish kChassi{0x1a1b1d, 0.2f, 0.35f};
constexpr Finish kAcoDoLeito{0x6b6f74, 0.7f, 0.45f};
constexpr Finish kAcoEscuro{0x3a3d41, 0.6f, 0.4f};
constexpr Finish kAmarelo = gloss(0xf2b705);
constexpr Finish kAzul = gloss(0x1b3c8e);
constexpr Finish kInterior{0x2a2c30, 0.f, 0.3f};
constexpr Finish kRoda = gloss(0xe9e9e4);
constexpr Finish kAmbar = lens(0xff9a1a);

const Quat& paraOModelo() {
    // The model's +y runs along the body's forward and its +z along the body's up.
    static const Quat giro = Quat::look(kUp, kForward).inverse();
    return giro;
}

Vec3 noModelo(Vec3 corpo) {
    return paraOModelo() * (corpo - kUp * kPivo);
}

MeshBuilder noModelo(MeshBuilder mesh) {
    mesh.move(-kUp * kPivo).rotate(paraOModelo());
    return mesh;
}

const Outline& secaoDaCabine() {
    static const Outline secao{{0, 0},     {0.86f, 0},     {0.97f, 0.03f}, {1, 0.14f},
                               {1, 0.86f}, {0.97f, 0.97f}, {0.86f, 1},     {0, 1}};
    return secao;
}

std::vector<Station> estacoesDaCabine(float encolher) {
    const float b = kCabineBaixo + encolher, t = kCabineTeto - encolher, w = kCabineMeia - encolher;
    return {{kCabineTras, b + 0.04f, t - 0.05f, w - 0.04f},
            {kCabineTras + 0.08f, b, t, w},
            {2.9f, b, t, w},
            {3.22f, b - 0.01f, t - 0.04f, w},
            {3.4f, b - 0.02f, t - 0.3f, w},
            {3.47f, b - 0.02f, t - 0.9f, w - 0.01f},
            {kFrente - encolher, b, t - 1.4f, w - 0.05f}};
}

/// The cab over the front axle, with its windows, doors, grille and lamps.
void cabine(VehiclePart& parte) {
    MeshBuilder pele = hull(secaoDaCabine(), estacoesDaCabine(0), 4);
    parte.add(cutOut(pele, seenFromFront({{-1.02f, 2.1f}, {1.02f, 2.1f}, {0.97f, 2.86f}, {-0.97f, 2.86f}}, 3.2f)),
              kGlass);
    parte.add(cutOut(pele, seenFromSide({{2.32f, 2.08f}, {3.16f, 2.08f}, {3.12f, 2.84f}, {2.32f, 2.84f}})), kGlass);
    parte.add(cutOut(pele, seenFromBehind({{-0.58f, 2.25f}, {0.58f, 2.25f}, {0.58f, 2.72f}, {-0.58f, 2.72f}}, 1.7f)),
              kGlass);
    parte.add(
        cutOut(pele, seenFromSide({{kCabineTras, 1.58f}, {kFrente, 1.58f}, {kFrente, 1.7f}, {kCabineTras, 1.7f}})),
        kAzul);
    parte.add(
        cutOut(pele, seenFromSide({{kCabineTras, 1.5f}, {kFrente, 1.5f}, {kFrente, 1.55f}, {kCabineTras, 1.55f}})),
        kAmarelo);
    parte.add(flankLettering(pele, "GUINCHO", {2.78f, 1.87f}, 0.2f), kAzul);
    parte.add(flankLettering(pele, "REMOÇÃO 24H", {2.78f, 1.36f}, 0.09f), kBlack);
    parte.add(pele, kTinta);

    // Inside, seen through the glass.
    parte.add(hull(secaoDaCabine(), estacoesDaCabine(0.04f), 2).flip(), kInterior);
    for (const float x : {-0.55f, 0.5f}) {
        parte.add(box({0.52f, 0.14f, 0.5f}, 0.04f).move({x, 1.62f, 2.55f}), kSeat);
        parte.add(box({0.52f, 0.7f, 0.12f}, 0.05f).rotate(-12, 0, 0).move({x, 2.0f, 2.25f}), kSeat);
    }
    parte.add(box({2.1f, 0.3f, 0.35f}, 0.05f).move({0, 1.98f, 3.2f}), kPlastic);
    parte.add(torus(0.2f, 0.022f, 20, 6).rotate(62, 0, 0).move({-0.55f, 2.22f, 3.0f}), kBlack);

    // Door seams, handles and the steps below them.
    for (const float z : {2.22f, 3.3f})
        parte.addPair(box({0.012f, 1.68f, 0.012f}).move({kCabineMeia + 0.002f, 1.98f, z}), kBlack);
    parte.addPair(box({0.012f, 0.012f, 1.08f}).move({kCabineMeia + 0.002f, 2.86f, 2.76f}), kBlack);
    parte.addPair(box({0.03f, 0.04f, 0.16f}, 0.01f).move({kCabineMeia + 0.015f, 2.0f, 2.4f}), kChrome);
    for (const float y : {0.58f, 0.88f})
        parte.addPair(box({0.3f, 0.04f, 0.62f}, 0.01f).move({kCabineMeia - 0.12f, y, 2.88f}), kAlloy);
    parte.addPair(box({0.05f, 0.62f, 0.05f}).move({kCabineMeia - 0.02f, 0.82f, 2.56f}), kChassi);
    parte.addPair(box({0.05f, 0.62f, 0.05f}).move({kCabineMeia - 0.02f, 0.82f, 3.2f}), kChassi);

    // Front: grille, lamps, bumper and plate.
    const float rosto = kFrente + 0.005f;
    parte.add(box({1.5f, 0.3f, 0.02f}).move({0, 1.5f, rosto}), kVoid);
    for (int i = 0; i < 5; ++i)
        parte.add(box({1.46f, 0.022f, 0.03f}).move({0, 1.38f + 0.06f * i, rosto + 0.006f}), kChrome);
    parte.addPair(box({0.36f, 0.16f, 0.04f}, 0.012f).move({0.74f, 1.26f, rosto}), kHeadlamp);
    parte.addPair(box({0.12f, 0.16f, 0.04f}, 0.012f).move({1.0f, 1.26f, rosto}), kSignal);
    parte.add(box({2.42f, 0.36f, 0.2f}, 0.04f).move({0, 0.86f, kFrente - 0.08f}), kPlastic);
    parte.addPair(box({0.2f, 0.08f, 0.04f}, 0.01f).move({0.95f, 0.86f, kFrente + 0.03f}), kHeadlamp);
    parte.mesh.add(numberPlate("GNC2E40", {0.4f, 0.13f}).rotate(0, 180, 0).move({0, 0.86f, kFrente + 0.025f}));
    parte.add(box({2.1f, 0.05f, 0.3f}, 0.01f).move({0, kCabineTeto - 0.02f, 3.3f}), kBlack);

    // Mirrors on their arms, and the amber light bar on the roof.
    for (const float s : {-1.f, 1.f}) {
        parte.add(cylinder({s * 1.12f, 2.32f, 3.22f}, {s * 1.38f, 2.5f, 3.3f}, 0.018f, 6), kBlack);
        parte.add(cylinder({s * 1.12f, 2.78f, 3.2f}, {s * 1.38f, 2.62f, 3.3f}, 0.018f, 6), kBlack);
        parte.add(box({0.07f, 0.44f, 0.2f}, 0.02f).move({s * 1.4f, 2.55f, 3.3f}), kBlack);
        parte.add(box({0.012f, 0.38f, 0.16f}).move({s * 1.4f, 2.55f, 3.2f}).rotate(0, 0, 0), kMirror);
    }
    parte.add(box({1.5f, 0.04f, 0.3f}, 0.01f).move({0, kCabineTeto + 0.015f, 2.85f}), kBlack);
    parte.add(box({1.4f, 0.09f, 0.24f}, 0.03f).move({0, kCabineTeto + 0.075f, 2.85f}), kAmbar);
    parte.addPair(box({0.12f, 0.08f, 0.06f}, 0.01f).move({0.5f, kCabineTeto + 0.02f, 3.26f}), kAmbar);
}

/// Ladder frame, tank, battery box, mudguards, the tail's guard and lamps, and the hinge: all that stays put.
void chassi(VehiclePart& parte) {
    parte.addPair(boxBetween({0.39f, 0.72f, -4.78f}, {0.47f, 0.98f, 3.3f}), kChassi);
    for (const float z : {-4.6f, -3.1f, -1.6f, 0.f, 1.5f, 3.1f})
        parte.add(box({0.78f, 0.16f, 0.1f}).move({0, 0.85f, z}), kChassi);
    parte.add(cylinder({-0.8f, 0.66f, -1.7f}, {-0.8f, 0.66f, -0.55f}, 0.27f, 20), kAlloy);
    for (const float z : {-1.45f, -0.8f}) parte.add(box({0.5f, 0.04f, 0.06f}).move({-0.78f, 0.94f, z}), kChassi);
    parte.add(box({0.56f, 0.46f, 0.62f}, 0.02f).move({0.8f, 0.68f, -1.0f}), kChassi);
    parte.add(box({0.5f, 0.04f, 0.58f}).move({0.8f, 0.93f, -1.0f}), kAcoEscuro);
    parte.add(cylinder({0.7f, 0.55f, 0.2f}, {0.7f, 0.55f, 1.1f}, 0.13f, 14), kAcoEscuro);

    // Tandem mudguards, under the platform and clear of the tyres.
    for (const float s : {-1.f, 1.f}) {
        parte.add(
            boxBetween({s * 0.62f, 1.085f, kEixoT - kTandem - 0.62f}, {s * 1.26f, 1.11f, kEixoT + kTandem + 0.62f}),
            kChassi);
        parte.add(
            boxBetween({s * 1.24f, 0.82f, kEixoT - kTandem - 0.62f}, {s * 1.27f, 1.11f, kEixoT + kTandem + 0.62f}),
            kChassi);
        parte.add(box({0.02f, 0.55f, 0.5f}).move({s * 1.0f, 0.5f, kEixoT - kTandem - 0.7f}), kRubber);
        // Front mudguards arched over the tyres, below the cab.
        constexpr int kPecas = 9;
        const float raio = kRaio + 0.07f;
        for (int i = 0; i < kPecas; ++i) {
            const float a = math::lerp(12.0f, 168.0f, (float(i) + 0.5f) / kPecas) * math::kDegToRad;
            const float corda = 2 * raio * std::sin((168.0f - 12.0f) / kPecas / 2 * math::kDegToRad) + 0.01f;
            const Vec3 centro{s * kBitola, kRaio + raio * std::sin(a), kEixoF + raio * std::cos(a)};
            parte.add(box({0.36f, 0.03f, corda}).rotate(-(a * math::kRadToDeg - 90), 0, 0).move(centro), kPlastic);
        }
    }

    // The hinge the platform tilts about, and the guard and lamps at the tail.
    parte.add(
        cylinder({-0.75f, kDobradicaY - 0.02f, kDobradicaZ}, {0.75f, kDobradicaY - 0.02f, kDobradicaZ}, 0.07f, 14),
        kAcoEscuro);
    parte.addPair(box({0.14f, 0.22f, 0.2f}).move({0.6f, kDobradicaY - 0.1f, kDobradicaZ + 0.05f}), kChassi);
    for (int i = 0; i < 8; ++i)
        parte.add(box({0.28f, 0.14f, 0.08f}).move({0.28f * (i - 3.5f), 0.5f, kGuarda}),
                  i % 2 ? kWhite : gloss(0xd41c1c));
    parte.addPair(box({0.08f, 0.4f, 0.08f}).move({0.42f, 0.74f, kGuarda + 0.04f}), kChassi);
    parte.addPair(box({0.22f, 0.1f, 0.04f}, 0.01f).move({0.9f, 0.5f, kGuarda - 0.02f}), kTailLamp);
    parte.mesh.add(numberPlate("GNC2E40", {0.4f, 0.13f}).move({0, 0.66f, kGuarda - 0.05f}));
}

/// The subframe the platform slides on: two rails from the hinge to the cab.
void trilhos(VehiclePart& parte) {
    parte.addPair(boxBetween({0.42f, 0.98f, kDobradicaZ + 0.12f}, {0.56f, kFundo - 0.015f, 1.2f}), kAcoEscuro);
    for (const float z : {-3.6f, -2.0f, -0.4f, 1.0f})
        parte.add(box({1.0f, 0.05f, 0.08f}).move({0, 1.06f, z}), kAcoEscuro);
    parte.addPair(cylinder({0.49f, 1.04f, -0.2f}, {0.49f, 1.04f, -2.4f}, 0.06f, 10), kChrome);
}

/// The steel platform with its rails, headboard, winch and tail lamps. It tilts and slides as one.
void plataforma(VehiclePart& parte) {
    const float w = kMeiaLarguraDoLeito;
    parte.add(boxBetween({-w, kFundo, kRabo + 0.02f}, {w, kTopo, kCabeceira}, 0.015f), kAcoDoLeito);
    // Anti-slip ribs across the deck.
    for (float z = kRabo + 0.35f; z < kCabeceira - 0.45f; z += 0.32f)
        parte.add(box({2 * w - 0.16f, 0.012f, 0.03f}).move({0, kTopo + 0.006f, z}), kAcoEscuro);
    // Rails along both edges, yellow with black chevrons at the tail.
    for (const float s : {-1.f, 1.f}) {
        parte.add(boxBetween({s * w, kFundo, kRabo + 0.6f}, {s * (w + 0.045f), kTopo + 0.07f, kCabeceira}), kAmarelo);
        for (int i = 0; i < 6; ++i)
            parte.add(boxBetween({s * w, kFundo, kRabo + 0.1f * i},
                                 {s * (w + 0.045f), kTopo + 0.07f, kRabo + 0.1f * i + 0.1f}),
                      i % 2 ? kAmarelo : kBlack);
        for (float z = kRabo + 0.8f; z < kCabeceira - 0.3f; z += 0.9f)
            parte.add(box({0.05f, 0.05f, 0.16f}).move({s * (w + 0.024f), kTopo + 0.02f, z}), kVoid);
    }
    // Tail edge, with its lamps.
    parte.add(boxBetween({-w, kFundo, kRabo}, {w, kTopo, kRabo + 0.04f}), kAcoEscuro);
    parte.addPair(box({0.24f, 0.06f, 0.03f}, 0.008f).move({0.95f, (kFundo + kTopo) / 2, kRabo - 0.01f}), kTailLamp);
    parte.addPair(box({0.1f, 0.06f, 0.03f}, 0.008f).move({0.7f, (kFundo + kTopo) / 2, kRabo - 0.01f}), kSignal);

    // Headboard: two posts, rails and a grid, with lamps on top.
    const float z = kCabeceira - 0.05f, topo = 2.55f;
    parte.addPair(boxBetween({1.04f, kTopo, z - 0.05f}, {1.14f, topo, z + 0.05f}), kChassi);
    for (const float y : {kTopo + 0.08f, 1.9f, topo - 0.04f})
        parte.add(box({2.2f, 0.08f, 0.1f}).move({0, y, z}), kChassi);
    for (int i = 1; i < 10; ++i)
        parte.add(box({0.025f, topo - kTopo - 0.1f, 0.025f}).move({-1.04f + 0.208f * i, (kTopo + topo) / 2, z}),
                  kChassi);
    parte.addPair(box({0.18f, 0.1f, 0.12f}, 0.02f).move({0.8f, topo + 0.05f, z}), kAmbar);
    parte.addPair(box({0.16f, 0.12f, 0.06f}, 0.02f).move({0.45f, topo - 0.1f, z - 0.08f}), kHeadlamp);

    // Winch on its plate, with the cable run back to the hook.
    const float zg = kCabeceira - 0.45f, yg = kTopo + 0.22f;
    parte.add(box({0.9f, 0.04f, 0.45f}).move({0, kTopo + 0.02f, zg}), kChassi);
    parte.addPair(box({0.04f, 0.32f, 0.36f}).move({0.31f, kTopo + 0.18f, zg}), kChassi);
    parte.add(cylinder({-0.29f, yg, zg}, {0.29f, yg, zg}, 0.12f, 18), gloss(0x2b2b2b));
    for (const float x : {-0.31f, 0.31f})
        parte.add(cylinder({x - 0.01f, yg, zg}, {x + 0.01f, yg, zg}, 0.19f, 18), kAcoEscuro);
    parte.add(cylinder({0.33f, yg, zg}, {0.62f, yg, zg}, 0.11f, 14), kAzul);
    parte.add(cylinder({-0.05f, yg - 0.1f, zg - 0.1f}, {0, kTopo + 0.03f, zg - 1.4f}, 0.012f, 5), kAcoEscuro);
    parte.add(torus(0.05f, 0.015f, 12, 5).rotate(0, 0, 90).move({0, kTopo + 0.05f, zg - 1.46f}), kSteel);
}

/// A steel disc wheel with its tyre, facing +x, round the origin.
MeshBuilder roda() {
    const float r = kRaio, h = kLarguraDoPneu / 2, aro = 0.29f;
    const Outline perfil{{aro, -h * 0.92f}, {r - 0.05f, -h},        {r - 0.01f, -h * 0.82f}, {r, -h * 0.55f},
                         {r, h * 0.55f},    {r - 0.01f, h * 0.82f}, {r - 0.05f, h},          {aro, h * 0.92f}};
    MeshBuilder malha = finished(lathe(perfil, 28, 50).rotate(aimY(kRight)), kRubber);
    for (int i = 0; i < 28; ++i)
        malha.add(finished(
            box({kLarguraDoPneu * 0.9f, 0.03f, 0.07f}).move({0, r - 0.015f, 0}).rotate(360.f * i / 28, 0, 0), kRubber));
    malha.add(finished(turned({{aro + 0.01f, h * 0.9f},
                               {aro - 0.02f, h * 0.5f},
                               {0.2f, h * 0.45f},
                               {0.12f, h * 0.7f},
                               {0.06f, h * 0.72f},
                               {0, h * 0.72f}},
                              {}, kRight, 20),
                       kRoda));
    for (int i = 0; i < 10; ++i) {
        const float a = 36.f * i;
        malha.add(finished(bolt({h * 0.72f, 0.1f, 0}, kRight, 0.012f).rotate(a, 0, 0), kChrome));
        malha.add(finished(box({0.01f, 0.05f, 0.04f}).move({h * 0.47f, 0.165f, 0}).rotate(a + 18, 0, 0), kVoid));
    }
    malha.add(finished(turned({{0.055f, h * 0.72f}, {0.04f, h * 0.85f}, {0, h * 0.86f}}, {}, kRight, 12), kChrome));
    return malha;
}

/// An object where a lamp shines from, facing the way it shines, under the part that carries the lamp.
void marcarLampada(const Ref<Transform>& parte, std::string_view nome, Vec3 noCorpo, bool paraTras) {
    const Ref<SceneObject> marca = SceneObject::create(std::string(nome), parte.get());
    marca->transform()->setLocalPose(noModelo(noCorpo), paraOModelo() * Quat::euler(0, paraTras ? 180.f : 0.f, 0));
}

/// The headlamps' glass, the tail lamps on the guard and those at the platform's tail edge, which tilt and slide with
/// it.
void marcarLampadas(const Transform& raiz) {
    using KelsaGuincho::LuzesDoGuincho;
    const Ref<Transform> cabine = raiz.findDeep("chassis"), leito = raiz.findDeep("plataforma_pj_0-1");
    for (const float s : {-1.f, 1.f}) {
        marcarLampada(cabine, LuzesDoGuincho::k_Farol, {s * 0.74f, 1.26f, kFrente + 0.03f}, false);
        marcarLampada(cabine, LuzesDoGuincho::k_Lanterna, {s * 0.9f, 0.5f, kGuarda - 0.05f}, true);
        marcarLampada(leito, LuzesDoGuincho::k_Lanterna, {s * 0.95f, (kFundo + kTopo) / 2, kRabo - 0.03f}, true);
    }
}

} // namespace

VehicleModel modelFlatbed() {
    VehicleModel modelo(0xf3f3ef);
    // The platform turns about the model's origin, so the nodes above it sit there too.
    const Vec3 origem = kUp * kPivo;
    VehiclePart& corpo = modelo.addPart("chassis", "", origem);
    cabine(corpo);
    chassi(corpo);
    VehiclePart& extras = modelo.addPart("f_extras_1_2", "chassis", origem);
    trilhos(extras);
    VehiclePart& leito = modelo.addPart("plataforma_pj_0-1", "f_extras_1_2", origem);
    plataforma(leito);

    const MeshBuilder uma = roda();
    const std::array<Vec3, 6> cubos{Vec3{-kBitola, kRaio, kEixoF},
                                    Vec3{kBitola, kRaio, kEixoF},
                                    Vec3{-kBitolaTras, kRaio, kEixoT + kTandem},
                                    Vec3{kBitolaTras, kRaio, kEixoT + kTandem},
                                    Vec3{-kBitolaTras, kRaio, kEixoT - kTandem},
                                    Vec3{kBitolaTras, kRaio, kEixoT - kTandem}};
    for (size_t i = 0; i < cubos.size(); ++i) {
        const float lado = cubos[i].x < 0 ? -1.f : 1.f;
        MeshBuilder malha = uma;
        // Twinned on the tandem.
        if (i >= 2) malha.add(MeshBuilder(uma).move(kRight * -(kLarguraDoPneu + 0.03f)));
        malha.scale({lado, 1, 1}).move(cubos[i]);
        VehiclePart& parte = modelo.addPart(std::string(GuinchoDaCena::k_Rodas[i]), "chassis", cubos[i]);
        parte.spins = true;
        parte.mesh = malha;
    }

    // Into the model's axes: pivots and meshes alike.
    for (const VehiclePart& parte : modelo.parts()) {
        VehiclePart& p = modelo.part(parte.name);
        p.pivot = noModelo(p.pivot);
        p.mesh = noModelo(std::move(p.mesh));
    }
    modelo.setFarMesh(noModelo(finished(boxBetween({-1.2f, 0.6f, kRabo}, {1.2f, kCabineTeto, kFrente}), kTinta)));
    modelo.shadeCorners(0.25f);
    return modelo;
}

void modelFlatbedAhead() {
    VehicleModel model = modelFlatbed();
    const std::scoped_lock lock(g_aheadMutex);
    g_ahead = std::move(model);
}

Ref<SceneObject> addFlatbed(const SceneEntity* parent, const Pose& ground) {
    std::optional<VehicleModel> ahead;
    {
        const std::scoped_lock lock(g_aheadMutex);
        ahead = std::exchange(g_ahead, std::nullopt);
    }
    const Ref<SceneObject> raiz = SceneObject::create(kFlatbedName, parent);
    raiz->transform()->setPose(ground.position + ground.rotation * (kUp * kPivo),
                               ground.rotation * Quat::look(kUp, kForward));
    raiz->transform()->setLocalScale(Vec3::one() * 100);
    const Ref<SceneObject> modelo =
        assemble(ahead ? *std::move(ahead) : modelFlatbed(), "chassis_dummy", raiz.get(), 250);
    modelo->transform()->setLocalScale(Vec3::one() * 0.01f);
    marcarLampadas(*raiz->transform());
    raiz->add<KelsaGuincho::LuzesDoGuincho>();
    return raiz;
}

void installFlatbed() {
    Resources::defineTemplate(kFlatbedTemplate, [] {
        const Ref<SceneObject> raiz = SceneObject::create("Guincho");
        addFlatbed(raiz.get(), Pose{});
        return raiz;
    });
}

} // namespace content
