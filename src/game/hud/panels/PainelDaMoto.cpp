/*
 * Chooses, builds and drives the first-person display of the ridden bike. Each frame onLateUpdate
 * looks up the design by the bike's name, passes the bike to the register of that design and null
 * to the others, and then shows and updates the display only in first person. Montar builds it
 * from the faces in k_Encaixes, placed by Medir, and runs again when the bike, its fitted cluster
 * or the display itself changes. The odometer is one figure for whichever bike is ridden and lives
 * in statics, apart from the distances kept per bike.
 */
#include "game/hud/panels/PainelDaMoto.h"

#include "engine/core/Text.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Settings.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/bike/engine/LqmBikeEngineSound.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/character/PrimeiraPessoa.h"
#include "game/hud/panels/Tela.h"
#include "game/hud/panels/TelaDaAfrica.h"
#include "game/hud/panels/TelaDaMt.h"
#include "game/hud/panels/TelaDaR1250.h"
#include "game/hud/panels/TelaDaS1000.h"
#include "game/hud/panels/TelaDaTiger.h"
#include "game/hud/panels/TelaDaVevir.h"
#include "game/hud/panels/TelaDaXre.h"
#include "game/hud/panels/TelaDaZj6.h"
#include "game/workshop/FrentesDaMt.h"
#include "game/workshop/PainelVorniskDaR1250.h"
#include "game/world/lights/vehicle/LuzesDaMoto.h"

#include <limits>

