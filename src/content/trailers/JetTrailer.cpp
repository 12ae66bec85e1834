// Nothing in this file is translated: it names objects.

#include "content/trailers/JetTrailer.h"

#include "content/vehicles/Assembly.h"
#include "content/vehicles/Bodywork.h"
#include "content/vehicles/VehicleModel.h"
#include "engine/render/LodGroup.h"

namespace content {
namespace {

using namespace finish;

// In the trailer's own axes: x right, y up, z towards the drawbar, the origin on the ground between the axles.
/// A 225/40R18 on its 18" rim.
constexpr float kRaio = 0.2286f + 0.225f * 0.4f;
constexpr float kAro = 0.2286f;
constexpr float kLarguraDoPneu = 0.225f;
constexpr float kBitola = 0.98f;
constexpr float kEixo = 0.42f;
/// The bed tips about this point, over the axles.
constexpr Vec3 kPivo{0, 0.42f, 0};
constexpr float kPiso = 0.5f; ///< The top of the floor: low enough that, tipped 10°, its rear edge meets the ground.
constexpr float kTras = -2.2f, kCalco = 1.6f, kFrente = 1.7f;
constexpr float kCanaleta = 0.6f;
constexpr float kMeiaLargura = kCanaleta + 0.2f;
constexpr float kFolha = 0.75f, kLarguraDaRampa = 0.34f;
constexpr Vec3 kEngate{0, 0.5f, 3.0f};

constexpr Finish kGalvanizado{0xa7adb2, 0.65f, 0.38f};
constexpr Finish kGalvanizadoEscuro{0x7d8388, 0.6f, 0.3f};
constexpr Finish kAluminio{0xc6cace, 0.75f, 0.5f};
constexpr Finish kChapa{0xb3b7bb, 0.7f, 0.62f};
constexpr Finish kPlasticoPreto{0x1e1f22, 0.f, 0.4f};
constexpr Finish kAroEscuro{0x2d2f33, 0.5f, 0.6f};
constexpr Finish kRefletor = lens(0xd01810);
constexpr Finish kAmbar = lens(0xff8a10);

MeshBuilder roda() {
    const float r = kRaio, h = kLarguraDoPneu / 2;
    const Outline perfil{{kAro, -h * 0.92f}, {r - 0.03f, -h},        {r - 0.008f, -h * 0.8f}, {r, -h * 0.5f},
                         {r, h * 0.5f},      {r - 0.008f, h * 0.8f}, {r - 0.03f, h},          {kAro, h * 0.92f}};
    MeshBuilder malha = finished(lathe(perfil, 28, 50).rotate(aimY(kRight)), kRubber);
    // Grooves round the tread.
    for (const float x : {-h * 0.45f, 0.f, h * 0.45f})
        malha.add(finished(cylinder({x - 0.006f, 0, 0}, {x + 0.006f, 0, 0}, r + 0.001f, 28, Caps::None), kVoid));
    // A dark rim with ten spokes round a hub.
    malha.add(finished(
        turned({{kAro + 0.005f, h * 0.9f}, {kAro - 0.012f, h * 0.55f}, {kAro - 0.03f, h * 0.5f}}, {}, kRight, 24),
        kAroEscuro));
    for (int i = 0; i < 10; ++i)
        malha.add(finished(box({0.03f, kAro - 0.07f, 0.032f}, 0.006f)
                               .move({h * 0.55f, (kAro + 0.07f) / 2, 0})
                               .rotate(36.f * float(i), 0, 0),
                           kAroEscuro));
    malha.add(finished(cylinder({h * 0.3f, 0, 0}, {h * 0.7f, 0, 0}, 0.075f, 16), kAluminio));
    for (int i = 0; i < 5; ++i)
        malha.add(finished(bolt({h * 0.7f, 0.045f, 0}, kRight, 0.009f).rotate(72.f * float(i), 0, 0), kChrome));
    return malha;
}

void chassi(VehiclePart& parte) {
    // Two rails from the front cross member to just behind the axles, where the bed's hinge sits.
    const float trilho = 0.45f, y = 0.3f;
    for (const float x : {-trilho, trilho}) {
        parte.add(beam({x, y, -0.45f}, {x, y, kFrente - 0.05f}, {0.08f, 0.1f}, 0.008f), kGalvanizado);
        // The hinge's ear under the pivot.
        parte.add(boxBetween({x - 0.05f, y, -0.08f}, {x + 0.05f, kPivo.y - 0.01f, 0.08f}, 0.006f), kGalvanizadoEscuro);
        parte.add(cylinder({x - 0.07f, kPivo.y - 0.03f, 0}, {x + 0.07f, kPivo.y - 0.03f, 0}, 0.025f, 10),
                  kGalvanizadoEscuro);
    }
    for (const float z : {-0.45f, -kEixo, kEixo, kFrente - 0.05f})
        parte.add(beam({-kBitola + 0.12f, y, z}, {kBitola - 0.12f, y, z}, {0.06f, 0.08f}, 0.006f), kGalvanizado);
    // The drawbar's A-frame closing on the coupler.
    const Vec3 ponta = kEngate - Vec3{0, 0, 0.22f};
    for (const float x : {-trilho, trilho})
        parte.add(beam({x, y, kFrente - 0.05f}, ponta.withY(y + 0.02f), {0.08f, 0.1f}, 0.008f), kGalvanizado);
    parte.add(beam(ponta.withY(y + 0.02f), kEngate.withY(y + 0.04f), {0.09f, 0.09f}, 0.01f), kGalvanizado);
    parte.add(boxBetween(kEngate + Vec3{-0.06f, -0.07f, -0.16f}, kEngate + Vec3{0.06f, 0.02f, 0.05f}, 0.02f),
              kGalvanizadoEscuro);
    parte.add(ellipsoid({0.055f, 0.04f, 0.06f}).move(kEngate + Vec3{0, 0.0f, 0.02f}), kGalvanizadoEscuro);
    // The jockey wheel on its post beside the drawbar, wound up.
    const Vec3 poste = ponta + Vec3{0.16f, 0, -0.55f};
    parte.add(cylinder(poste.withY(0.16f), poste.withY(0.78f), 0.035f, 10), kGalvanizado);
    parte.add(cylinder(poste.withY(0.78f), poste.withY(0.82f), 0.05f, 10), kPlasticoPreto);
    parte.add(cylinder(poste + Vec3{-0.03f, 0.1f - poste.y, 0}, poste + Vec3{0.03f, 0.1f - poste.y, 0}, 0.09f, 14),
              kRubber);
    // The winch post ahead of the bed.
    parte.add(beam({0, y, kFrente + 0.25f}, {0, 0.95f, kFrente + 0.32f}, {0.07f, 0.07f}, 0.006f), kGalvanizado);
    parte.add(cylinder({-0.08f, 0.88f, kFrente + 0.36f}, {0.08f, 0.88f, kFrente + 0.36f}, 0.06f, 14), kGraphite);
    parte.add(box({0.025f, 0.16f, 0.03f}, 0.006f).move({0.12f, 0.85f, kFrente + 0.4f}), kBlack);
    // The springs of the tandem, and its fenders in black plastic with a steel step.
    for (const float lado : {-1.f, 1.f}) {
        const float x = lado * kBitola;
        for (const float z : {-kEixo, kEixo})
            parte.add(cylinder({lado * (kBitola - 0.16f), kRaio, z}, {lado * 0.3f, kRaio, z}, 0.035f, 8), kGalvanizado);
        parte.add(
            boxBetween({lado * 0.78f - 0.03f, kRaio + 0.02f, -0.75f}, {lado * 0.78f + 0.03f, y - 0.05f, 0.75f}, 0.008f),
            kGalvanizadoEscuro);
        Path arco;
        for (int i = 0; i <= 12; ++i) {
            const float a = math::lerp(-80.f, 80.f, float(i) / 12.f) * math::kDegToRad;
            arco.push_back({0, kRaio + std::cos(a) * (kRaio + 0.06f), std::sin(a) * (kEixo + kRaio + 0.06f)});
        }
        for (size_t i = 1; i < arco.size(); ++i)
            parte.add(beam(arco[i - 1] + Vec3{x, 0, 0}, arco[i] + Vec3{x, 0, 0}, {kLarguraDoPneu + 0.08f, 0.012f}),
                      kPlasticoPreto);
        parte.add(boxBetween({x - 0.14f, kRaio * 2 + 0.05f, -0.2f}, {x + 0.14f, kRaio * 2 + 0.07f, 0.2f}, 0.005f),
                  kChapa);
        // Side marker lamps.
        parte.add(box({0.02f, 0.04f, 0.07f}, 0.006f).move({x + lado * 0.13f, kRaio + 0.3f, kEixo + 0.3f}), kAmbar);
        parte.add(box({0.02f, 0.04f, 0.07f}, 0.006f).move({x + lado * 0.13f, kRaio + 0.3f, -kEixo - 0.3f}), kRefletor);
    }
}

/// The bed in its own place, its floor's rear edge at `kTras`.
void cacamba(VehiclePart& parte) {
    // Two beams under the floor and a frame round it.
    for (const float x : {-0.45f, 0.45f})
        parte.add(beam({x, kPiso - 0.08f, kTras + 0.05f}, {x, kPiso - 0.08f, kFrente}, {0.07f, 0.08f}, 0.006f),
                  kGalvanizado);
    for (const float lado : {-1.f, 1.f})
        parte.add(beam({lado * kMeiaLargura, kPiso - 0.04f, kTras}, {lado * kMeiaLargura, kPiso - 0.04f, kFrente},
                       {0.05f, 0.1f}, 0.006f),
                  kGalvanizado);
    for (const float z : {kTras + 0.03f, kFrente - 0.03f})
        parte.add(beam({-kMeiaLargura, kPiso - 0.04f, z}, {kMeiaLargura, kPiso - 0.04f, z}, {0.06f, 0.1f}, 0.006f),
                  kGalvanizado);
    // The tread plate, its raised diamonds in rows.
    parte.add(boxBetween({-kMeiaLargura + 0.02f, kPiso - 0.012f, kTras + 0.02f},
                         {kMeiaLargura - 0.02f, kPiso, kFrente - 0.02f}),
              kChapa);
    for (float z = kTras + 0.1f; z < kFrente - 0.05f; z += 0.12f)
        for (float x = -kMeiaLargura + 0.08f + (int((z - kTras) / 0.12f) % 2) * 0.06f; x < kMeiaLargura - 0.05f;
             x += 0.12f)
            parte.add(box({0.035f, 0.004f, 0.012f}).rotate(0, 45, 0).move({x, kPiso + 0.002f, z}), kAluminio);
    // Each channel is a shallow U the width of a tyre, with its edges standing proud.
    for (const float x : {-kCanaleta, kCanaleta})
        for (const float borda : {-0.09f, 0.09f})
            parte.add(beam({x + borda, kPiso + 0.02f, kTras + 0.02f}, {x + borda, kPiso + 0.02f, kCalco},
                           {0.012f, 0.04f}, 0.003f),
                      kAluminio);
    // The front wall and its tube rail.
    parte.add(boxBetween({-kMeiaLargura, kPiso, kCalco + 0.04f}, {kMeiaLargura, kPiso + 0.24f, kCalco + 0.1f}, 0.01f),
              kGalvanizado);
    for (const float x : {-kMeiaLargura + 0.03f, -0.25f, 0.25f, kMeiaLargura - 0.03f})
        parte.add(cylinder({x, kPiso + 0.24f, kCalco + 0.07f}, {x, kPiso + 0.55f, kCalco + 0.07f}, 0.02f, 10),
                  kGalvanizado);
    parte.add(cylinder({-kMeiaLargura + 0.03f, kPiso + 0.55f, kCalco + 0.07f},
                       {kMeiaLargura - 0.03f, kPiso + 0.55f, kCalco + 0.07f}, 0.022f, 10),
              kGalvanizado);
    // Tie-down rings along the sides.
    for (const float lado : {-1.f, 1.f})
        for (const float z : {-1.2f, 0.1f, 1.3f})
            parte.add(torus(0.025f, 0.006f, 12, 5).rotate(0, 0, 90).move({lado * (kMeiaLargura + 0.035f), kPiso, z}),
                      kChrome);
    // The lamps and reflectors set into the rear edge, with the plate between the ramps.
    for (const float lado : {-1.f, 1.f}) {
        parte.add(
            box({0.14f, 0.05f, 0.03f}, 0.01f).move({lado * (kMeiaLargura - 0.08f), kPiso - 0.05f, kTras - 0.005f}),
            kTailLamp);
        parte.add(box({0.05f, 0.04f, 0.015f}, 0.005f).move({lado * 0.3f, kPiso - 0.05f, kTras - 0.01f}), kRefletor);
    }
    parte.add(box({0.34f, 0.07f, 0.01f}).move({0, kPiso - 0.05f, kTras - 0.012f}), kWhite);
}

/// One leaf of aluminium, 0.75 m long from `de` towards the rear, with cleats across it and lips along its sides.
void folha(VehiclePart& parte, Vec3 de, bool ponta) {
    const float meia = kLarguraDaRampa / 2;
    const Vec3 ate = de - Vec3{0, 0, kFolha};
    parte.add(boxBetween(de + Vec3{-meia, -0.035f, -0.005f}, ate + Vec3{meia, -0.01f, ponta ? 0.03f : 0.005f}, 0.004f),
              kAluminio);
    for (const float lado : {-1.f, 1.f})
        parte.add(beam(de + Vec3{lado * (meia - 0.01f), -0.02f, -0.01f},
                       ate + Vec3{lado * (meia - 0.01f), ponta ? -0.03f : -0.02f, 0.01f}, {0.02f, 0.05f}, 0.004f),
                  kAluminio);
    for (float z = 0.08f; z < kFolha - 0.04f; z += 0.1f)
        parte.add(box({kLarguraDaRampa - 0.05f, 0.012f, 0.018f}, 0.003f).move(de + Vec3{0, -0.005f, -z}), kChapa);
    // The hinge knuckles at its near end.
    for (const float lado : {-1.f, 1.f})
        parte.add(cylinder(de + Vec3{lado * meia * 0.6f - 0.04f, -0.025f, 0},
                           de + Vec3{lado * meia * 0.6f + 0.04f, -0.025f, 0}, 0.014f, 8),
                  kGalvanizadoEscuro);
}

MeshBuilder calco() {
    // A steel cradle for the front wheel: a hoop ahead and two side cheeks.
    MeshBuilder malha = finished(boxBetween({-0.15f, 0, -0.08f}, {0.15f, 0.4f, 0}, 0.015f), kGalvanizado);
    for (const float lado : {-1.f, 1.f})
        malha.add(finished(boxBetween({lado * 0.09f - 0.01f, 0, -0.38f}, {lado * 0.09f + 0.01f, 0.22f, -0.06f}, 0.006f),
                           kGalvanizado));
    malha.add(finished(cylinder({-0.15f, 0.36f, -0.04f}, {0.15f, 0.36f, -0.04f}, 0.02f, 8), kPlasticoPreto));
    return malha;
}

VehicleModel modelo() {
    VehicleModel modelo(0x9aa0a6);
    chassi(modelo.addPart("Chassi", ""));
    modelo.addPart("hookup", "Chassi", kEngate);

    const char* const lados[] = {"rf", "lf", "lb", "rb"};
    const MeshBuilder uma = roda();
    for (int i = 0; i < 4; ++i) {
        const float lado = i == 0 || i == 3 ? 1.f : -1.f;
        const Vec3 cubo{lado * kBitola, kRaio, i < 2 ? kEixo : -kEixo};
        const std::string dummy = std::string("wheel_") + lados[i] + "_dummy";
        modelo.addPart(dummy, "Chassi", cubo);
        VehiclePart& pneu = modelo.addPart(std::string("roda_") + lados[i], dummy, cubo);
        pneu.spins = true;
        pneu.mesh = MeshBuilder(uma).scale({lado, 1, 1}).move(cubo);
    }

    modelo.addPart("Cacamba", "", kPivo);
    cacamba(modelo.addPart("CacambaMalha", "Cacamba", kPivo));
    for (const auto& [lado, x] : {std::pair{"D", kCanaleta}, std::pair{"E", -kCanaleta}}) {
        const Vec3 dobradica{x, kPiso, kTras};
        const std::string rampa = std::string("Rampa_") + lado;
        folha(modelo.addPart(rampa, "Cacamba", dobradica), dobradica, false);
        const Vec3 dobra = dobradica - Vec3{0, 0, kFolha};
        folha(modelo.addPart(rampa + "_Dobra", rampa, dobra), dobra, true);
        const Vec3 vaga{x, kPiso, kCalco};
        const std::string nome = std::string("Vaga_Moto_") + lado;
        modelo.addPart(nome, "Cacamba", vaga);
        modelo.addPart(std::string("Calco_") + lado, nome, vaga).mesh = calco().move(vaga);
    }
    modelo.addPart("Vaga_Jet", "Cacamba", {0, kPiso, 0.1f});

    MeshBuilder longe = finished(boxBetween({-kMeiaLargura, 0.36f, kTras}, {kMeiaLargura, kPiso, kFrente}), kChapa);
    longe.add(finished(beam({0, 0.43f, kFrente}, kEngate, {0.1f, 0.1f}), kGalvanizado));
    for (const float lado : {-1.f, 1.f})
        longe.add(finished(boxBetween({lado * kBitola - 0.12f, 0, -0.8f}, {lado * kBitola + 0.12f, kRaio * 2, 0.8f}),
                           kRubber));
    modelo.setFarMesh(std::move(longe));
    modelo.shadeCorners(0.12f);
    return modelo;
}

} // namespace

Ref<SceneObject> jetTrailerModel() {
    const Ref<SceneObject> raiz = assemble(modelo(), "Carretinha do jet", nullptr, 150);
    // Its own detail switch picks the levels by the names it knows: the far mesh becomes its low-detail chassis.
    if (const Ref<LodGroup> grupo = raiz->get<LodGroup>()) destroyNow(grupo);
    if (const Ref<Transform> longe = raiz->transform()->findDeep(kFarVehicleNode))
        longe->object()->setName("ChassiLOD1");
    return raiz;
}

void installJetTrailer() {
    Resources::defineTemplate(kJetTrailerTemplate, jetTrailerModel);
}

} // namespace content
