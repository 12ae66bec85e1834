// Nothing in this file is translated: it names objects.

#include "content/jet/JetSkiModel.h"

#include "content/kit/CornerShading.h"
#include "content/kit/Shapes.h"
#include "content/kit/Simplify.h"
#include "content/vehicles/Assembly.h"
#include "content/vehicles/VehicleModel.h"

namespace content {
namespace {

using namespace finish;

// In the jet's own axes: x right, y up, z towards the bow, the origin on the keel under the middle of the hull.
constexpr float kPopa = -1.7f, kProa = 1.55f;
constexpr float kMeiaBoca = 0.58f; ///< Half the beam, at its widest.
constexpr float kAssentoY = 0.9f;
/// The steering column leans back this far from the vertical.
constexpr float kColuna = 28;
/// The bar stands a forearm above the seat, so that the rider sits upright behind it and sees his hands on it.
constexpr Vec3 kPivo{0, 1.22f, 0.46f};
constexpr float kMeioGuidao = 0.23f, kManopla = 0.158f;

constexpr Finish kCasco{0xf2f3f0, 0.f, 0.72f};
constexpr Finish kAssento{0x1d1f24, 0.f, 0.3f};
constexpr Finish kCinzaEscuro{0x34373c, 0.1f, 0.45f};
constexpr Finish kTapete{0x2a2d31, 0.f, 0.18f};
constexpr Finish kEmborrachado{0x18191b, 0.f, 0.22f};
constexpr Finish kInox{0xc9ccd0, 0.85f, 0.75f};
/// The deck's livery and its stripe.
constexpr Color kCor = Color::hex(0x1769c9);
constexpr Color kFaixa = Color::hex(0xf2c21b);

/// 0 at the stern, 1 at the bow.
float aolongo(float z) {
    return (z - kPopa) / (kProa - kPopa);
}

float meiaBoca(float t) {
    if (t < 0.42f) return 0.5f + 0.08f * std::sqrt(t / 0.42f);
    const float u = (t - 0.42f) / 0.58f;
    return math::max(kMeiaBoca * (1 - std::pow(u, 2.4f)), 0.015f);
}

/// The keel lifts towards the bow.
float quilha(float t) {
    return t < 0.55f ? 0.f : 0.34f * std::pow((t - 0.55f) / 0.45f, 1.8f);
}

float borda(float t) {
    return 0.46f + 0.12f * std::pow(t, 3.f);
}

/// The hood over the engine bay: how far it rises over the deck at z, full height just ahead of the bar.
float capo(float z) {
    const float sobe = math::smooth01(math::inverseLerp(-0.05f, 0.4f, z)),
                desce = 1 - math::smooth01(math::inverseLerp(0.55f, kProa - 0.05f, z));
    return 0.4f * sobe * std::pow(desce, 0.75f);
}

/// Where the rub rail and its stripe run along the side.
float faixa(float t) {
    const float quina = quilha(t) + (0.09f + 0.08f * t) * (meiaBoca(t) / kMeiaBoca);
    return math::lerp(quina, borda(t), 0.62f);
}

/// One cross-section of the hull, round from the keel up the right side, over the deck and hood, and down the left.
Path secao(float z) {
    const float t = aolongo(z), w = meiaBoca(t), k = quilha(t), g = borda(t), f = faixa(t), c = capo(z);
    // The deep V flattens towards the stern, where it planes.
    const float v = (0.09f + 0.08f * t) * (w / kMeiaBoca);
    const float quina = k + v;
    // The hood's crown: broad and flat across its top and meeting the deck without a step, so that the light runs
    // over it smoothly instead of gathering on a ridge; the footwells stay low beside it.
    const auto topo = [&](float x) {
        const float u = math::clamp01(1 - std::pow(x / 0.75f, 4.f));
        return g + 0.05f + c * u * u;
    };
    std::vector<Vec2> direita = {{0.0f, k},
                                 {0.3f * w, k + 0.3f * v},
                                 {0.62f * w, k + 0.66f * v},
                                 {0.9f * w, quina},
                                 {0.97f * w, quina + 0.025f},
                                 {w, quina + 0.07f},
                                 // Crisp edges to the stripe: two rings of points a few millimetres apart at each.
                                 {1.01f * w, f - 0.037f},
                                 {1.01f * w, f - 0.033f},
                                 {1.012f * w, f + 0.008f},
                                 {1.012f * w, f + 0.012f},
                                 {0.98f * w, g},
                                 {0.9f * w, g + 0.035f}};
    for (const float x : {0.75f, 0.66f, 0.57f, 0.48f, 0.4f, 0.32f, 0.24f, 0.16f, 0.08f})
        direita.push_back({x * w, topo(x)});
    direita.push_back({0.0f, topo(0)});
    Path anel;
    for (const Vec2& p : direita) anel.push_back({p.x, p.y, z});
    for (size_t i = direita.size() - 2; i >= 1; --i) anel.push_back({-direita[i].x, direita[i].y, z});
    return anel;
}

MeshBuilder casco() {
    std::vector<Path> aneis;
    for (int i = 0; i <= 40; ++i) {
        // Closer rings towards the bow, where it curves most.
        const float u = 1 - std::pow(1 - float(i) / 40, 1.4f);
        aneis.push_back(secao(kPopa + (kProa - kPopa) * u));
    }
    MeshBuilder malha = finished(loft(aneis, Caps::Both, 38), kCasco);
    // White below the rub rail, the livery above, and a yellow stripe between.
    malha.tint([](const Vertex& v) {
        const float f = faixa(aolongo(v.position.z));
        if (v.position.y < f - 0.035f) return Color::hex(kCasco.color);
        if (v.position.y < f + 0.01f) return kFaixa;
        return kCor;
    });
    return malha;
}

/// The seat: a long padded saddle, narrow at the front, over its pedestal.
MeshBuilder assento() {
    std::vector<Path> aneis;
    const float de = -1.2f, ate = 0.18f;
    for (int i = 0; i <= 12; ++i) {
        const float u = float(i) / 12, z = de + (ate - de) * u;
        const float w = (0.21f - 0.07f * u * u) * std::sqrt(math::clamp01(math::min(u, 1 - u) * 14 + 0.15f));
        const float topo = kAssentoY - 0.03f + 0.05f * std::sin(u * math::kPi) - 0.04f * (1 - u);
        Path anel;
        for (int j = 0; j < 12; ++j) {
            const float a = float(j) / 12 * 2 * math::kPi;
            const float x = std::sin(a), y = std::cos(a);
            // Squarish: flat on top, full at the sides.
            const float r = 1 / std::pow(std::pow(std::abs(x), 3.f) + std::pow(std::abs(y), 3.f), 1 / 3.f);
            anel.push_back({w * x * r, topo - 0.09f + 0.09f * y * r, z});
        }
        aneis.push_back(anel);
    }
    MeshBuilder malha = finished(loft(aneis, Caps::Both, 60), kAssento);
    // A grey piping seam along it, and the pedestal down to the deck.
    malha.add(finished(prism({{-0.17f, -1.15f}, {0.17f, -1.15f}, {0.14f, 0.12f}, {-0.14f, 0.12f}}, 0.5f, 0.8f, 0.02f),
                       kCinzaEscuro));
    return malha;
}

/// The steering pod rising from the hood to the bar, and the mirror-black visor over its gauges.
MeshBuilder coluna() {
    const Quat inclinada = Quat::euler(-kColuna, 0, 0);
    MeshBuilder malha =
        finished(box({0.24f, 0.61f, 0.2f}, 0.05f, 2).move({0, -0.295f, 0}).rotate(inclinada).move(kPivo), kCasco);
    malha.tint([](const Vertex&) { return kCor; });
    malha.add(
        finished(box({0.3f, 0.1f, 0.02f}, 0.01f).rotate(-55, 0, 0).move(kPivo + Vec3{0, -0.04f, 0.17f}), kPianoBlack));
    return malha;
}

/// The footwells either side of the seat, their mats, and the rubbing strake round the hull.
MeshBuilder detalhes() {
    MeshBuilder malha;
    for (const float lado : {-1.f, 1.f}) {
        malha.add(finished(boxBetween({lado * 0.2f, 0.42f, -1.05f}, {lado * 0.5f, 0.47f, 0.1f}, 0.015f), kTapete));
        for (float z = -0.95f; z < 0.05f; z += 0.09f)
            malha.add(finished(box({0.26f, 0.012f, 0.025f}, 0.004f).move({lado * 0.35f, 0.475f, z}), kEmborrachado));
    }
    // The boarding step and the grab handle at the stern.
    malha.add(finished(boxBetween({-0.34f, 0.3f, kPopa - 0.1f}, {0.34f, 0.34f, kPopa + 0.15f}, 0.012f), kEmborrachado));
    malha.add(
        finished(tube({{-0.12f, 0.78f, -1.22f}, {-0.12f, 0.86f, -1.3f}, {0.12f, 0.86f, -1.3f}, {0.12f, 0.78f, -1.22f}},
                      0.015f, 8),
                 kCinzaEscuro));
    // The pump's steering nozzle out of the transom, and the intake grate under the hull.
    malha.add(finished(cone({0, 0.16f, kPopa + 0.08f}, {0, 0.15f, kPopa - 0.14f}, 0.09f, 0.065f, 14), kInox));
    malha.add(finished(cylinder({0, 0.15f, kPopa - 0.12f}, {0, 0.15f, kPopa - 0.145f}, 0.07f, 14), kVoid));
    malha.add(finished(boxBetween({-0.12f, -0.005f, -1.35f}, {0.12f, 0.01f, -0.75f}, 0.01f), kCinzaEscuro));
    // Cleats on the bow and stern.
    for (const Vec3 p : {Vec3{0, borda(0.96f) + 0.05f, kProa - 0.15f}, Vec3{0.42f, 0.55f, kPopa + 0.2f},
                         Vec3{-0.42f, 0.55f, kPopa + 0.2f}})
        malha.add(finished(box({0.05f, 0.03f, 0.1f}, 0.01f).move(p), kInox));
    return malha;
}

/// The bar in the pivot's space: its crossbar, the grips and the throttle lever.
MeshBuilder guidao() {
    const float h = kMeioGuidao;
    MeshBuilder malha = finished(tube({{-h - kManopla, 0.02f, -0.04f},
                                       {-h, 0.02f, -0.03f},
                                       {-0.08f, 0.05f, 0},
                                       {0.08f, 0.05f, 0},
                                       {h, 0.02f, -0.03f},
                                       {h + kManopla, 0.02f, -0.04f}},
                                      0.014f, 10),
                                 kInox);
    malha.add(finished(boxBetween({-0.09f, -0.02f, -0.05f}, {0.09f, 0.08f, 0.05f}, 0.02f), kCinzaEscuro));
    for (const float lado : {-1.f, 1.f}) {
        // A grip thickening towards the bar, as the hands hold it.
        Outline perfil;
        for (int i = 0; i <= 6; ++i) {
            const float t = kManopla * float(i) / 6;
            perfil.push_back({0.0197f + 0.0188f * (t / kManopla) * 0.9f, t});
        }
        perfil.insert(perfil.begin(), {0.0001f, 0});
        perfil.push_back({0.0001f, kManopla});
        const Vec3 ponta{lado * (h + kManopla), 0.02f, -0.04f};
        malha.add(
            finished(lathe(perfil, 12).rotate(aimY(Vec3{-lado, 0, 0.06f}.normalized())).move(ponta), kEmborrachado));
        malha.add(finished(box({0.07f, 0.012f, 0.02f}, 0.004f).move({lado * (h + 0.05f), 0.0f, 0.05f}), kCinzaEscuro));
    }
    return malha;
}

Ref<SceneObject> no(const char* nome, const SceneEntity* pai, Vec3 onde, Quat giro = Quat::identity()) {
    const Ref<SceneObject> objeto = SceneObject::create(nome, pai);
    objeto->transform()->setLocalPose(onde, giro);
    return objeto;
}

} // namespace

Ref<SceneObject> jetSkiModel(const SceneEntity* parent, Vec3 onde) {
    const VehicleModel cores(0x1769c9);
    const VehicleMaterials materiais = vehicleMaterials(cores);
    const Ref<SceneObject> jet = no("JetSki", parent, onde);

    MeshBuilder corpo = casco();
    corpo.add(assento()).add(coluna()).add(detalhes());
    bakeCornerShading(corpo);
    const Ref<SceneObject> malha = no("JetSkiMalha", jet.get(), {});
    drawVehicleMesh(*malha, corpo, materiais);

    no("Jet_Proa", jet.get(), {0, quilha(1) + 0.05f, kProa});
    no("Jet_Popa", jet.get(), {0, 0.1f, kPopa});
    no("Jet_Bico", jet.get(), {0, 0.15f, kPopa - 0.14f});
    // Where a rider's arms reach the grips and his feet the footwells, his eyes far enough behind the bar to see it.
    no("Jet_Assento", jet.get(), {0, kAssentoY + 0.02f, -0.3f});
    no("Jet_Pe_E", jet.get(), {-0.36f, 0.48f, 0.05f});
    no("Jet_Pe_D", jet.get(), {0.36f, 0.48f, 0.05f});

    // The bar turns about its column, which leans back.
    const Quat coluna = Quat::euler(-kColuna, 0, 0);
    const Ref<SceneObject> pivo = no("Jet_Guidao", jet.get(), kPivo, coluna);
    no("Jet_EixoDoGuidao", jet.get(), kPivo + coluna * Vec3::up() * 0.2f);
    const Quat nivelado = coluna.inverse();
    const Ref<SceneObject> barra = no("JetGuidaoMalha", pivo.get(), {}, nivelado);
    drawVehicleMesh(*barra, guidao(), materiais);
    const float h = kMeioGuidao;
    for (const auto& [lado, nome] : {std::pair{-1.f, "E"}, std::pair{1.f, "D"}}) {
        const std::string s(nome);
        no(("Jet_Guidao_" + s).c_str(), barra.get(), {lado * h, 0.02f, -0.03f});
        no(("Jet_Manopla_" + s + "_Base").c_str(), barra.get(), {lado * h, 0.02f, -0.03f});
        no(("Jet_Manopla_" + s + "_Ponta").c_str(), barra.get(), {lado * (h + kManopla), 0.02f, -0.04f});
    }

    // From far away: the hull and seat in a few hundred triangles.
    MeshBuilder todo = corpo;
    todo.add(guidao().move(kPivo));
    drawVehicleMesh(*no("JetSkiLOD1", jet.get(), {}), simplified(todo, 500), materiais);
    return jet;
}

} // namespace content