namespace KelsaPainel {

namespace {

using Desenho = PainelDaMoto::Desenho;
using Chapa = PainelDaMoto::Chapa;
using KelsaPersonagem::PrimeiraPessoa;
using KelsaVadarez::FrentesDaMt;

/// How far a screen floats in front of the cluster's face.
constexpr float k_FolgaDaChapa = 0.0015f;
constexpr const char* k_Chave = "KelsaPainel.km";
constexpr float k_EntreGravacoes = 30;

/// A face that looks back at the rider, tilted up.
constexpr Chapa Inclinada(Vec3 centro, float normalY, float normalZ, Vec2 face) {
    // Swapping y and z with one sign changed gives an up at right angles to the normal: (0, 0.57,
    // -0.8216) yields (0, 0.8216, 0.57).
    return {centro, {0, normalY, normalZ}, {0, -normalZ, normalY}, face};
}

constexpr PainelDaMoto::Encaixe k_Zj6{Desenho::Zj6,
                                      Inclinada({0.0024, 1.0899, 0.4923}, 0.5038, -0.8638, {0.2097, 0.088}), true};

/// The first match wins.
constexpr std::pair<const char*, PainelDaMoto::Encaixe> k_Encaixes[] = {
    {"xre", {Desenho::Xre, Inclinada({0.0031, 1.3016, 0.5437}, 0.57, -0.8216, {0.1294, 0.0518}), false}},
    {"vevir", {Desenho::Vevir, Inclinada({-0.0133, 1.0335, 0.4413}, 0.669, -0.743, {0.1338, 0.055}), true}},
    {"r1250", {Desenho::R1250, Inclinada({-0.0006, 1.243102, 0.497863}, 0.491, -0.8711, {0.1574, 0.0774}), false}},
    {"s1000rr", {Desenho::Race, Inclinada({-0.0002, 1.0788, 0.5948}, 0.6812, -0.7321, {0.1571, 0.0821}), false}},
    {"tiger", {Desenho::Tiger, Inclinada({0.0011, 1.1853, 0.5728}, 0.5077, -0.8615, {0.145, 0.1032}), false}},
    {"zj6", k_Zj6},
    {"xj6", k_Zj6},
    {"africatwin",
     {Desenho::Africa, Inclinada({0, 1.3924, 0.481}, 0.4233, -0.906, {0.164, 0.0794}), false,
      Inclinada({0, 1.3188, 0.453}, 0.4402, -0.8979, {0.166, 0.031})}},
    // The real face is that of the fitted front.
    {"mt07", {Desenho::Mt, {{}, {0, 0, 1}, {0, 1, 0}, {0.15, 0.05}}, true}},
};

Static<Ref<PainelDaMoto>> s_Instancia;
Static<double> s_Km{-1}; // Not read yet.
Static<float> s_DesdeQueGravou;

Ref<Transform> ProcurarPorNome(Ref<Transform> onde, std::string_view nome) {
    if (!onde || text::equalsIgnoreCase(onde->name(), nome)) return onde;
    for (Transform* filho : onde->children())
        if (const Ref<Transform> achado = ProcurarPorNome(filho, nome)) return achado;
    return nullptr;
}

Ref<Transform> AcharGuidao(const Moto& moto, Ref<Transform> direcao) {
    // The steering branch is searched before the whole bike, so a Handle elsewhere is taken only
    // when the steering has none. The fallback may itself be null, which Montar checks.
    for (const Ref<Transform>& onde : {direcao, moto.transform()})
        if (const Ref<Transform> guidao = ProcurarPorNome(onde, "Handle")) return guidao;
    return direcao;
}

/// Measures with the bars straight, as the bike was modelled.
Lugar Medir(Moto& moto, const Transform& modelo, Ref<Transform> pai, const Chapa& chapa) {
    // The poses below are taken in world space. With turned bars as the parent, that turn would be
    // baked into the local pose, so the bars are straightened first and given back before
    // returning.
    const Moto::GuidaoGuardado guidao = moto.GuidaoNoRepouso();
    const Vec3 normal = modelo.transformDirection(chapa.Normal).normalized();
    const Quat rotacao = Quat::look(-normal, modelo.transformDirection(chapa.Cima));
    // The gap is added before the change to the parent's space, so it stays 1.5 mm whatever the
    // parent's scale.
    const Pose local{pai->inverseTransformPoint(modelo.transformPoint(chapa.Centro) + normal * k_FolgaDaChapa),
                     pai->rotation().inverse() * rotacao};
    Moto::DevolverGuidao(guidao);
    return {pai, local, chapa.Face};
}

std::shared_ptr<IMostrador> MontarNoVornisk(Ref<Moto> moto, Ref<Transform> painel) {
    const Ref<MeshRenderer> malha = painel->get<MeshRenderer>();
    // The pose below was fixed for one mesh, so another mesh is refused, and Montar then gives no
    // display at all.
    if (!malha || !malha->mesh() || malha->mesh()->subMeshCount() < 2 || malha->mesh()->name() != "Frente.001") {
        Log::warning("[Painel] sem malha da tela original no PainelVornisk.");
        return nullptr;
    }
    const Pose local{{-0.00001381093, 0.005180096, 0.005123224},
                     Quat::look({0.000000284737, -0.8705782, -0.4920301}, {-0.000000416938, -0.4920301, 0.8705782})};
    // Here 0.00001 of the parent's units is a millimetre, so the 0.0051 in the pose is about 0.51
    // m; the face is still in metres.
    return std::make_shared<TelaDaR1250>(Lugar{painel, local, {0.1569296, 0.07514973}, 0.00001f});
}

std::shared_ptr<IMostrador> Montar(Ref<Moto> moto, Ref<Transform> painelVornisk) {
    if (painelVornisk) return MontarNoVornisk(moto, painelVornisk);

    // Without a controller the references stay empty, and the BikeModel check below ends the
    // build.
    const Brivo_Pro::BikeReferences refs =
        moto->Controlador() ? moto->Controlador()->bikeReferences : Brivo_Pro::BikeReferences{};
    const Ref<Transform> guidao = AcharGuidao(*moto, refs.BikeSteering);
    if (!guidao || !refs.BikeModel) {
        Log::warning("[Painel] sem guidao ('Handle') ou sem Bike Model em '{}': o painel nao aparece.", moto->name());
        return nullptr;
    }
    const PainelDaMoto::Encaixe* encaixe = PainelDaMoto::EncaixeDe(moto->name());
    if (!encaixe) {
        Log::warning("[Painel] nao tenho a medida do painel de '{}': sem mostrador nesta moto. Medir a face do painel "
                     "no FBX e por em PainelDaMoto.EncaixeDe.",
                     moto->name());
        return nullptr;
    }
    // Displays on the bars turn with them; the others hang on the body, or on the model when there
    // is no body mesh.
    const Ref<Transform> pai = encaixe->NoGuidao ? guidao : refs.BodyMesh ? refs.BodyMesh : refs.BikeModel;
    const auto medir = [&](const Chapa& chapa) { return Medir(*moto, *refs.BikeModel, pai, chapa); };
    const Lugar lugar = medir(encaixe->Tela);

    std::shared_ptr<IMostrador> tela;
    switch (encaixe->Planta) {
    case Desenho::Vevir: return std::make_shared<TelaDaVevir>(moto, lugar);
    case Desenho::Xre: return std::make_shared<TelaDaXre>(moto, lugar);
    case Desenho::Race: return std::make_shared<TelaDaS1000>(moto, lugar);
    case Desenho::R1250: return std::make_shared<TelaDaR1250>(lugar);
    case Desenho::Zj6: return std::make_shared<TelaDaZj6>(lugar);
    // If Criar gives null, the plain Tela at the end takes its place, as it does for Tft.
    case Desenho::Tiger: tela = TelaDaTiger::Criar(lugar); break;
    // Both faces are measured against the same parent, so the second needs only its pose.
    case Desenho::Africa: tela = TelaDaAfrica::Criar(lugar, medir(encaixe->Lcd).local); break;
    case Desenho::Tft: break;
    case Desenho::Mt: {
        const Ref<FrentesDaMt> frentes = moto->get<FrentesDaMt>();
        const FrentesDaMt::Frente* frente = frentes ? frentes->FrenteAtiva() : nullptr;
        // A face shorter than 0.01 mm counts as not measured.
        if (!frente || frente->PainelFace.lengthSquared() < 1e-10f) {
            Log::warning("[Painel] a '{}' nao tem a frente montada medida (FrentesDaMt): sem mostrador.", moto->name());
            return nullptr;
        }
        if (frente->SemFarolNemPainel) return nullptr;
        return std::make_shared<TelaDaMt>(
            medir({frente->PainelCentro, frente->PainelNormal, frente->PainelCima, frente->PainelFace}), frentes,
            frente->Desenho.empty() ? frente->Id : frente->Desenho, frente->Id);
    }
    }
    return tela ? tela : std::make_shared<Tela>(lugar);
}

} // namespace

void install() {
    Startup::add(StartupStage::AfterFirstScene, PainelDaMoto::NoBoot);
}

void PainelDaMoto::NoBoot() {
    // The object outlives scene changes, so a second call must not make another.
    if (*s_Instancia) return;
    const Ref<SceneObject> objeto = SceneObject::create("Painel da Moto");
    objeto->keepAcrossScenes();
    *s_Instancia = objeto->add<PainelDaMoto>();
}

const PainelDaMoto::Encaixe* PainelDaMoto::EncaixeDe(std::string_view nomeDaMoto) {
    // The fragment may stand anywhere in the name, in upper or lower case, and a name holding two
    // fragments takes the earlier row.
    for (const auto& [trecho, encaixe] : k_Encaixes)
        if (text::containsIgnoreCase(nomeDaMoto, trecho)) return &encaixe;
    return nullptr;
}

float PainelDaMoto::Kmh(Ref<Moto> moto) {
    const auto controlador = moto ? moto->Controlador() : nullptr;
    if (!controlador) return 0;
    const Ref<RigidBody> corpo = controlador->bikeReferences.BikeRb;
    // The body's speed counts sideways and vertical motion too; without a body, only the forward
    // axis is read. 10 m/s gives 36.
    return (corpo ? corpo->velocity().length() : math::abs(controlador->localBikeVelocity.z)) * 3.6f;
}

Ref<SomDoMotor> PainelDaMoto::RodaDoGiro(Ref<Moto> moto) {
    return moto ? moto->getInChildren<SomDoMotor>(Inactive::Include) : nullptr;
}

double PainelDaMoto::Hodometro::Km() {
    if (s_Km < 0) s_Km = Settings::getFloatWithin(k_Chave, 0, 0, std::numeric_limits<float>::max());
    return s_Km;
}

void PainelDaMoto::Hodometro::Somar(float kmh, float dt) {
    if (kmh <= 0.5f || dt <= 0) return;
    // In double: a frame's step is below a float's resolution after a few thousand kilometres.
    s_Km = Km() + double(kmh) * dt / 3600;
    s_DesdeQueGravou += dt;
    // Only frames that add distance advance this timer, so it measures 30 s of riding.
    if (s_DesdeQueGravou < k_EntreGravacoes) return;
    Settings::setFloat(k_Chave, float(s_Km));
    s_DesdeQueGravou = 0;
}

std::optional<Desenho> PainelDaMoto::PlantaDe(Ref<Moto> moto) {
    if (!moto) return std::nullopt;
    // The table is searched only when the bike changes, and a bike with no match is remembered as
    // well.
    if (moto != m_Perguntada) {
        m_Perguntada = moto;
        const Encaixe* encaixe = EncaixeDe(moto->name());
        m_Planta = encaixe ? std::optional(encaixe->Planta) : std::nullopt;
    }
    return m_Planta;
}

void PainelDaMoto::Esconder() {
    if (m_Tela) m_Tela->Mostrar(false);
}

void PainelDaMoto::onLateUpdate() {
    const Ref<Moto> moto = Moto::Montada();
    const std::optional<Desenho> planta = PlantaDe(moto);
    const auto seFor = [&](Desenho desenho) { return planta == desenho ? moto : nullptr; };
    // These run before the first-person check, so the registers follow the bike in third person
    // too. Those of other designs must also be called, with null: that is how they learn that
    // their bike was left. On a bike of the Xre design, the other seven get null.
    TelaDaTiger::Acompanhar(seFor(Desenho::Tiger));
    TelaDaR1250::Acompanhar(seFor(Desenho::R1250));
    TelaDaXre::Acompanhar(seFor(Desenho::Xre));
    TelaDaVevir::Acompanhar(seFor(Desenho::Vevir));
    TelaDaS1000::Acompanhar(seFor(Desenho::Race));
    TelaDaZj6::Acompanhar(seFor(Desenho::Zj6));
    TelaDaAfrica::Acompanhar(seFor(Desenho::Africa));
    TelaDaMt::Acompanhar(seFor(Desenho::Mt));

    if (!moto || !PrimeiraPessoa::Ligada() || !PrimeiraPessoa::NaMotoAgora()) {
        // Forgetting the bike makes the return to first person build the display afresh.
        m_Moto = nullptr;
        m_PainelVornisk = nullptr;
        return Esconder();
    }

    Ref<Transform> vornisk;
    if (planta == Desenho::R1250) KelsaVadarez::PainelVorniskDaR1250::TentarObter(moto->object(), vornisk);
    const Ref<LuzesDaMoto> luzes = moto->get<LuzesDaMoto>();
    // When the front is not whole the display is hidden but kept, and the odometer still advances.
    // A bike with no LuzesDaMoto skips this.
    if (!vornisk && luzes && !luzes->FrenteInteira()) {
        Hodometro::Somar(Kmh(moto), Time::delta());
        return Esconder();
    }

    if (moto != m_Moto || vornisk != m_PainelVornisk || !m_Tela || !m_Tela->Viva()) {
        Esconder();
        if (m_Tela) m_Tela->Apagar();
        m_Moto = moto;
        m_PainelVornisk = vornisk;
        m_Tela = Montar(moto, vornisk);
        // The next frame tries again, since m_Tela is still null.
        if (!m_Tela) return;
    }
    // Needed each frame, since an earlier one may have hidden a display that is still valid.
    m_Tela->Mostrar(true);
    m_Tela->Atualizar(moto, luzes);
}

void PainelDaMoto::onPause(bool pausado) {
    if (pausado) Gravar();
}

void PainelDaMoto::Gravar() {
    TelaDaXre::Gravar();
    TelaDaVevir::Gravar();
    TelaDaS1000::Gravar();
    TelaDaZj6::Gravar();
    TelaDaAfrica::Gravar();
    TelaDaMt::Gravar();
}

} // namespace KelsaPainel
