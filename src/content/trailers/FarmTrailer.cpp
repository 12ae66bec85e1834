// Nothing in this file is translated: it names objects.

#include "content/trailers/FarmTrailer.h"

#include "content/cars/CarDimensions.h"
#include "content/kit/MadeAhead.h"
#include "content/town/TownPlan.h"
#include "content/town/model/Patch.h"
#include "content/vehicles/Assembly.h"
#include "content/vehicles/Bodywork.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/drivetrain/Vekt_Engine.h"
#include "game/vehicles/jet/CarretinhaAvulsa.h"

namespace content {
namespace {

using namespace finish;

// In the trailer's own axes: x right, y up, z towards the drawbar, the origin on the ground between the axles.
constexpr float kRaio = 0.33f;
constexpr float kLarguraDoPneu = 0.2f;
constexpr float kBitola = 0.64f;
constexpr float kEixo = 0.42f; ///< Each axle of the tandem, either side of the middle.
constexpr float kPiso = 0.8f;  ///< The top of the floor boards.
constexpr float kMeiaLargura = 0.8f;
constexpr float kTras = -1.45f, kFrente = 1.3f;
constexpr float kAlturaDaGrade = 0.5f;
/// Its eye, just under a pickup's tow ball.
constexpr Vec3 kEngate{0, 0.66f, 2.75f};

constexpr Finish kTabua{0x9a6a3c, 0.f, 0.22f};
constexpr Finish kTabuaEscura{0x7c5230, 0.f, 0.2f};
constexpr Finish kChassi{0x8c1c18, 0.1f, 0.45f};
constexpr Finish kFerro{0x2a2b2e, 0.4f, 0.4f};
constexpr Finish kAro{0xd9a41c, 0.2f, 0.6f};
constexpr Finish kCasca{0x7b5634, 0.f, 0.12f};
constexpr Finish kMiolo{0xd9b27a, 0.f, 0.2f};
constexpr Finish kRefletor = lens(0xd01810);

/// Boards across the given span, a shade apart with a seam between each pair; they stand in the x-y plane unless
/// `deitadas`.
void tabuas(VehiclePart& parte, Vec3 de, Vec3 ate, int quantas, bool deitadas) {
    const Vec3 tamanho = ate - de;
    for (int i = 0; i < quantas; ++i) {
        const float a = float(i) / float(quantas), b = float(i + 1) / float(quantas);
        Vec3 baixo = de, alto = ate;
        if (deitadas) {
            baixo.x = de.x + tamanho.x * a + 0.006f;
            alto.x = de.x + tamanho.x * b - 0.006f;
        } else {
            baixo.y = de.y + tamanho.y * a + 0.006f;
            alto.y = de.y + tamanho.y * b - 0.006f;
        }
        parte.add(boxBetween(baixo, alto, 0.008f), i % 2 ? kTabuaEscura : kTabua);
    }
}

/// A tyre on a yellow steel rim, facing +x, round the origin.
MeshBuilder roda() {
    const float r = kRaio, h = kLarguraDoPneu / 2, aro = 0.2f;
    const Outline perfil{{aro, -h * 0.9f}, {r - 0.04f, -h},       {r - 0.01f, -h * 0.8f}, {r, -h * 0.5f},
                         {r, h * 0.5f},    {r - 0.01f, h * 0.8f}, {r - 0.04f, h},         {aro, h * 0.9f}};
    MeshBuilder malha = finished(lathe(perfil, 24, 50).rotate(aimY(kRight)), kRubber);
    for (int i = 0; i < 16; ++i)
        malha.add(finished(box({kLarguraDoPneu * 0.85f, 0.025f, 0.06f}).move({0, r - 0.01f, 0}).rotate(22.5f * i, 0, 0),
                           kRubber));
    malha.add(finished(
        turned({{aro + 0.01f, h * 0.85f}, {aro - 0.02f, h * 0.4f}, {0.08f, h * 0.4f}, {0, h * 0.5f}}, {}, kRight, 18),
        kAro));
    for (int i = 0; i < 5; ++i)
        malha.add(finished(bolt({h * 0.45f, 0.055f, 0}, kRight, 0.01f).rotate(72.f * i, 0, 0), kChrome));
    return malha;
}

/// A log lying along z, its bark dark and its sawn ends pale.
MeshBuilder tora(float raio, float comprimento) {
    const float meio = comprimento / 2;
    MeshBuilder malha = finished(cylinder({0, 0, -meio + 0.01f}, {0, 0, meio - 0.01f}, raio, 10, Caps::None), kCasca);
    for (const float z : {-meio, meio - 0.01f})
        malha.add(finished(cylinder({0, 0, z}, {0, 0, z + 0.01f}, raio * 0.96f, 10), kMiolo));
    return malha;
}

void chassi(VehiclePart& parte) {
    // Two rails under the bed, the drawbar's A-frame ahead of them, and the axles' beams.
    const float trilho = 0.42f, altura = kPiso - 0.12f;
    for (const float x : {-trilho, trilho})
        parte.add(beam({x, altura, kTras + 0.05f}, {x, altura, kFrente}, {0.08f, 0.12f}, 0.01f), kChassi);
    for (const float z : {kTras + 0.05f, -kEixo, kEixo, kFrente - 0.05f})
        parte.add(beam({-kMeiaLargura + 0.05f, altura, z}, {kMeiaLargura - 0.05f, altura, z}, {0.08f, 0.06f}), kChassi);
    const Vec3 ponta = kEngate - Vec3{0, 0, 0.16f};
    for (const float x : {-trilho, trilho})
        parte.add(beam({x, altura, kFrente - 0.05f}, ponta, {0.07f, 0.08f}, 0.01f), kChassi);
    parte.add(beam(ponta, kEngate - Vec3{0, 0, 0.045f}, {0.06f, 0.06f}), kFerro);
    parte.add(torus(0.05f, 0.018f, 14, 6).move(kEngate), kFerro);
    // The springs and axles of the tandem.
    for (const float z : {-kEixo, kEixo}) {
        parte.add(cylinder({-kBitola + 0.08f, kRaio, z}, {kBitola - 0.08f, kRaio, z}, 0.035f, 8), kFerro);
        for (const float x : {-trilho, trilho})
            parte.add(boxBetween({x - 0.03f, kRaio + 0.02f, z - 0.3f}, {x + 0.03f, altura - 0.06f, z + 0.3f}, 0.01f),
                      kFerro);
    }
    // The prop stand beside the drawbar, wound up clear of the ground.
    const Vec3 pe = ponta + Vec3{0.09f, 0, -0.3f};
    parte.add(cylinder(pe + Vec3{0, 0.08f, 0}, pe.withY(0.14f), 0.03f, 8), kFerro);
    parte.add(cylinder(pe + Vec3{0, 0.08f, 0}, pe + Vec3{0, 0.14f, 0}, 0.045f, 8), kFerro);
    parte.add(box({0.14f, 0.02f, 0.14f}).move(pe.withY(0.13f)), kFerro);
}

void caixa(VehiclePart& parte) {
    tabuas(parte, {-kMeiaLargura, kPiso - 0.06f, kTras}, {kMeiaLargura, kPiso, kFrente}, 8, true);
    // Side boards on their stakes, and the headboard.
    const float topo = kPiso + kAlturaDaGrade;
    for (const float lado : {-1.f, 1.f}) {
        const float x = lado * (kMeiaLargura - 0.02f);
        tabuas(parte, {x - 0.02f, kPiso, kTras + 0.03f}, {x + 0.02f, topo, kFrente}, 3, false);
        for (const float z : {kTras + 0.05f, -0.05f, kFrente - 0.04f})
            parte.add(box({0.05f, kAlturaDaGrade + 0.14f, 0.06f}, 0.01f).move({x + lado * 0.03f, kPiso + 0.18f, z}),
                      kChassi);
        parte.add(box({0.03f, 0.04f, kFrente - kTras - 0.1f}, 0.01f).move({x + lado * 0.025f, topo - 0.02f, -0.075f}),
                  kChassi);
    }
    tabuas(parte, {-kMeiaLargura + 0.02f, kPiso, kFrente - 0.04f}, {kMeiaLargura - 0.02f, topo + 0.1f, kFrente}, 4,
           false);
    // Lamps and reflectors under the door.
    for (const float lado : {-1.f, 1.f}) {
        parte.add(box({0.14f, 0.07f, 0.03f}, 0.01f).move({lado * 0.62f, kPiso - 0.1f, kTras - 0.02f}), kTailLamp);
        parte.add(box({0.06f, 0.06f, 0.02f}).move({lado * 0.42f, kPiso - 0.1f, kTras - 0.02f}), kRefletor);
    }
    parte.add(box({1.5f, 0.05f, 0.05f}).move({0, kPiso - 0.1f, kTras + 0.01f}), kChassi);
}

VehicleModel modelo() {
    VehicleModel modelo(0x2e6b3a);
    VehiclePart& corpo = modelo.addPart("chassis", "");
    chassi(corpo);
    caixa(corpo);

    // The rear door turns on its bottom edge. Its boards lie evenly either side of the hinge line, so that the mirror
    // it hangs in (below) leaves its look alone.
    const Vec3 dobradica{0, kPiso, kTras};
    VehiclePart& porta = modelo.addPart("boot_dummy", "chassis", dobradica);
    tabuas(porta, dobradica + Vec3{-kMeiaLargura + 0.03f, 0, -0.02f},
           dobradica + Vec3{kMeiaLargura - 0.03f, kAlturaDaGrade - 0.02f, 0.02f}, 3, false);
    for (const float x : {-0.55f, 0.55f})
        porta.add(box({0.05f, kAlturaDaGrade, 0.05f}, 0.01f).move(dobradica + Vec3{x, kAlturaDaGrade / 2, 0}), kChassi);
    for (const float x : {-0.7f, 0.7f})
        porta.add(cylinder(dobradica + Vec3{x - 0.06f, 0, 0}, dobradica + Vec3{x + 0.06f, 0, 0}, 0.025f, 8), kFerro);

    // The loads' places, bottom row first: three, then two in their grooves, then one on top.
    const Vec3 toras[] = {{-0.46f, 0.14f, 0}, {0, 0.14f, 0},     {0.46f, 0.14f, 0},
                          {-0.23f, 0.38f, 0}, {0.23f, 0.38f, 0}, {0, 0.62f, 0}};
    for (size_t i = 0; i < std::size(toras); ++i) {
        const Vec3 onde = toras[i] + Vec3{0, kPiso, -0.07f};
        VehiclePart& tora1 = modelo.addPart("Lenha" + std::to_string(i + 1), "chassis", onde);
        tora1.add(tora(0.14f - 0.01f * float(i % 2), 2.3f).move(onde), kCasca);
    }

    const char* const lados[] = {"rf", "lf", "lb", "rb"};
    const MeshBuilder uma = roda();
    for (int i = 0; i < 4; ++i) {
        const float lado = i == 0 || i == 3 ? 1.f : -1.f;
        const float z = i < 2 ? kEixo : -kEixo;
        const Vec3 cubo{lado * kBitola, kRaio, z};
        modelo.addPart(std::string("wheel_") + lados[i] + "_dummy", "chassis", cubo);
        VehiclePart& pneu =
            modelo.addPart(std::string("roda_") + lados[i], std::string("wheel_") + lados[i] + "_dummy", cubo);
        pneu.spins = true;
        pneu.mesh = MeshBuilder(uma).scale({lado, 1, 1}).move(cubo);
    }
    modelo.addPart("hookup", "chassis", kEngate);

    modelo.setFarMesh(
        finished(boxBetween({-kMeiaLargura, 0.1f, kTras}, {kMeiaLargura, kPiso + kAlturaDaGrade, kFrente}), kTabua));
    modelo.shadeCorners(0.15f);
    return modelo;
}

/// Modelled on a worker before the template is built, for its recipe to take.
MadeAhead<VehicleModel>& adiantado() {
    static MadeAhead<VehicleModel> instancia;
    return instancia;
}

VehicleModel tomarOModelo() {
    if (std::optional<VehicleModel> feito = adiantado().take()) return *std::move(feito);
    return modelo();
}

Ref<SceneObject> montar() {
    const Ref<SceneObject> raiz = assemble(tomarOModelo(), kFarmTrailerName, nullptr, 200);
    // The job that uses this trailer turns its door the other way from the way it measures it, as this door is
    // mirrored along the trailer: so the door falls open backwards.
    const Ref<Transform> porta = raiz->transform()->findDeep("boot_dummy");
    const Ref<SceneObject> espelho = SceneObject::create("Espelho da porta", porta->parent().get());
    espelho->transform()->setLocalPose(porta->localPosition(), porta->localRotation());
    espelho->transform()->setLocalScale({1, 1, -1});
    porta->setParent(espelho->transform(), Keep::Local);
    porta->setLocalPose({}, Quat::identity());
    for (int i = 1; i <= 6; ++i) raiz->transform()->findDeep("Lenha" + std::to_string(i))->object()->setActive(false);
    raiz->add<KelsaReboque::CarretinhaAvulsa>();
    return raiz;
}

Ref<SceneObject> raizDosCarros() {
    for (const Ref<SceneObject>& raiz : Scenes::active().roots())
        if (raiz->name() == "--- spawncars ---") return raiz;
    return SceneObject::create("--- spawncars ---");
}

} // namespace

void installFarmTrailer() {
    Resources::defineTemplate(kFarmTrailerTemplate, montar, [] { adiantado().keep(modelo()); });
}

void addFarmTrailer(const town::TownPlan& plan, const SceneEntity* parent) {
    const Pose vaga = town::poseOf(plan.place(kFarmTrailerPlace).placement);
    // Its drawbar towards the road, a little above the ground so that it settles on its springs.
    clone(Resources::loadTemplate(kFarmTrailerTemplate), vaga.position + Vec3::up() * 0.05f, vaga.rotation, parent);

    // The lumberjack's car, parked ahead of the drawbar with its tail to it, a short reverse from hitching.
    const Vec3 frente = vaga.rotation * Vec3::forward();
    const float recuo = kEngate.z + 1.2f - carDimensions("monsterb").rearZ;
    const Vec3 onde = vaga.position + frente * recuo + Vec3::up() * carDimensions("monsterb").originHeight;
    const Ref<SceneObject> carro =
        clone(Resources::loadTemplate("Veiculos/monsterb"), onde, vaga.rotation, raizDosCarros().get());
    carro->setName("monsterb");
    carro->get<Vekt_CarController>()->neverAutoRegister = true;
    carro->getInChildren<Vekt_Engine>()->engineRunning = false;
}

} // namespace content
