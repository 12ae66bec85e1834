/*
 * Wraps the city's flatbed model in a kinematic body that the impound scene steers by position.
 * Preparar finds the platform, records the model's rest poses and hides it. Mostrar hangs the
 * model under the body, the scene then calls Pousar, PorPlataforma and MoverCarga, and Devolver
 * puts the recorded pose back. Tilt and slide are kept as state, and from them come the deck
 * surface, the ramp collider and the pose of the load, which onLateUpdate applies. Colliders
 * switched off for a stuck car come back through onUpdate once the truck's footprint has stayed
 * free.
 */
#include "game/police/guincho/caminhao/GuinchoDaCena.h"

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Renderer.h"
#include "game/boot/sound/Som.h"
#include "game/police/guincho/caminhao/CargaDoGuincho.h"
#include "game/police/guincho/caminhao/TransitoDaCena.h"

#include <cmath>

namespace KelsaGuincho {

namespace {

using KelsaSom::CategoriaDeSom;
using KelsaSom::Som;

// Set by Preparar and cleared by Zerar or by the instance's own onDestroy.
Static<Ref<GuinchoDaCena>> s_Instancia;

constexpr float kRadPorGrau = 0.01745329f;
constexpr float kGrauPorRad = 57.29578f;
/// Share of the wheelbase from the rear axle to the reference point: 2.77 of 4.756 m.
constexpr float kDoEixoDeTras = 0.5824222f;
// Sum of EixoDaFrente and EixoDeTras, 1.986 + 2.77; Pousar needs it to derive the steering angle.
constexpr float kEntreEixos = 4.756f;
/// Hinge to tail along the platform.
constexpr float kDobradicaAoRabo = 0.071f;
/// Height of the hinge above the road.
constexpr float kAlturaDaDobradica = 1.16f;

// One axis stands for the whole scale, so the metre conversions below hold only for uniformly
// scaled transforms.
float XDaEscala(const Transform& t) {
    return t.worldScale().x;
}

/// The first object at that path under the root, else the first descendant of that name.
Ref<Transform> AcharSob(const Transform& raiz, std::string_view caminho, std::string_view nome) {
    if (const Ref<Transform> achado = raiz.find(caminho)) return achado;
    return raiz.findDeep(nome);
}

// "carro" counts as a variant only directly under the platform; an object of that name elsewhere
// in the model stays visible.
bool EhVariante(const Transform& t, const Transform* plataforma) {
    const std::string& nome = t.name();
    if (nome.ends_with("_dam")) return true;
    for (const std::string_view variante : {"chassis_vlo", "bau_2", "cacamba_1", "carroceria_1", "4030"})
        if (nome == variante) return true;
    return nome == "carro" && t.parent().get() == plataforma;
}

// Depth first, each parent before its children; the root itself is not in the list.
void Descendentes(const Transform& raiz, std::vector<Ref<Transform>>& todos) {
    for (int i = 0; i < raiz.childCount(); ++i) {
        const Ref<Transform> filho = raiz.child(i);
        todos.push_back(filho);
        Descendentes(*filho, todos);
    }
}

} // namespace

// The buffer starts as zeros, so samples after 0.45 s are simply skipped and a looping source
// hears 0.55 s of silence between tones. The envelope rises over 10 ms and falls over 20 ms,
// because a tone cut at full level would click. The peak stays below 0.95 * 0.5 = 0.475.
Asset<SoundClip> BipDeRe() {
    constexpr int kTaxa = 22050;
    std::vector<float> amostras(kTaxa);
    for (int i = 0; i < kTaxa; ++i) {
        const float t = float(i) / kTaxa;
        if (t > 0.45f) continue;
        const float envelope = std::min(math::clamp01(t / 0.01f), math::clamp01((0.45f - t) / 0.02f));
        amostras[size_t(i)] = (0.8f * std::sin(t * 6911.504f) + 0.15f * std::sin(t * 13823.008f)) * envelope * 0.5f;
    }
    return SoundClip::fromSamples("Bip de re do guincho", std::move(amostras), 1, kTaxa);
}

Ref<GuinchoDaCena> GuinchoDaCena::Instancia() {
    return *s_Instancia;
}

// Only the reference goes; the object and the model are not touched.
void GuinchoDaCena::Zerar() {
    s_Instancia = nullptr;
}

// Both refusals come before anything is created or changed, so a rejected model stays exactly as
// it was. A different root gets a new instance, which replaces the remembered one.
Ref<GuinchoDaCena> GuinchoDaCena::Preparar(Ref<SceneObject> raiz) {
    if (!raiz) return nullptr;
    if (s_Instancia && s_Instancia->m_Raiz == raiz) return *s_Instancia;

    const Ref<Transform> plataforma = AcharSob(*raiz->transform(), k_CaminhoDaPlataforma, "plataforma_pj_0-1");
    if (!plataforma) {
        Log::warning("[Guincho] o flatbed da cena nao tem a 'plataforma_pj_0-1': apreensao sem guincho.");
        return nullptr;
    }
    if (raiz->getInChildren<RigidBody>(Inactive::Include)) {
        Log::warning("[Guincho] o modelo do flatbed da cena ganhou um corpo rigido: fica como esta, e a apreensao "
                     "roda sem o caminhao.");
        return nullptr;
    }

    const Ref<SceneObject> corpo = SceneObject::create("Guincho (cinematica)");
    const Scene cena = raiz->scene();
    if (cena.isValid() && cena != corpo->scene()) corpo->moveToScene(cena);
    // Switched off before the component is added, and left off until Mostrar, so the colliders and
    // sounds built by Montar do not act in the city meanwhile.
    corpo->setActive(false);
    const Ref<GuinchoDaCena> guincho = corpo->add<GuinchoDaCena>();
    guincho->Montar(raiz, plataforma->object());
    s_Instancia = guincho;
    return guincho;
}

// Must run while the model still stands in its rest pose: the values recorded here are what
// Devolver restores and what PorPlataforma and Pousar build on.
void GuinchoDaCena::Montar(Ref<SceneObject> raiz, Ref<SceneObject> plataforma) {
    m_Raiz = raiz;
    m_Plataforma = plataforma;
    const Ref<Transform> r = raiz->transform();
    m_PaiOriginal = r->parent();
    m_PosOriginal = r->localPosition();
    m_RotOriginal = r->localRotation();
    m_EscalaOriginal = r->localScale();
    m_IrmaoOriginal = r->siblingIndex();
    const Ref<Transform> p = plataforma->transform();
    m_P0 = p->localPosition();
    m_R0 = p->localRotation();
    {
        // Metres become platform units by dividing by the scale: at scale 100 the hinge's -4.85 m
        // is -0.0485. The point is then stored in the parent's space, where it stays put while the
        // platform itself tilts and slides.
        const float s = 1 / std::max(XDaEscala(*p), 0.000001f);
        const Vec3 mundo = p->transformPoint(Vec3{0, DobradicaF * s, DobradicaU * s});
        const Ref<Transform> pai = p->parent();
        m_Dobradica = pai ? pai->inverseTransformPoint(mundo) : mundo;
    }

    int rodas = 0;
    for (size_t i = 0; i < k_Rodas.size(); ++i) {
        // A missing wheel leaves a null entry, which the loops over the wheels skip; only the log
        // shows the lower count.
        m_Roda[i] = AcharSob(*r, k_Rodas[i], k_Rodas[i]);
        m_RodaR0[i] = m_Roda[i] ? m_Roda[i]->localRotation() : Quat::identity();
        rodas += m_Roda[i] ? 1 : 0;
    }

    const int escondidas = Limpar();
    Log::info("[Guincho] flatbed preparado: escala {:.1f}, {} pecas escondidas (variantes, _dam, LOD), rodas {}/6, "
              "pivo da plataforma a {:.3f} m da raiz. Escondido ate a apreensao.",
              XDaEscala(*r), escondidas, rodas, distance(p->position(), r->position()));

    m_Corpo = object()->add<RigidBody>();
    // Pousar writes the pose directly, so neither gravity nor collisions may move the body.
    m_Corpo->setKinematic(true);
    m_Corpo->setUsesGravity(false);
    m_Corpo->setInterpolated(false);
    m_Corpo->setContinuous(false);
    m_Caixa = object()->add<BoxCollider>();
    // In body metres the box runs from z = -4.96 to 3.54 and from y = 0.25 to 3.05, leaving a gap
    // above the road.
    m_Caixa->setCenter({0, 1.65f, -0.71f});
    m_Caixa->setSize({3, 2.8f, 8.5f});
    object()->setLayer(0);
    m_Rampa = object()->add<BoxCollider>();
    m_Rampa->setEnabled(false);
    m_Transito = object()->add<TransitoDaCena>();
    m_Motor = NovaFonte("Motor", 4, 60);
    m_Bip = NovaFonte("Bip de re", 3, 40);
    m_ClipeDoBip = BipDeRe();
    m_Bip->setClip(m_ClipeDoBip);
    raiz->setActive(false);
}

// Counts only parts that were still active, so the result is what this pass hid. Switching an
// object off also hides its children, yet variants among them are still switched off and counted
// on their own.
int GuinchoDaCena::Limpar() {
    std::vector<Ref<Transform>> todos;
    Descendentes(*m_Raiz->transform(), todos);
    const Transform* plataforma = m_Plataforma->transform().get();
    int escondidas = 0;
    for (const Ref<Transform>& t : todos) {
        if (!EhVariante(*t, plataforma) || !t->object()->activeSelf()) continue;
        t->object()->setActive(false);
        ++escondidas;
    }
    for (const Ref<Renderer>& desenho : m_Raiz->getAllInChildren<Renderer>(Inactive::Include)) {
        // Half extents in metres, with absolute values so that mirrored scales compare correctly.
        // A part loses its shadow only if it is under 0.7 m on all three axes.
        const Vec3 metade = absEach(desenho->localBounds().size() * 0.5f) * absEach(desenho->transform()->worldScale());
        if (metade.x < 0.35f && metade.y < 0.35f && metade.z < 0.35f) desenho->setShadowMode(ShadowMode::Off);
    }
    return escondidas;
}

Ref<SoundSource> GuinchoDaCena::NovaFonte(std::string_view nome, float minimo, float maximo) {
    const Ref<SceneObject> filho = SceneObject::create(std::string(nome), this);
    filho->transform()->setLocalPosition({0, 1.2f, 1.5f});
    const Ref<SoundSource> fonte = filho->add<SoundSource>();
    // Mostrar activates the whole body, which must not start the beep; Motor and Re alone start
    // and stop the loops.
    fonte->setPlaysOnEnable(false);
    fonte->setLooping(true);
    fonte->setSpatialBlend(1);
    fonte->setRolloff(Rolloff::Logarithmic);
    fonte->setMinDistance(minimo);
    fonte->setMaxDistance(maximo);
    fonte->setDopplerLevel(0);
    return fonte;
}

bool GuinchoDaCena::Pronto() const {
    return m_Raiz && m_Plataforma;
}

Vec3 GuinchoDaCena::Frente() const {
    return transform()->forward();
}

Vec3 GuinchoDaCena::Posicao() const {
    return transform()->position();
}

void GuinchoDaCena::Mostrar() {
    if (!Pronto()) return;
    const Ref<Transform> r = m_Raiz->transform();
    r->setParent(transform(), Keep::Local);
    // The model is built with z up and y forward, so its z is turned to the body's up and its y to
    // the body's forward. Its x then points to the truck's left, which is why the platform
    // conversions negate r.
    r->setLocalPose({0, AlturaDoPivo, 0}, Quat::look(Vec3::up(), Vec3::forward()));
    r->setLocalScale(m_EscalaOriginal);
    m_Raiz->setActive(true);
    object()->setActive(true);

    m_EmUso = true;
    m_Giro = m_Esterco = 0;
    // Makes the next Pousar take its caller's reserve height and skip wheel roll and steering,
    // since the jump from the previous place is not driven distance.
    m_TemPose = false;
    // Comes before LigarSolidos, which reads the m_RampaLonga computed here.
    PorPlataforma(0, 0);
    for (size_t i = 0; i < m_Roda.size(); ++i)
        if (m_Roda[i]) m_Roda[i]->setLocalRotation(m_RodaR0[i]);
    m_Carga = std::shared_ptr<CargaDoGuincho>();
    m_PosarCarga = false;
    LigarSolidos(true);
    // The closure waits for the first Pousar, when the truck has a real position to open it
    // around.
    m_TransitoAberto = false;

    const float escala = XDaEscala(*r);
    if (std::abs(escala - 100) > 1)
        Log::warning("[Guincho] escala da raiz {:.2f} (esperado 100): as medidas podem nao bater.", escala);
    Motor(0.1f, true);
}

// Leaves the load first, then levels the platform and straightens the wheels, and only then moves
// the model back. Without a model root only the traffic closure is ended and the in-use flag
// cleared.
void GuinchoDaCena::Devolver() {
    if (m_Transito) m_Transito->Fechar("fim da cena");
    if (m_Raiz) {
        Descarregar();
        PorPlataforma(0, 0);
        for (size_t i = 0; i < m_Roda.size(); ++i)
            if (m_Roda[i]) m_Roda[i]->setLocalRotation(m_RodaR0[i]);
        const Ref<Transform> r = m_Raiz->transform();
        if (m_PaiOriginal) {
            // The parent must be back before the pose and scale are written, because the recorded
            // values are local to it; the sibling index likewise counts among that parent's
            // children.
            r->setParent(m_PaiOriginal, Keep::Local);
        } else {
            r->setParent(nullptr, Keep::Local);
            const Scene cena = object()->scene();
            if (cena.isValid() && cena != m_Raiz->scene()) m_Raiz->moveToScene(cena);
        }
        r->setLocalPose(m_PosOriginal, m_RotOriginal);
        r->setLocalScale(m_EscalaOriginal);
        if (m_IrmaoOriginal >= 0) r->setSiblingIndex(m_IrmaoOriginal);
        m_Raiz->setActive(false);
        if (m_Motor) m_Motor->stop();
        if (m_Bip) m_Bip->stop();
        object()->setActive(false);
    }
    m_EmUso = false;
}

// Casts from 2.5 m above yRef to 4.5 m below it and takes the hit nearest in height, not the first
// one. With yRef 10, surfaces at 12 and 9.8 give 9.8, so a roof or bridge overhead does not lift
// the truck. Colliders with a rigid body are skipped, so vehicles do not count as ground. Without
// a hit, yRef itself is returned.
Vec3 GuinchoDaCena::Chao(Vec3 p, float yRef) {
    const int n = Physics::raycastAll({p.x, yRef + 2.5f, p.z}, Vec3::down(), m_Toques, 7, Physics::kDefaultMask,
                                      Triggers::Ignore);
    float altura = yRef;
    float melhor = Physics::kUnlimited;
    for (int i = 0; i < n; ++i) {
        const RayHit& toque = m_Toques[size_t(i)];
        if (toque.body) continue;
        const float d = std::abs(toque.point.y - yRef);
        if (d < melhor) melhor = d, altura = toque.point.y;
    }
    // The buffer is shared with Obstaculo and lives as long as the truck; clearing it keeps no
    // references to hit objects.
    for (RayHit& toque : m_Toques) toque = {};
    return {p.x, altura, p.z};
}

// Samples the ground under both ends of the front and rear axles, and takes pitch, roll and height
// from the four points. Each call also compares the new place with the last one to roll and steer
// the wheels, so it expects small successive steps.
void GuinchoDaCena::Pousar(Vec3 noPlano, Vec3 frente, float yReserva) {
    Vec3 f{frente.x, 0, frente.z};
    if (f.lengthSquared() < 0.000001f) f = Vec3{Frente().x, 0, Frente().z};
    f = f.normalized();
    const Vec3 r = cross(Vec3::up(), f);
    // The last ground height keeps the truck on its own level where surfaces lie above one
    // another; the reserve serves only the first placing.
    const float yRef = m_TemPose ? m_UltimoChaoY : yReserva;

    const Vec3 fd = Chao(noPlano + f * EixoDaFrente + r * 1.1f, yRef);
    const Vec3 fe = Chao(noPlano + f * EixoDaFrente - r * 1.1f, yRef);
    const Vec3 td = Chao(noPlano - f * EixoDeTras + r * 1.06f, yRef);
    const Vec3 te = Chao(noPlano - f * EixoDeTras - r * 1.06f, yRef);
    const Vec3 frenteDoEixo = (fd + fe) * 0.5f;
    const Vec3 tras = (td + te) * 0.5f;
    const Vec3 v = frenteDoEixo - tras;
    const Vec3 lado = (fd + td) * 0.5f - (fe + te) * 0.5f;
    const Vec3 n = cross(v, lado);
    // The normal must have over 0.6 of its length upward, a tilt of up to about 53 degrees.
    // Steeper or degenerate samples, such as one wheel finding a wall top, fall back to an upright
    // pose along the heading.
    const Quat rot = n.lengthSquared() > 0.0001f && n.y > 0.6f * n.length() ? Quat::look(v.normalized(), n.normalized())
                                                                            : Quat::look(f, Vec3::up());
    const Vec3 pos = tras + v * kDoEixoDeTras;

    if (m_TemPose) {
        // Signed distance along the previous heading, so reversing turns the wheels back. Rolling
        // 0.5335 m, one radius, adds 57.3 degrees.
        const float s = dot(pos - m_UltimaPos, m_UltimaFrente);
        m_Giro = std::fmod(m_Giro + s / RaioDaRoda * kGrauPorRad, 360.0f);
        if (m_Giro < 0) m_Giro += 360;
        // Adding 360 to a tiny negative angle can round to exactly 360. Written as a negation, the
        // test also resets a NaN.
        if (!(m_Giro < 360)) m_Giro = 0;
        const float a = signedAngle(m_UltimaFrente, f, Vec3::up());
        // Steering follows from the turn per distance: 1 degree over 0.2 m gives atan(0.01745 *
        // 4.756 / 0.2), about 22.5 degrees. Below 2 mm of travel the quotient is meaningless and
        // the old angle is held. The limit is 30 degrees and the wheels approach it at 60 degrees
        // per second.
        const float alvo = std::abs(s) > 0.002f
                               ? std::clamp(std::atan(a * kRadPorGrau * kEntreEixos / s) * kGrauPorRad, -30.0f, 30.0f)
                               : m_Esterco;
        m_Esterco = math::moveTowards(m_Esterco, alvo, 60 * Time::delta());
    }

    transform()->setPose(pos, rot);
    m_UltimaPos = pos;
    m_UltimaFrente = f;
    m_UltimoChaoY = pos.y;
    m_TemPose = true;

    const Quat giro = Quat::angleAxis(-m_Giro, Vec3::right());
    const Quat esterco = Quat::angleAxis(m_Esterco, Vec3::forward());
    for (size_t i = 0; i < m_Roda.size(); ++i) {
        if (!m_Roda[i]) continue;
        // The spin is applied first and the steering after it, so the axle turns with the steered
        // wheel; the other order would make it wobble.
        m_Roda[i]->setLocalRotation(m_RodaR0[i] * (i < 2 ? esterco : Quat::identity()) * giro);
    }

    if (m_EmUso && m_Transito && !m_TransitoAberto) {
        m_TransitoAberto = true;
        m_Transito->Abrir(pos, f);
    }
}

// Local positions of the platform are in its parent's units, so PorPlataforma needs this scale and
// not the platform's own. The floor prevents a division by zero.
float GuinchoDaCena::EscalaDoPai() const {
    const Ref<Transform> pai = m_Plataforma->transform()->parent();
    return std::max(pai ? XDaEscala(*pai) : 1.0f, 0.000001f);
}

float GuinchoDaCena::EscalaDaPlataforma() const {
    return std::max(XDaEscala(*m_Plataforma->transform()), 0.000001f);
}

// Slides the rest position towards the tail, then turns the result about the hinge. It starts from
// m_P0 and m_R0 each time, so repeated calls do not accumulate. The ramp is refreshed last because
// it reads the new pose.
void GuinchoDaCena::PorPlataforma(float thetaGraus, float deslize) {
    m_Theta = thetaGraus;
    m_Deslize = deslize;
    if (!m_Plataforma) return;
    const float s = 1 / EscalaDoPai();
    const Quat q = Quat::angleAxis(thetaGraus, Vec3::right());
    const Vec3 deslizar = m_R0 * Vec3{0, -deslize * s, 0};
    m_Plataforma->transform()->setLocalPose(m_Dobradica + q * (m_P0 - m_Dobradica + deslizar), q * m_R0);
    AtualizarRampa();
}

Vec3 GuinchoDaCena::PontoDaPlataforma(float r, float f, float u) const {
    if (!m_Plataforma) return Posicao();
    const float s = 1 / EscalaDaPlataforma();
    return m_Plataforma->transform()->transformPoint(Vec3{-r * s, f * s, u * s});
}

// Inverse of PontoDaPlataforma: local units times scale give metres, and x changes sign to become
// r.
Vec3 GuinchoDaCena::NaPlataforma(Vec3 ponto) const {
    if (!m_Plataforma) return {};
    const Vec3 local = m_Plataforma->transform()->inverseTransformPoint(ponto) * EscalaDaPlataforma();
    return {-local.x, local.y, local.z};
}

// The tail's lower edge is taken to rest on the ground and the deck is 0.1 m thick, so the deck
// line meets the ground 0.1 / tan behind the tail. At 10 degrees that is 0.567 m, f = -5.488. A
// level deck has no such point and yields the tail.
float GuinchoDaCena::EncontroComOChao() const {
    const float t = std::tan(m_Theta * kRadPorGrau);
    return t < 0.0001f ? Rabo : -0.1f / t + Rabo;
}

// Takes the tangent ready-made so that PoseDaBase computes it once for both axles. Seen from the
// tilted deck the ground rises backwards: at 10 degrees and f = -6, u = 1.079 * 0.1763 - 0.343 =
// -0.153.
float GuinchoDaCena::SuperficieCom(float f, float t) const {
    if (t < 0.0001f) return Topo;
    if (f >= -0.1f / t + Rabo) return Topo;
    return (Rabo - f) * t + Fundo;
}

float GuinchoDaCena::Superficie(float f) const {
    return SuperficieCom(f, std::tan(m_Theta * kRadPorGrau));
}

// Measured in the truck's own frame: slid 3 m and tilted 20 degrees, the tail lies 3.071 * cos 20
// = 2.886 m behind the hinge, at -7.736.
float GuinchoDaCena::ZDoToque(float thetaGraus, float deslize) {
    return DobradicaF - (deslize + kDobradicaAoRabo) * std::cos(thetaGraus * kRadPorGrau);
}

float GuinchoDaCena::AnguloParaEncostar(float deslize) {
    const Ref<Transform> r = m_Raiz ? m_Raiz->transform() : transform();
    const float sr = 1 / std::max(XDaEscala(*r), 0.000001f);
    const Vec3 h = r->transformPoint(Vec3{0, DobradicaF, DobradicaU} * sr);
    const Vec3 frente = transform()->forward();
    const Vec3 cima = transform()->up();
    const float l = deslize + kDobradicaAoRabo;
    // First guess for level ground, used only to choose where to probe. A slide of 3 m gives
    // asin(1.16 / 3.071), about 22.2 degrees; an arm shorter than the hinge height is clamped to
    // 90.
    const float a0 = std::asin(math::clamp01(kAlturaDaDobradica / l));
    const Vec3 rabo = h + (-frente * std::cos(a0) - cima * std::sin(a0)) * l;
    const float g = Chao(rabo, rabo.y).y;
    float lo = 0.034906585f, hi = 0.4886922f;
    // Tail height falls as the angle grows, so halving the range closes in on the ground height.
    // If the tail cannot reach the ground, as with a 1 m slide on level road, the result ends at
    // the 28 degree limit.
    for (int i = 0; i < 24; ++i) {
        const float meio = (lo + hi) / 2;
        const float altura = h.y + l * (-frente.y * std::cos(meio) - cima.y * std::sin(meio));
        if (g < altura)
            lo = meio;
        else
            hi = meio;
    }
    return (lo + hi) / 2 * kGrauPorRad;
}

// Covers the stretch between the main box and the tail of a platform slid back, stopping 0.4 m
// short of the tail. Level at 3 m of slide, the tail edge is -7.521 against the box's -4.96, so
// the ramp is needed; at rest the gap is negative and it stays off.
void GuinchoDaCena::AtualizarRampa() {
    if (!m_Rampa || !m_Caixa || !m_Plataforma) return;
    const Transform& corpo = *transform();
    const Vec3 raboBaixo = corpo.inverseTransformPoint(PontoDaPlataforma(0, Rabo, Fundo));
    const Vec3 topo = corpo.inverseTransformPoint(PontoDaPlataforma(0, Rabo, Topo));
    const float raboZ = std::min(raboBaixo.z, topo.z) + 0.4f;
    const float fundoZ = m_Caixa->center().z - m_Caixa->size().z / 2;
    const bool longa = fundoZ - raboZ > 0.1f;
    if (longa) {
        const Vec3 d = corpo.inverseTransformDirection(m_Plataforma->transform()->up());
        // Follows the deck line from the tail to the main box's rear edge and adds 5 cm. The test
        // on d.z avoids dividing by almost zero when the deck stands nearly upright.
        const float h = std::clamp((d.z > 0.05f ? topo.y + (fundoZ - topo.z) * d.y / d.z : topo.y) + 0.05f, 0.6f, 2.2f);
        // The box reaches from 0.15 m above the road up to h and overlaps the main box by 0.3 m,
        // leaving no slit between them.
        const Vec3 centro{0, (h + 0.15f) / 2, (raboZ + fundoZ + 0.3f) / 2};
        const Vec3 tamanho{3, h - 0.15f, fundoZ + 0.3f - raboZ};
        if ((centro - m_Rampa->center()).lengthSquared() > 0.0001f) m_Rampa->setCenter(centro);
        if ((tamanho - m_Rampa->size()).lengthSquared() > 0.0001f) m_Rampa->setSize(tamanho);
    }
    m_RampaLonga = longa;
    m_Rampa->setEnabled(longa && m_Solido);
}

void GuinchoDaCena::LigarSolidos(bool ligado) {
    m_Solido = ligado;
    if (m_Caixa) m_Caixa->setEnabled(ligado);
    if (m_Rampa) m_Rampa->setEnabled(ligado && m_RampaLonga);
}

// Switching on acts at once. Switching off also starts the wait in onUpdate, which restores the
// boxes without another call.
void GuinchoDaCena::Solido(bool ligado) {
    LigarSolidos(ligado);
    if (ligado) return;
    m_LivreDesde = -1;
    m_ProximoTesteSolido = Time::now() + 0.25f;
    Log::info("[Guincho] caixas desligadas (carro travando a frente): voltam quando a pegada do caminhao ficar livre.");
}

// Looks for a moving body, neither kinematic nor the truck's own, inside the box grown by 0.3 m on
// each side and 0.1 m up and down. The margin keeps the boxes from returning right against a car.
bool GuinchoDaCena::Sobreposto(const BoxCollider& caixa) {
    const Transform& corpo = *transform();
    const Probe sonda =
        Probe::box(corpo.transformPoint(caixa.center()), caixa.size() / 2 + Vec3{0.3f, 0.1f, 0.3f}, corpo.rotation());
    const int n = Physics::overlap(sonda, m_Sobrepostos, Physics::kDefaultMask, Triggers::Ignore);
    bool achou = false;
    for (int i = 0; i < n && !achou; ++i) {
        const Ref<RigidBody> dono = m_Sobrepostos[size_t(i)] ? m_Sobrepostos[size_t(i)]->body() : nullptr;
        achou = dono && !dono->isKinematic() && dono != m_Corpo;
    }
    for (int i = 0; i < n; ++i) m_Sobrepostos[size_t(i)] = nullptr;
    return achou;
}

// Tests about every 0.2 s and needs 0.4 s without an overlap; any overlap restarts the count. Free
// at 0.25, 0.45 and 0.65 s after switching off, the boxes return at the third test, and the small
// tolerance keeps rounding from delaying that to a fourth.
void GuinchoDaCena::onUpdate() {
    if (!m_EmUso || m_Solido || !m_Caixa) return;
    const float agora = Time::now();
    if (agora < m_ProximoTesteSolido) return;
    m_ProximoTesteSolido = agora + 0.2f;
    if (Sobreposto(*m_Caixa) || (m_RampaLonga && m_Rampa && Sobreposto(*m_Rampa))) {
        m_LivreDesde = -1;
        return;
    }
    if (m_LivreDesde < 0) {
        m_LivreDesde = agora;
    } else if (agora - m_LivreDesde >= 0.4f - 0.0001f) {
        LigarSolidos(true);
        Log::info("[Guincho] caixas religadas: nenhum carro dentro da pegada do caminhao.");
    }
}

bool GuinchoDaCena::Obstaculo(float distancia, bool deRe, Ref<SceneObject> ignorar) {
    const Transform& corpo = *transform();
    const Vec3 dir = deRe ? -corpo.forward() : corpo.forward();
    // The 1.15 m sphere clears the road by 5 cm and at the start already reaches 0.55 m past the
    // bumper: 2.9 + 1.15 against 3.5 ahead, 4.321 + 1.15 against 4.921 behind.
    const Vec3 de = corpo.position() + corpo.up() * 1.2f + dir * (deRe ? 4.321f : 2.9f);
    const int n = Physics::sweepAll(Probe::sphere(de, 1.15f), dir, m_Toques, std::max(distancia, 0.5f),
                                    Physics::kDefaultMask, Triggers::Ignore);
    bool bloqueado = false;
    for (int i = 0; i < n && !bloqueado; ++i) {
        const Ref<RigidBody> dono = m_Toques[size_t(i)].body;
        // A car's other colliders still hit after the closure has sent it back to the pool.
        if (!dono || dono->isKinematic() || dono == m_Corpo || !dono->object()->activeInHierarchy()) continue;
        if (ignorar && dono->transform()->isChildOf(ignorar->transform().get())) continue;
        // Asked last, only for bodies that would otherwise block; a true answer lets the sweep's
        // remaining hits decide.
        if (m_Transito && m_Transito->TirarDaFrente(dono)) continue;
        bloqueado = true;
    }
    for (RayHit& toque : m_Toques) toque = {};
    return bloqueado;
}

void GuinchoDaCena::PoseDaBase(const CargaDoGuincho& carga, float f, float lat, float psi, Vec3& pos, Quat& rot) const {
    const float ef = carga.EntreFrente, et = carga.EntreTras;
    const float t = std::tan(m_Theta * kRadPorGrau);
    const float uF = SuperficieCom(f + ef, t), uT = SuperficieCom(f - et, t);
    const float w = std::max(ef + et, 0.2f);
    pos = PontoDaPlataforma(lat, f, uT + et * (uF - uT) / w);
    const Quat giro = m_Plataforma->transform()->rotation();
    const Vec3 d = giro * Vec3::up(), n0 = giro * Vec3::forward();
    const float p = std::atan2(uF - uT, w);
    const Vec3 n = n0 * std::cos(p) - d * std::sin(p);
    const Vec3 olhar = d * std::cos(p) + n0 * std::sin(p);
    rot = Quat::angleAxis(psi, n) * Quat::look(olhar, n);
}

// Stores the difference between where the vehicle stands and where PoseDaBase would put it. With
// full weight the first posed frame therefore reproduces the current place without a jump, and the
// scene fades it out through MoverCarga. It relies on the load's last measured base and heading.
void GuinchoDaCena::Carregar(std::shared_ptr<CargaDoGuincho> carga, float& f, float& lat, float& psi) {
    f = lat = psi = 0;
    m_Carga = carga;
    if (!carga || !m_Plataforma) return;
    const Vec3 onde = NaPlataforma(carga->BaseAgora);
    lat = onde.x;
    f = onde.y;
    const Quat giro = m_Plataforma->transform()->rotation();
    const Vec3 d = giro * Vec3::up(), n = giro * Vec3::forward();
    psi = signedAngle(projectOnPlane(d, n), projectOnPlane(carga->FrenteAgora, n), n);
    Vec3 pos;
    Quat rot;
    PoseDaBase(*carga, f, lat, psi, pos, rot);
    m_ErroPos = carga->BaseAgora - pos;
    m_ErroRot = carga->RotacaoDaBaseAgora() * rot.inverse();
    m_PesoDoErro = 1;
    m_PosarCarga = true;
    m_CargaF = f;
    m_CargaLat = lat;
    m_CargaPsi = psi;
}

// Only records the target; the vehicle moves in onLateUpdate.
void GuinchoDaCena::MoverCarga(float f, float lat, float psi, float pesoDoErro) {
    m_CargaF = f;
    m_CargaLat = lat;
    m_CargaPsi = psi;
    m_PesoDoErro = math::clamp01(pesoDoErro);
}

// Lets go of the load where it is; unfreezing it is left to the holder of the vehicle.
void GuinchoDaCena::Descarregar() {
    m_PosarCarga = false;
    m_Carga = std::shared_ptr<CargaDoGuincho>();
}

void GuinchoDaCena::onLateUpdate() {
    const std::shared_ptr<CargaDoGuincho>& carga = m_Carga;
    if (!m_PosarCarga || !carga || !m_Plataforma) return;
    Vec3 pos;
    Quat rot;
    PoseDaBase(*carga, m_CargaF, m_CargaLat, m_CargaPsi, pos, rot);
    // The offset is in world space and multiplied from the left, matching how Carregar derived it.
    // At weight 0.5 a 0.2 m offset still shifts the load by 0.1 m.
    if (m_PesoDoErro > 0.001f) {
        pos += m_ErroPos * m_PesoDoErro;
        rot = slerp(Quat::identity(), m_ErroRot, m_PesoDoErro) * rot;
    }
    carga->Posar(pos, rot);
}

// Meant to be called repeatedly while running, since each call moves the revs by at most 1.5 per
// second: idle to full takes about 0.67 s.
void GuinchoDaCena::Motor(float rotacao01, bool ligado) {
    if (!m_Motor) return;
    if (!ligado) {
        m_Motor->stop();
        return;
    }
    if (!m_MotorCarregado) {
        // Set before loading, so a missing clip is reported once and not retried; the truck then
        // simply runs without engine sound.
        m_MotorCarregado = true;
        try {
            float volume = 1;
            const Asset<SoundClip> clipe = Som::Clipe("trafego.caminhao", volume);
            if (!clipe) throw std::runtime_error("sem clipe na biblioteca");
            m_VolumeDoMotor = volume;
            m_Motor->setClip(clipe);
        } catch (const std::exception& erro) {
            Log::warning("[Guincho] som do motor 'trafego.caminhao': {}", std::string(erro.what()));
        }
    }
    float fator = 1;
    try {
        fator = Som::Fator(CategoriaDeSom::Efeitos);
    } catch (const std::exception&) {
        fator = 1;
    }
    m_Rotacao = math::moveTowards(m_Rotacao, math::clamp01(rotacao01), 1.5f * Time::delta());
    m_Motor->setPitch(0.8f + 0.5f * m_Rotacao);
    m_Motor->setVolume(m_VolumeDoMotor * fator * (0.75f + 0.25f * m_Rotacao));
    if (m_Motor->clip() && !m_Motor->isPlaying()) m_Motor->play();
}

void GuinchoDaCena::Re(bool ligado) {
    if (!m_Bip) return;
    if (!ligado) {
        m_Bip->stop();
        return;
    }
    float fator = 1;
    try {
        fator = Som::Fator(CategoriaDeSom::Efeitos);
    } catch (const std::exception&) {
        fator = 1;
    }
    m_Bip->setVolume(0.7f * fator);
    if (!m_Bip->isPlaying()) m_Bip->play();
}

void GuinchoDaCena::onDestroy() {
    // Preparar may already have registered another instance for a new root, which the old one must
    // not clear.
    if (s_Instancia && s_Instancia.get() == this) s_Instancia = nullptr;
    m_ClipeDoBip = {};
}

} // namespace KelsaGuincho
