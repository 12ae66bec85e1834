/*
 * Finds the models and clips for a road block, strips or rebuilds them into templates, and clones
 * those on request. Each template getter marks its attempt before it starts, so a missing asset is
 * reported once and later requests just come back null. The templates hang under an inactive
 * holder, which must exist before any of them is built and takes them along when it is destroyed.
 * Clips follow another rule and are searched for again until an idle one turns up. The whistles
 * need no asset: their samples are computed from blast times.
 */
#include "game/police/blitz/policial/MoldesDaBlitz.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorGraph.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Text.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Resources.h"
#include "game/character/CatalogoDePersonagens.h"
#include "game/character/JogadorAtivo.h"
#include "game/police/PatrulhaDaPolicia.h"
#include "game/vehicles/traffic/Qzt_CarController.h"
#include "game/vehicles/traffic/look/AparenciaDoTrafego.h"
#include "game/vehicles/traffic/look/CarroDeTrafego.h"
#include "game/vehicles/traffic/look/LuzesDoTrafego.h"

#include <cmath>

namespace KelsaBlitz {
namespace {

constexpr int k_CamadaSemRaios = Physics::kIgnoreRaysLayer;
// Start and end times in seconds, taken two by two: one blast here, two in the next table.
constexpr std::array<float, 2> k_ToquesCurtos{0, 0.42f};
constexpr std::array<float, 4> k_ToquesDuplos{0, 0.2f, 0.32f, 0.95f};
constexpr double k_Trinado = 163.36282; // 26 Hz in radians a second

// Matches any part of the name in any letter case. `Policial` switches shadows off for what
// matches.
bool PropPequeno(std::string nome) {
    nome = text::lower(nome);
    for (const char* parte : {"logo", "coldre", "cinto", "mascara", "boina"}) {
        if (nome.find(parte) != std::string::npos) return true;
    }
    return false;
}

} // namespace

// The holder is switched off before anything is put in it, so no template ever wakes. With a null
// `dono` it stays without a parent.
MoldesDaBlitz::MoldesDaBlitz(Ref<SceneObject> dono) {
    m_AlturaDoCone = 0.67f;
    m_Guarda = SceneObject::create("Moldes da blitz (desligado)");
    m_Guarda->setActive(false);
    if (dono) m_Guarda->transform()->setParent(dono->transform(), Keep::Local);
}

// Asking builds the template: the first call pays for the search and the measuring, later ones
// read the stored result.
bool MoldesDaBlitz::TemCone() {
    return static_cast<bool>(Cone());
}

bool MoldesDaBlitz::TemViatura() {
    return static_cast<bool>(Viatura());
}

bool MoldesDaBlitz::TemPolicial() {
    return static_cast<bool>(Policial());
}

Ref<SceneObject> MoldesDaBlitz::NovoCone(Vec3 base_, float yaw, Ref<Transform> pai) {
    const Ref<SceneObject> molde = Cone();
    if (!molde) return nullptr;
    const Ref<SceneObject> cone = clone(molde.get(), base_, Quat::angleAxis(yaw, Vec3::up()), pai.get());
    cone->setName("Cone");
    // Put to sleep so that a new cone rests where it was placed until something disturbs it.
    if (const Ref<RigidBody> corpo = cone->get<RigidBody>()) corpo->sleep();
    return cone;
}

Ref<SceneObject> MoldesDaBlitz::NovaViatura(Vec3 pos, Quat rot, Ref<Transform> pai) {
    const Ref<SceneObject> molde = Viatura();
    if (!molde) return nullptr;
    // `Viatura()` must have run first, as it sets the height used here. The lift follows the car's
    // own up, not the world's, so a car on a slope is raised square to the road.
    const Ref<SceneObject> viatura = clone(molde.get(), pos + rot * Vec3::up() * m_AlturaDaViatura, rot, pai.get());
    viatura->setName("Viatura da blitz");
    return viatura;
}

Ref<SceneObject> MoldesDaBlitz::NovoPolicial(Vec3 pos, Quat rot, Ref<Transform> pai) {
    const Ref<SceneObject> molde = Policial();
    if (!molde) return nullptr;
    // No lift is needed: the capsule's bottom, and so his feet, sit at the template's origin.
    const Ref<SceneObject> policial = clone(molde.get(), pos, rot, pai.get());
    policial->setName("Policial da blitz");
    return policial;
}

// --- Cone ----------------------------------------------------------------------------------------------------------

Ref<SceneObject> MoldesDaBlitz::Cone() {
    // After `Destruir` the holder is null, so this returns the empty `m_Cone` instead of building
    // again.
    if (m_TentouCone || !m_Guarda) return m_Cone;
    // Set before the search, so that a failed one is not repeated with its warning for every cone
    // asked for.
    m_TentouCone = true;
    Ref<SceneObject> mapa = Find::byName("/--- MUNDO ---/MapaNq2");
    if (!mapa) mapa = Find::byName("MapaNq2");
    if (!mapa) {
        Log::warning("[Blitz] sem o MapaNq2 na cena: blitz sem cones.");
        return nullptr;
    }
    // Names are tried in order until one yields a template. Only direct children of the map count,
    // and for each name only the first child that bears it: if that one fails, the next name gets
    // its turn.
    for (const char* nome : k_NomesDosCones) {
        if (m_Cone) break;
        for (Transform* filho : mapa->transform()->children()) {
            if (filho->name() != nome) continue;
            MontarCone(filho->object());
            break;
        }
    }
    if (!m_Cone) Log::warning("[Blitz] os cones da autoescola (MapaNq2/Cone) nao foram achados: blitz sem cones.");
    return m_Cone;
}

// Measures a cone of the scene in world space and rebuilds it with its base centred on the origin.
// Returns false, leaving `m_Cone` untouched, when mesh, renderer or material is missing or the
// size is implausible.
bool MoldesDaBlitz::MontarCone(Ref<SceneObject> c) {
    Asset<Mesh> malha;
    if (const Ref<MeshCollider> colisor = c->get<MeshCollider>()) malha = colisor->mesh();
    const Ref<MeshRenderer> desenho = c->get<MeshRenderer>();
    // The collider's mesh is preferred. A combined mesh is refused because it holds other objects'
    // geometry too, and its bounds would not be the cone's.
    if (!malha && desenho && desenho->mesh() && !desenho->mesh()->name().starts_with("Combined Mesh")) {
        malha = desenho->mesh();
    }
    if (!malha || !desenho || !desenho->material()) return false;

    const Transform& t = *c->transform();
    const Bounds local = malha->bounds();
    // All eight corners go through the transform, so a model that lies on its side locally or is
    // scaled still gives its true upright height.
    Bounds mundo(t.transformPoint(local.corner(0)), {});
    for (int i = 1; i < 8; ++i) mundo.encapsulate(t.transformPoint(local.corner(i)));
    const float h = mundo.max().y - mundo.min().y;
    const float b = std::max(mundo.size().x, mundo.size().z) / 2;
    // Accepts 0.2 to 2 m of height and at most 1 m from centre to edge; `b` is half the wider
    // side.
    if (h < 0.2f || h > 2.0f || b > 1.0f) {
        Log::warning("[Blitz] o cone '{}' mediu {} m: nao serve.", c->name(), text::fixed(h, 2));
        return false;
    }

    const Ref<SceneObject> molde = SceneObject::create("Molde do cone", m_Guarda.get());
    // The collider sits on this root, so the root's layer decides which rays meet the cone; the
    // child on layer 0 only draws.
    molde->setLayer(k_CamadaSemRaios);
    const Ref<SceneObject> filho = SceneObject::create("Malha", molde.get());
    filho->setLayer(0);
    const Vec3 p = t.position();
    // Shifts the mesh so that the middle of its base lands on the root's origin. If the original
    // stood at y 3.1 with its lowest point at 3.0, the child sits at 0.1.
    filho->transform()->setLocalPosition({p.x - mundo.center.x, p.y - mundo.min().y, p.z - mundo.center.z});
    filho->transform()->setLocalRotation(t.rotation());
    filho->transform()->setLocalScale(t.worldScale());
    const Ref<MeshRenderer> copia = MeshRenderer::addTo(*filho, malha, desenho->materials());
    copia->setShadowMode(ShadowMode::On);
    copia->setReceivesShadows(true);

    const Ref<BoxCollider> caixa = molde->add<BoxCollider>();
    // The box is 80% of the measured width: with `b` at 0.2 the cone is 0.4 m wide and the box
    // 0.32 m.
    caixa->setSize({1.6f * b, h, 1.6f * b});
    caixa->setCenter({0, h / 2, 0});
    const Ref<RigidBody> corpo = molde->add<RigidBody>();
    corpo->setMass(2.5f);
    corpo->setLinearDamping(0.4f);
    corpo->setAngularDamping(0.6f);
    corpo->setInterpolated(false);
    corpo->setContinuous(false);
    // A low centre of mass, about 0.15 m up on a cone of 0.67 m, helps it stay upright when
    // nudged.
    corpo->setCenterOfMass({0, 0.22f * h, 0});

    m_Cone = molde;
    m_AlturaDoCone = h;
    Log::info("[Blitz] molde do cone: '{}' ({}), {} m de altura, base de {} m.", c->name(), malha->name(),
              text::fixed(h, 2), text::fixed(2 * b, 2));
    return true;
}

// --- Patrol car and officer --------------------------------------------------------------------------------------

template <class T> void MoldesDaBlitz::Desmontar(Ref<SceneObject> go) {
    destroyComponentsNow<T>(*go);
}

// Turns the traffic car's model into a prop: driving, lights, sounds and wheels come off, the body
// becomes kinematic, and what the wheels used to hold up is measured as a height.
Ref<SceneObject> MoldesDaBlitz::Viatura() {
    if (m_TentouViatura || !m_Guarda) return m_Viatura;
    m_TentouViatura = true;
    const Ref<SceneObject> modelo = Resources::loadTemplate(CaminhoDaViatura);
    if (!modelo) {
        Log::warning("[Blitz] sem Resources/ZavivuvAzuv/Patrulha Vezudore: blitz sem viatura.");
        return nullptr;
    }
    const Ref<SceneObject> copia = clone(modelo.get(), m_Guarda.get());
    copia->setName("Molde da viatura");
    // Stripped from the template rather than from each copy, and at once rather than at the end of
    // the frame, so no clone can be made with these still on it.
    Desmontar<ZavivuvAzuv::PatrulhaDaPolicia>(copia);
    Desmontar<KelsaVeiculos::AparenciaDoTrafego>(copia);
    Desmontar<KelsaVeiculos::LuzesDoTrafego>(copia);
    Desmontar<KelsaVeiculos::CarroDeTrafego>(copia);
    Desmontar<Qzt_CarController>(copia);
    Desmontar<WheelCollider>(copia);
    Desmontar<SoundSource>(copia);
    // The broadest type goes last and sweeps up whatever scripts the named ones left.
    Desmontar<Behaviour>(copia);
    if (const Ref<RigidBody> corpo = copia->get<RigidBody>()) {
        corpo->setKinematic(true);
        corpo->setInterpolated(false);
        corpo->setContinuous(false);
    }
    // Without its wheels nothing holds the body up: its origin stands as high above the ground as its tyres reached
    // below it, and each copy is raised by that much.
    float fundo = 0;
    const float raiz = copia->transform()->position().y;
    // Disabled renderers are left out, as they draw nothing that could touch the road. `fundo`
    // starts at 0, so the result cannot sink the car: a lowest point at -0.35 raises it by 0.35,
    // and 1.2 is the ceiling.
    for (const Ref<Renderer>& parte : copia->getAllInChildren<Renderer>(Inactive::Include))
        if (parte->enabled()) fundo = std::min(fundo, parte->bounds().min().y - raiz);
    m_AlturaDaViatura = std::min(-fundo, 1.2f);
    m_Viatura = copia;
    return m_Viatura;
}

Ref<SceneObject> MoldesDaBlitz::Policial() {
    if (m_TentouPolicial || !m_Guarda) return m_Policial;
    m_TentouPolicial = true;
    const Ref<SceneObject> modelo = Resources::loadTemplate(CaminhoDoPolicial);
    if (!modelo) {
        Log::warning("[Blitz] sem Resources/ZavivuvAzuv/Policia Militar/PolicialRig (a pasta 'Policia Militar' tem de "
                     "estar em Assets/ZavivuvAzuv/Resources/ZavivuvAzuv/): blitz sem policiais.");
        return nullptr;
    }
    const Ref<SceneObject> copia = clone(modelo.get(), m_Guarda.get());
    copia->setName("Molde do policial");
    const Ref<Animator> anim = copia->getInChildren<Animator>(Inactive::Include);
    // Gestures and clips both rely on humanoid bones, so another rig is useless here; the
    // half-made copy is destroyed and `m_Policial` stays null.
    if (!anim || !anim->isHumanoid()) {
        Log::warning("[Blitz] o PolicialRig nao tem Animator humanoide: blitz sem policiais.");
        destroyNow(copia.get());
        return nullptr;
    }
    // The pose comes from the mixer that `PolicialDaBlitz` adds, and his position from its code,
    // so neither a graph nor root motion may compete with them.
    anim->setGraph(nullptr);
    anim->setMovesRoot(false);
    anim->setCulling(AnimatorCulling::Everything);
    for (const Ref<SkinnedMeshRenderer>& pele : copia->getAllInChildren<SkinnedMeshRenderer>(Inactive::Include)) {
        pele->setShadowMode(PropPequeno(pele->name()) ? ShadowMode::Off : ShadowMode::On);
    }
    // The model's own colliders give way to a single capsule, which `SetMontado` later switches
    // off as a whole. Its centre at half its height puts the bottom at his feet.
    destroyComponentsNow<Collider>(*copia);
    const Ref<CapsuleCollider> capsula = copia->add<CapsuleCollider>();
    capsula->setRadius(0.3f);
    capsula->setHeight(1.8f);
    capsula->setCenter({0, 0.9f, 0});
    Ref<RigidBody> corpo = copia->get<RigidBody>();
    if (!corpo) corpo = copia->add<RigidBody>();
    // Kinematic, so impacts do not move him by physics; `onContactBegin` turns them into a push
    // that his own code plays out.
    corpo->setKinematic(true);
    corpo->setInterpolated(false);
    m_Policial = copia;
    return m_Policial;
}

// --- Clips ---------------------------------------------------------------------------------------------------------

bool MoldesDaBlitz::GarantirClipes() {
    // Only the idle clip counts. Once it is set the search is over, so an idle taken from the
    // catalogue can leave walking and running empty for good, and `MontarGrafo` then falls back.
    if (m_Parado) return true;
    const Ref<SceneObject> jogador = KelsaPersonagem::JogadorAtivo::Objeto();
    const Ref<Animator> anim = jogador ? KelsaPersonagem::JogadorAtivo::AnimadorHumanoide(jogador.get()) : nullptr;
    if (anim && anim->graph()) {
        for (const Asset<AnimationClip>& clipe : anim->graph()->clips()) {
            // Clips without frames are passed over, and the first match for each name is kept.
            if (!clipe || clipe->frames().empty()) continue;
            if (clipe->name() == "Idle1" && !m_Parado) m_Parado = clipe;
            if (clipe->name() == "WalkFwd" && !m_Andando) m_Andando = clipe;
            if (clipe->name() == "RunFwd" && !m_Correndo) m_Correndo = clipe;
        }
    }
    if (!m_Parado) {
        if (const Asset<KelsaPersonagem::CatalogoDePersonagens> catalogo =
                KelsaPersonagem::CatalogoDePersonagens::Carregar()) {
            if (KelsaPersonagem::CatalogoDePersonagens::IdleValido(catalogo->IdlePadrao)) {
                m_Parado = catalogo->IdlePadrao;
            }
        }
    }
    if (!m_Parado) return false;
    const auto nome = [](const Asset<AnimationClip>& clipe) {
        return clipe ? "'" + clipe->name() + "'" : std::string("-");
    };
    Log::info("[Blitz] clipes do policial: parado '{}', andando {}, correndo {}.", m_Parado->name(), nome(m_Andando),
              nome(m_Correndo));
    return true;
}

// --- Whistles ------------------------------------------------------------------------------------------------------

void MoldesDaBlitz::GarantirApitos() {
    if (!m_ApitoCurto) m_ApitoCurto = Apito("Apito da blitz (curto)", k_ToquesCurtos);
    if (!m_ApitoDuplo) m_ApitoDuplo = Apito("Apito da blitz (duplo)", k_ToquesDuplos);
}

// Loudness of one blast: up in 15 ms, down in 50 ms, 0 outside it. The ramps avoid clicks at both
// ends. For a blast from 0 to 0.42, t = 0.40 gives 0.02 / 0.05 = 0.4.
float MoldesDaBlitz::Envelope(float t, float a, float b) {
    if (t < a || t > b) return 0;
    return std::min(math::clamp01((t - a) / 0.015f), math::clamp01((b - t) / 0.05f));
}

// `toques` must not be empty, since its last entry sets the length: 0.42 s plus 0.06 s of silence
// makes 10,584 samples. A start without an end is ignored.
std::vector<float> MoldesDaBlitz::AmostrasDoApito(std::span<const float> toques) {
    const auto n = static_cast<size_t>(std::ceil((double(toques.back()) + 0.06) * k_AmostrasPorSegundo));
    std::vector<float> amostras(n, 0.0f);
    // The fixed seed makes the hiss, and so the whole clip, the same on every build.
    Rng sorteio(7);
    double fase = 0;
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / k_AmostrasPorSegundo;
        float e = 0;
        for (size_t k = 0; k + 1 < toques.size(); k += 2) e = std::max(e, Envelope(float(t), toques[k], toques[k + 1]));
        if (e <= 0) continue;
        const double trinado = std::sin(t * k_Trinado);
        // The pitch swings between 2780 and 3120 Hz, so the phase is summed sample by sample;
        // computing it from `t` and the current pitch would make it jump.
        fase += (2950 + 170 * trinado) * 2 * std::numbers::pi / k_AmostrasPorSegundo;
        const double tom = 0.86 * std::sin(fase) + 0.11 * std::sin(2 * fase);
        const double m = 0.62 + 0.38 * std::sin(t * k_Trinado + 1.3);
        const double ruido = 2.0 * sorteio.value() - 1;
        // The tone peaks below 0.54 and the noise at 0.07, so a sample stays under 0.61 and cannot
        // clip.
        amostras[i] = float(e * (m * tom * 0.55 + 0.07 * ruido));
    }
    return amostras;
}

Asset<SoundClip> MoldesDaBlitz::Apito(std::string nome, std::span<const float> toques) {
    return SoundClip::fromSamples(std::move(nome), AmostrasDoApito(toques), 1, k_AmostrasPorSegundo);
}

// Takes the templates down with their holder but not the copies handed out. The attempt flags stay
// set and the holder stays null, so no template is built again; the whistles can be.
void MoldesDaBlitz::Destruir() {
    if (m_Guarda) destroyNow(m_Guarda.get());
    m_Guarda = nullptr;
    m_Cone = m_Viatura = m_Policial = nullptr;
    m_ApitoCurto = {};
    m_ApitoDuplo = {};
}

} // namespace KelsaBlitz
