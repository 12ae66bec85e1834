/*
 * Corrects the pose of each fallen rider late in the frame, on top of what animation has written.
 * onLateUpdate keeps one Corpo per bike, created at its first fall, and runs Corrigir at full
 * weight while falling and at a shrinking weight afterwards. Corrigir moves the whole body through
 * the hips, in a fixed order: tilt, lift, wall shift, push out of solids, then feet, each step
 * measuring bones where the former left them. The ray, overlap and sweep buffers are shared
 * between calls, so a result has to be used before the next query. SemAtravessar offers the same
 * wall test to other code, even with no instance alive.
 */
#include "game/bike/falls/CorpoCaidoNoChao.h"

#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/BikeDrive.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/boot/SistemaDaCidade.h"

namespace KelsaBikeIntegration {
namespace {

Static<Ref<CorpoCaidoNoChao>> s_Instancia;
// Shared by all sweeps; static because ParedeNoCaminho has to work without an instance.
std::array<RayHit, 16> s_Batidas;

/// What a fallen body is kept out of, besides what the bike drives on.
constexpr std::string_view k_CamadasSolidas[] = {
    "Default", "Vekt_Vehicle", "Vekt_Obstacle", "Qzt_TrafficVehicle", "TrafegoVeiculo", "BikeBlocker"};

// Positions in k_Ossos, and so in Corpo::Ossos. Reordering that table means changing these too.
constexpr int k_Quadril = 0, k_Cabeca = 3, k_PeEsquerdo = 14, k_PeDireito = 15;

} // namespace

Ref<CorpoCaidoNoChao> CorpoCaidoNoChao::Instancia() {
    return *s_Instancia;
}

void CorpoCaidoNoChao::NoBoot() {
    *s_Instancia = nullptr;
}

void CorpoCaidoNoChao::CriarSozinho() {
    KelsaBoot::CriarNaCidade(*s_Instancia, "Corpo caido no chao", CriarSozinho);
}

void CorpoCaidoNoChao::onCreate() {
    m_Mascara = 0;
    for (const std::string_view nome : k_CamadasSolidas) m_Mascara |= Layers::bit(Layers::find(nome));
    m_Motos.reserve(32);
}

void CorpoCaidoNoChao::onDestroy() {
    // Clears the reference just when it is this object, so that destroying a second instance does
    // not unregister the live one.
    if (*s_Instancia == Ref(this)) *s_Instancia = nullptr;
}

// The pointer leads into m_Corpos, so it must not be kept past the erasing of that entry at the
// end of onLateUpdate.
const CorpoCaidoNoChao::Corpo* CorpoCaidoNoChao::CorpoDe(Ref<LqmBikeDriveSource> ponte) const {
    const auto achado = m_Corpos.find(ponte);
    return achado == m_Corpos.end() ? nullptr : &achado->second;
}

LayerMask CorpoCaidoNoChao::Mascara(const LqmBikeDriveSource& ponte) const {
    const Ref<Brivo_Pro::BrivoBikeController> moto = ponte.Controlador();
    // Adds the layers this bike drives on, so the ground counts as solid too. Without a controller
    // just the fixed layers remain.
    return m_Mascara | (moto ? moto->bikeSettings.drivableLayerMask : 0);
}

// True means the collider belongs to the rider or his bike and must be ignored; otherwise he would
// be pushed away from himself.
bool CorpoCaidoNoChao::DeFora(const Collider* colisor, const Corpo& corpo, const LqmBikeDriveSource& ponte) const {
    const Transform& onde = *colisor->transform();
    if (corpo.Piloto && onde.isChildOf(corpo.Piloto->transform().get())) return true;
    return onde.isChildOf(ponte.transform().get());
}

// Tells ground that goes on from `o` from the top of something beside it. At 35 degrees a hit 1 m
// away may be 0.70 + 0.15 = 0.85 m higher; a hit below `o` passes at any distance.
bool CorpoCaidoNoChao::ContinuaARampa(Vec3 q, Vec3 o) const {
    const Vec3 d = q - o;
    return d.y <= d.flat().length() * math::tanDeg(inclinacaoMaxima) + 0.15f;
}

void CorpoCaidoNoChao::onLateUpdate() {
    if (!ligado) return;
    m_Motos = LqmBikeDriveSource::Ativas();
    // A long frame counts as 0.05 s at most, so a hitch does not finish the fade or the smoothing
    // in one jump.
    const float dt = math::min(Time::delta(), 0.05f);
    for (const Ref<LqmBikeDriveSource>& ponte : m_Motos) {
        if (!ponte) continue;
        const bool caindo = ponte->State() == LqmBikeDriveSource::RideState::Falling;
        auto achado = m_Corpos.find(ponte);
        if (achado == m_Corpos.end()) {
            if (!caindo) continue;
            achado = m_Corpos.try_emplace(ponte).first;
        }
        Corpo& corpo = achado->second;
        if (!caindo) {
            if (corpo.Peso <= 0) continue;
            const Ref<BikeDrive> drive = corpo.Piloto ? corpo.Piloto->getInChildren<BikeDrive>() : nullptr;
            // A rider whose BikeDrive is active again gets his pose back at once, since a fading
            // correction would shift him on the seat.
            if (drive && drive->isActive()) {
                corpo.Peso = 0;
                corpo.FimDaQueda = -1;
                corpo.Deslocamento = Vec3();
                corpo.Giro = Quat::identity();
                continue;
            }
            // A negative time means the end of this fall has not been noted yet, which keeps the
            // log to one entry per fall.
            if (corpo.FimDaQueda < 0) {
                corpo.FimDaQueda = Time::now();
                LogDaTravessia(corpo, *ponte);
            }
            // Falls evenly from 1 to 0: with 0.3 s, a frame of 0.015 s takes off 0.05, so it lasts
            // 20 frames. The floor of 0.01 prevents a division by zero.
            corpo.Peso = math::moveTowards(corpo.Peso, 0, dt / math::max(0.01f, tempoParaSumir));
            if (corpo.Peso <= 0) {
                corpo.Deslocamento = Vec3();
                corpo.Giro = Quat::identity();
                continue;
            }
        } else {
            if (corpo.Piloto != ponte->Piloto() || !corpo.Animador) Resolver(corpo, ponte->Piloto());
            // Zero weight marks a new fall. One that begins during the fade of the last goes on
            // with the same wall record.
            if (corpo.Peso <= 0) {
                corpo.MaiorTravessia = 0;
                corpo.ParedeDaTravessia.clear();
            }
            corpo.Peso = 1;
            corpo.FimDaQueda = -1;
        }
        // Corrigir dereferences all three without checking, so this test must stay ahead of it.
        if (corpo.Piloto && corpo.Animador && corpo.Ossos[k_Quadril]) Corrigir(corpo, *ponte, dt);
    }
    // Drops the entries whose bike is gone. It waits until the loop is over because `corpo` refers
    // into the map.
    std::erase_if(m_Corpos, [](const auto& par) { return !par.first; });
}

// Takes the first humanoid animator. If there is none, Animador stays null, which skips the
// correction and makes the next falling frame search again.
void CorpoCaidoNoChao::Resolver(Corpo& corpo, Ref<SceneObject> piloto) {
    corpo.Piloto = piloto;
    corpo.Animador = nullptr;
    if (!piloto) return;
    for (const Ref<Animator>& animador : piloto->getAllInChildren<Animator>())
        if (animador->isHumanoid()) {
            corpo.Animador = animador;
            break;
        }
    if (!corpo.Animador) return;
    for (int i = 0; i < int(k_Ossos.size()); ++i) corpo.Ossos[i] = corpo.Animador->bone(k_Ossos[i].Qual);
    // The old shift and tilt belonged to another rider or skeleton, so smoothing must not start
    // from them.
    corpo.Deslocamento = Vec3();
    corpo.Giro = Quat::identity();
}

const RayHit* CorpoCaidoNoChao::PrimeiroToque(Vec3 de, float alcance, LayerMask mascara) {
    const std::optional<RayHit> toque = Physics::raycast(de, Vec3::down(), alcance, mascara, Triggers::Ignore);
    if (!toque || !toque->collider) return nullptr;
    // Each call overwrites this one slot, so a caller must finish with its hit before casting
    // again.
    m_Raios[0] = *toque;
    return &m_Raios[0];
}

bool CorpoCaidoNoChao::SomarNormal(Vec3 ponto, const Corpo& corpo, const LqmBikeDriveSource& ponte, LayerMask mascara,
                                   Vec3& soma) {
    // Starts 1.2 m above the point to find ground that the bone has already sunk under, and
    // reaches 1.8 m below it.
    const RayHit* toque = PrimeiroToque(ponto + Vec3::up() * 1.2f, 3, mascara);
    if (!toque || DeFora(toque->collider.get(), corpo, ponte)) return false;
    if (!ContinuaARampa(toque->point, corpo.Piloto->transform()->position())) return false;
    soma += toque->normal;
    return true;
}

void CorpoCaidoNoChao::Corrigir(Corpo& corpo, const LqmBikeDriveSource& ponte, float dt) {
    const LayerMask mascara = Mascara(ponte);
    Transform& quadril = *corpo.Ossos[k_Quadril];
    const Vec3 h0 = quadril.position();

    // Normals under the hips, head and middle of the feet are summed, so the tilt follows the
    // ground along the whole body and not a single bump.
    Vec3 soma;
    SomarNormal(h0, corpo, ponte, mascara, soma);
    if (corpo.Ossos[k_Cabeca]) SomarNormal(corpo.Ossos[k_Cabeca]->position(), corpo, ponte, mascara, soma);
    if (corpo.Ossos[k_PeEsquerdo] && corpo.Ossos[k_PeDireito])
        SomarNormal((corpo.Ossos[k_PeEsquerdo]->position() + corpo.Ossos[k_PeDireito]->position()) * 0.5f, corpo, ponte,
                    mascara, soma);
    Quat alvo = Quat::identity();
    // With no usable ground the target stays identity and the tilt eases back to none.
    if (soma.lengthSquared() > 1e-4f) {
        Vec3 n = soma.normalized();
        // Shortens the tilt to the limit but keeps its direction: a 50 degree normal with a limit
        // of 35 goes 0.7 of the way from vertical.
        if (angle(n, Vec3::up()) > inclinacaoMaxima) n = slerp(Vec3::up(), n, inclinacaoMaxima / angle(n, Vec3::up()));
        alvo = Quat::fromTo(Vec3::up(), n);
    }
    // Exponential easing covers the same share in the same time at different frame rates: at 1/60
    // s about 15% of what is left.
    corpo.Giro = slerp(corpo.Giro, alvo, 1 - std::exp(-10 * dt));
    // Multiplied onto the pose of this frame, so it relies on animation rewriting the hips; on an
    // unchanged pose the tilt would build up.
    quadril.setRotation(slerp(Quat::identity(), corpo.Giro, corpo.Peso) * quadril.rotation());

    // Measured after the tilt, which has moved the bones. The neediest bone decides: one at 0.10
    // over ground at 0.15 with a `folga` of 0.01 asks for 0.06. Starting at 0 means the body is
    // not pulled down here.
    float lift = 0;
    for (const Ref<Transform>& osso : corpo.Ossos) {
        if (!osso) continue;
        const Vec3 p = osso->position();
        const RayHit* toque = PrimeiroToque(p + Vec3::up() * 1.2f, 2.4f, mascara);
        if (!toque || DeFora(toque->collider.get(), corpo, ponte) || !ContinuaARampa(toque->point, h0)) continue;
        lift = math::max(lift, toque->point.y + folga - p.y);
    }

    const Vec3 t = Travessia(corpo, ponte, mascara);

    Vec3 l = Vec3::up() * lift;
    for (int i = 0; i < int(k_Ossos.size()); ++i) {
        if (!corpo.Ossos[i]) continue;
        const float r = k_Ossos[i].Raio;
        // Tests the bone where the wall shift and the pushes so far will put it, not where it is
        // now.
        const Vec3 base = corpo.Ossos[i]->position() + t;
        Vec3 c = base + l;
        const int quantos = Physics::overlap(Probe::sphere(c, r), m_Toques, mascara, Triggers::Ignore);
        for (const Ref<Collider>& outro : std::span(m_Toques).first(quantos)) {
            if (!outro || DeFora(outro.get(), corpo, ponte)) continue;
            const std::optional<Penetration> saida = Physics::penetration(Probe::sphere(c, r), *outro);
            if (!saida) continue;
            const Vec3 u = saida->direction.normalized();
            if (saida->depth > dot(l, u)) {
                l += u * (saida->depth - dot(l, u));
                c = base + l;
            }
        }
    }
    l = clampLength(l, math::max(0, deslocamentoMaximo));

    Vec3& d = corpo.Deslocamento;
    const float passo = math::max(0.01f, voltaDoDeslocamento) * dt;
    // Rises at once but sinks slowly, to avoid jitter. From 0.30 towards 0.10 with a step of 0.03
    // it goes to 0.27; towards 0.40 it jumps straight there.
    d.y = math::max(l.y, math::moveTowards(d.y, l.y, passo));
    const Vec3 lh = l.flat(), dh = d.flat();
    // Sideways a longer push, or one that is not to the same side, also applies at once; a shorter
    // one is approached step by step.
    const Vec3 novo = lh.length() >= dh.length() || dot(lh, dh) <= 0 ? lh : moveTowards(dh, lh, passo);
    d = {novo.x, d.y, novo.z};

    // Only `d` fades with the weight. Scaling `t` as well would let the body slide into the wall
    // during the fade.
    quadril.setPosition(quadril.position() + t + d * corpo.Peso);
    // Must come after the hips are placed, because the legs are bent from their final position.
    if (pesNoChao) EncostarOsPes(corpo, ponte, mascara);
}

Vec3 CorpoCaidoNoChao::Travessia(Corpo& corpo, const LqmBikeDriveSource& ponte, LayerMask mascara) {
    const Vec3 p = corpo.Piloto->transform()->position();
    // The sweeps run level at this height from the rider's own position, which is taken to be on
    // the right side of the wall.
    const Vec3 o{p.x, p.y + alturaDaTravessia, p.z};
    Vec3 t;
    for (int i = 0; i < int(k_Ossos.size()); ++i) {
        if (!corpo.Ossos[i]) continue;
        const float r = k_Ossos[i].Raio;
        const Vec3 ate = (corpo.Ossos[i]->position() - p).flat();
        const float d = ate.length();
        // A bone this near the start needs no sweep, and leaving here also keeps the division
        // below from meeting zero.
        if (d <= r) continue;
        const Vec3 w = ate / d;
        Ref<Collider> parede;
        const float a =
            ParedeNoCaminho(o, w, d, r, mascara, corpo.Piloto->transform().get(), ponte.transform().get(), parede);
        if (a < 0) continue;
        // A bone 1.5 m out with a wall met at 1.1 m has to come back 0.4 m. If earlier bones
        // already pulled 0.25 m that way, just 0.15 m is added, as all bones share one shift.
        const float k = d - a;
        const float f = -dot(t, w);
        if (f < k) t -= w * (k - f);
        if (k > corpo.MaiorTravessia) {
            corpo.MaiorTravessia = k;
            corpo.ParedeDaTravessia = parede ? parede->object()->name() : "?";
        }
    }
    return clampLength(t, math::max(0, travessiaMaxima));
}

void CorpoCaidoNoChao::EncostarOsPes(const Corpo& corpo, const LqmBikeDriveSource& ponte, LayerMask mascara) {
    const Ref<Transform> quadril = corpo.Ossos[k_Quadril];
    if (!quadril || corpo.Peso <= 0.001f) return;
    const RayHit* chao = PrimeiroToque(quadril->position() + Vec3::up() * 1.2f, 3, mascara);
    if (!chao || DeFora(chao->collider.get(), corpo, ponte)) return;
    // Hips this high over the ground mean he is getting up, so his feet are left to the animation.
    if (quadril->position().y - chao->point.y > quadrilQueJaLevantou) return;
    const Animator& animador = *corpo.Animador;
    for (const auto& [coxa, canela, pe] :
         {std::tuple{HumanBone::LeftUpperLeg, HumanBone::LeftLowerLeg, HumanBone::LeftFoot},
          std::tuple{HumanBone::RightUpperLeg, HumanBone::RightLowerLeg, HumanBone::RightFoot}}) {
        const Ref<Transform> a = animador.bone(coxa), b = animador.bone(canela), c = animador.bone(pe);
        if (!a || !b || !c) continue;
        const RayHit* toque = PrimeiroToque(c->position() + Vec3::up() * 1.2f, 2.4f, mascara);
        if (!toque || DeFora(toque->collider.get(), corpo, ponte)) continue;
        // Gap between the ankle and its resting height: an ankle 0.35 over the ground leaves 0.35
        // - 0.143 = 0.207. A foot that is too low gives a negative gap and is skipped, since this
        // step does not raise feet.
        const float f = c->position().y - (toque->point.y + alturaDoTornozelo);
        if (f <= folgaDoPe) continue;
        DoisOssos(*a, *b, *c, c->position() - Vec3::up() * (corpo.Peso * math::min(f, math::max(0, quantoAbaixarOPe))));
    }
}

// Bends a two-bone limb until its end reaches `alvo`: the law of cosines gives the two joint
// angles, then the whole limb is aimed at the target.
void CorpoCaidoNoChao::DoisOssos(Transform& raiz, Transform& meio, Transform& fim, Vec3 alvo) {
    const Vec3 r = raiz.position(), m = meio.position(), e = fim.position();
    const float a = distance(r, m), b = distance(m, e);
    if (a < 1e-4f || b < 1e-4f) return;
    // The axis the knee bends around. A straight leg defines no plane, so the target and the
    // vertical supply one; if those line up too, the leg stays as it is.
    Vec3 n = cross(e - r, m - r);
    if (n.lengthSquared() < 1e-8f) {
        n = cross(alvo - r, Vec3::up());
        if (n.lengthSquared() < 1e-8f) return;
    }
    n = n.length() > 1e-5f ? n.normalized() : Vec3();
    // Keeps the triangle possible: two bones of 0.45 with a target 1.0 away use 0.8999, an almost
    // straight leg. The lower bound prevents a division by zero.
    const float w = math::clamp(distance(alvo, r), 0.01f, a + b - 1e-4f);
    const float alfaAgora = signedAngle(e - r, m - r, n);
    const float betaAgora = signedAngle(r - m, e - m, n);
    // Angles at the root and at the middle joint. With both bones and the distance at 0.45 the
    // triangle is equilateral and each is 60 degrees.
    float alfa = std::acos(math::clamp((b * b - a * a - w * w) / (-2 * a * w), -1, 1)) * math::kRadToDeg;
    float beta = std::acos(math::clamp((w * w - a * a - b * b) / (-2 * a * b), -1, 1)) * math::kRadToDeg;
    // Takes over the sign of the present bend, so the knee does not flip to the other side.
    if (alfaAgora < 0) alfa = -alfa;
    if (betaAgora < 0) beta = -beta;
    raiz.setRotation(Quat::angleAxis(alfa - alfaAgora, n) * raiz.rotation());
    meio.setRotation(Quat::angleAxis(beta - betaAgora, n) * meio.rotation());
    // The first two turns set the shape; this one must come last because it reads where they have
    // put the end.
    raiz.setRotation(Quat::fromTo(fim.position() - r, alvo - r) * raiz.rotation());
}

// Returns the distance to the nearest wall, or -1 when the way is free; `parede` is written just
// when one is found.
float CorpoCaidoNoChao::ParedeNoCaminho(Vec3 origem, Vec3 direcao, float distancia, float raio, LayerMask mascara,
                                        const Transform* piloto, const Transform* moto, Ref<Collider>& parede) {
    const int quantos =
        Physics::sweepAll(Probe::sphere(origem, raio), direcao, s_Batidas, distancia, mascara, Triggers::Ignore);
    float perto = -1;
    for (const RayHit& batida : std::span(s_Batidas).first(quantos)) {
        // Skips hits at distance zero, where the sphere already starts in contact, and surfaces
        // less than about 53 degrees from level, which count as floor.
        if (!batida.collider || batida.distance <= 0 || batida.normal.y > 0.6f) continue;
        const Transform& onde = *batida.collider->transform();
        if ((piloto && onde.isChildOf(piloto)) || (moto && onde.isChildOf(moto))) continue;
        if (perto < 0 || batida.distance < perto) {
            perto = batida.distance;
            parede = batida.collider;
        }
    }
    return perto;
}

Vec3 CorpoCaidoNoChao::SemAtravessar(Ref<LqmBikeDriveSource> ponte, Ref<SceneObject> personagem, Vec3 ponto,
                                     float raio) {
    if (!personagem) return ponto;
    const Ref<CorpoCaidoNoChao> guarda = *s_Instancia;
    // Without an instance the default mask and a height of 0.45 are used, so callers need not
    // check for one.
    LayerMask mascara = guarda ? guarda->m_Mascara : Physics::kDefaultMask;
    if (ponte && ponte->Controlador()) mascara |= ponte->Controlador()->bikeSettings.drivableLayerMask;
    const Vec3 p = personagem->transform()->position();
    const float h = guarda ? guarda->alturaDaTravessia : 0.45f;
    const Vec3 ate = (ponto - p).flat();
    const float d = ate.length();
    if (d <= 0.01f) return ponto;
    const Vec3 w = ate / d;
    Ref<Collider> parede;
    const float a = ParedeNoCaminho({p.x, p.y + h, p.z}, w, d, raio, mascara, personagem->transform().get(),
                                    ponte ? ponte->transform().get() : nullptr, parede);
    // Pulls the point back to where the sphere's centre stops, but keeps its own height.
    return a < 0 ? ponto : Vec3{p.x + w.x * a, ponto.y, p.z + w.z * a};
}

void CorpoCaidoNoChao::LogDaTravessia(const Corpo& corpo, const LqmBikeDriveSource& ponte) {
    // Crossings under 5 cm are not worth a warning.
    if (corpo.MaiorTravessia < 0.05f) return;
    Log::warning("[CorpoCaido] {}: na queda o clipe levava o corpo {:.2f} m para dentro de '{}' -- segurado do lado de "
                 "ca da parede.",
                 ponte.object()->name(), corpo.MaiorTravessia, corpo.ParedeDaTravessia);
}

} // namespace KelsaBikeIntegration
