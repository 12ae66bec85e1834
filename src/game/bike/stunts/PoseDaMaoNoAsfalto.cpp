/*
 * Measures a rider's skeleton once and supplies the ground probe, curves and arm solving that a
 * pose needs each frame. Capturar fills a Corpo with bones and neutral offsets in the model's own
 * axes, and marks it ready only at the end. An arm is posed in steps: DoisOssos brings the tip to
 * its target, CorrigirDobra undoes a flipped elbow, and OrientarDobra turns the elbow toward a
 * pole without moving the tip.
 */
#include "game/bike/stunts/PoseDaMaoNoAsfalto.h"

#include "engine/animation/Animator.h"
#include "engine/animation/HumanPose.h"
#include "engine/physics/Collider.h"
#include "game/bike/stunts/PosesDoEsqueleto.h"

namespace KelsaBikeIntegration {
namespace {

using HB = HumanBone;

// One buffer for every bike, overwritten by each probe, so a hit must be copied out before the
// next call. It holds at most 12 hits.
Static<std::array<RayHit, 12>> s_Acertos;

bool ParteDe(const Collider* colisor, const Transform* raiz) {
    return raiz && colisor && colisor->transform()->isChildOf(raiz);
}

} // namespace

const std::array<HumanBone, 15> PoseDaMaoNoAsfalto::s_Dedos{
    HB::LeftThumbProximal,     HB::LeftThumbIntermediate,  HB::LeftThumbDistal,      HB::LeftIndexProximal,
    HB::LeftIndexIntermediate, HB::LeftIndexDistal,        HB::LeftMiddleProximal,   HB::LeftMiddleIntermediate,
    HB::LeftMiddleDistal,      HB::LeftRingProximal,       HB::LeftRingIntermediate, HB::LeftRingDistal,
    HB::LeftLittleProximal,    HB::LeftLittleIntermediate, HB::LeftLittleDistal};

// Returns false with Pronto unset when the rig is not humanoid or lacks an arm bone or the hips.
// The record may then be half filled, so readers must test Pronto first. Other bones may be
// missing and stay null.
bool PoseDaMaoNoAsfalto::Capturar(Corpo& c, Ref<Animator> animador) {
    c.Animador = animador;
    c.Pronto = false;
    if (!animador || !animador->isHumanoid()) return false;
    const auto osso = [&](HumanBone b) { return animador->bone(b); };

    c.Modelo = animador->transform();
    c.Quadril = osso(HB::Hips);
    c.Pescoco = osso(HB::Neck);
    c.Cabeca = osso(HB::Head);
    c.Clavicula = {osso(HB::LeftShoulder), osso(HB::RightShoulder)};
    c.Lombar = osso(HB::Spine);
    c.Peito = osso(HB::Chest) == c.Lombar ? nullptr : osso(HB::Chest);
    c.Coluna.clear();
    for (HumanBone b : {HB::Spine, HB::Chest, HB::UpperChest, HB::Neck, HB::Head})
        if (const Ref<Transform> t = osso(b)) c.Coluna.push_back(t);
    c.ColunaNeutra.assign(c.Coluna.size(), Quat::identity());
    c.ColunaDaPonte.assign(c.Coluna.size(), Quat::identity());
    const std::array<std::array<HumanBone, 3>, 2> bracos{
        {{HB::LeftUpperArm, HB::LeftLowerArm, HB::LeftHand}, {HB::RightUpperArm, HB::RightLowerArm, HB::RightHand}}};
    for (int lado = 0; lado < 2; ++lado)
        for (int j = 0; j < 3; ++j)
            if (!(c.Bracos[lado][j] = osso(bracos[lado][j]))) return false;
    if (!c.Quadril) return false;

    // Nothing below puts the bones back by hand, so the guard has to exist before the first pose
    // is set.
    const GuardaDoEsqueleto guarda(*c.Modelo);
    PoseNeutra(*animador);
    const Quat inv = c.Modelo->rotation().inverse();
    const Vec3 quadril = c.Quadril->position();
    c.QuadrilNoModelo = inv * c.Quadril->rotation();
    for (size_t i = 0; i < c.Coluna.size(); ++i) c.ColunaNeutra[i] = c.Coluna[i]->localRotation();
    for (int lado = 0; lado < 2; ++lado) {
        c.ClaviculaNeutra[lado] = c.Clavicula[lado] ? c.Clavicula[lado]->localRotation() : Quat::identity();
        c.OmbroNoModelo[lado] = inv * (c.Bracos[lado][0]->position() - quadril);
    }
    if (const Ref<Transform> pescoco = c.Pescoco ? c.Pescoco : c.Cabeca)
        c.PescocoNoModelo = inv * (pescoco->position() - quadril);
    if (!c.Coluna.empty()) c.LombarNoModelo = inv * (c.Coluna.front()->position() - quadril);
    // The model's forward as seen from the head bone, so that turning it by the head's later
    // rotation tells where the face points.
    if (c.Cabeca) c.OlharDaCabeca = c.Cabeca->rotation().inverse() * c.Modelo->forward();

    MaoEsquerdaAberta(*animador);
    for (size_t i = 0; i < s_Dedos.size(); ++i) {
        c.Dedos[i] = osso(s_Dedos[i]);
        c.MaoAberta[i] = c.Dedos[i] ? c.Dedos[i]->localRotation() : Quat::identity();
    }
    c.Pronto = true;
    return true;
}

// Casts down from 0.6 m above the point, so a start slightly under the road still finds it, and
// reaches `alcance` below the point. On failure the outputs are the origin and straight up, not
// the previous ground.
bool PoseDaMaoNoAsfalto::AcharChao(Vec3 sobre, float alcance, LayerMask mascara, const Transform* moto,
                                   const Transform* piloto, Vec3& ponto, Vec3& normal) {
    ponto = {};
    normal = Vec3::up();
    const int n = Physics::raycastAll(sobre + Vec3::up() * 0.6f, Vec3::down(), *s_Acertos, alcance + 0.6f, mascara,
                                      Triggers::Ignore);
    const RayHit* melhor = nullptr;
    for (int i = 0; i < n; ++i) {
        const RayHit& acerto = (*s_Acertos)[size_t(i)];
        const Collider* colisor = acerto.collider.get();
        // A normal with y under 0.35 is a face steeper than about 70 degrees, such as a wall or
        // kerb side, and does not count as road.
        if (!colisor || acerto.normal.y < 0.35f || ParteDe(colisor, moto) || ParteDe(colisor, piloto)) continue;
        if (!melhor || acerto.distance < melhor->distance) melhor = &acerto;
    }
    if (!melhor) return false;
    ponto = melhor->point;
    normal = melhor->normal;
    return true;
}

// The palm's centre is halfway from the wrist to the middle knuckle; its up axis comes out of the
// back of the hand. Without the index, middle or little knuckle, the wrist's own position and
// rotation stand in.
void PoseDaMaoNoAsfalto::MedirPalma(const Corpo& c, Vec3& palma, Quat& rotacao) {
    const Transform& mao = *c.Bracos[0][2];
    palma = mao.position();
    rotacao = mao.rotation();
    const Transform* indicador = c.Dedos[3].get();
    const Transform* medio = c.Dedos[6].get();
    const Transform* minimo = c.Dedos[12].get();
    if (!indicador || !medio || !minimo) return;
    palma = (mao.position() + medio->position()) * 0.5f;
    const Vec3 frente = medio->position() - mao.position();
    const Vec3 lado = indicador->position() - minimo->position();
    if (frente.lengthSquared() > 1e-8f && cross(frente, lado).lengthSquared() > 1e-8f)
        rotacao = Quat::look(frente, cross(frente, lado));
}

float PoseDaMaoNoAsfalto::Comprimento(const Transform* a, const Transform* b, const Transform* c) {
    if (!a || !b || !c) return 0;
    return distance(a->position(), b->position()) + distance(b->position(), c->position());
}

// Keeps the direction and clamps the length. A vector too short to have a direction becomes
// `minimo` straight up.
Vec3 PoseDaMaoNoAsfalto::LimitarAlcance(Vec3 v, float minimo, float maximo) {
    const float tamanho = v.length();
    if (tamanho < 1e-4f) return Vec3::up() * minimo;
    if (tamanho < minimo) return v * (minimo / tamanho);
    if (tamanho > maximo) return v * (maximo / tamanho);
    return v;
}

// Eases from 0 to 1 with no speed or acceleration at either end, and clamps outside. 0.25 gives
// about 0.10 and 0.5 gives 0.5.
float PoseDaMaoNoAsfalto::Suave5(float t) {
    t = math::clamp01(t);
    return t * t * t * (t * (6 * t - 15) + 10);
}

Vec3 PoseDaMaoNoAsfalto::BezierCubica(Vec3 a, Vec3 b, Vec3 c, Vec3 d, float t) {
    t = math::clamp01(t);
    const float u = 1 - t;
    return a * (u * u * u) + b * (3 * u * u * t) + c * (3 * u * t * t) + d * (t * t * t);
}

// The normal must be of unit length, or the point lands off the plane.
Vec3 PoseDaMaoNoAsfalto::NoPlano(Vec3 p, Vec3 ponto, Vec3 normal) {
    return p - normal * dot(p - ponto, normal);
}

Vec3 PoseDaMaoNoAsfalto::ManoplaNoAngulo(Vec3 manopla, const Transform& eixoDoGuidao, float delta) {
    const Vec3 centro = eixoDoGuidao.position();
    return centro + Quat::angleAxis(delta, eixoDoGuidao.up()) * (manopla - centro);
}

Vec3 PoseDaMaoNoAsfalto::Dobra(const Transform& raiz, const Transform& meio, const Transform& ponta) {
    const Vec3 eixo = ponta.position() - raiz.position();
    if (eixo.lengthSquared() < 1e-8f) return {};
    const Vec3 braco = meio.position() - raiz.position();
    return braco - project(braco, eixo);
}

// Solves by the law of cosines. With both bones 0.3 and the target 0.3 away, the angles at root
// and middle are both 60 degrees.
void PoseDaMaoNoAsfalto::DoisOssos(Transform& raiz, Transform& meio, Transform& ponta, Vec3 alvo) {
    const Vec3 a = raiz.position(), b = meio.position(), c = ponta.position();
    Vec3 eixo = cross(c - a, b - a);
    // A straight arm has no bend plane of its own, so one is taken from the target, and failing
    // that from the vertical.
    if (eixo.lengthSquared() < 1e-8f) eixo = cross(alvo - a, b - a);
    if (eixo.lengthSquared() < 1e-8f) eixo = cross(alvo - a, Vec3::up());
    eixo = eixo.lengthSquared() < 1e-8f ? Vec3{} : eixo.normalized();

    const float cima = distance(a, b), baixo = distance(b, c);
    // Stops just short of full stretch, which would lose the bend plane, and above zero, which is
    // a divisor below. A farther target is approached along its line but not reached.
    const float alcance = math::clamp(distance(a, alvo), 0.01f, cima + baixo - 0.0001f);
    const float raizAgora = signedAngle(c - a, b - a, eixo);
    const float meioAgora = signedAngle(a - b, c - b, eixo);
    // Keeping the sign of the present angle keeps the elbow on the side it already bends to.
    const auto sinal = [](float agora) { return agora < 0 ? -1.0f : 1.0f; };
    const float raizQuer =
        sinal(raizAgora) *
        math::acosDeg(math::clamp((baixo * baixo - cima * cima - alcance * alcance) / (-2 * cima * alcance), -1, 1));
    const float meioQuer =
        sinal(meioAgora) *
        math::acosDeg(math::clamp((alcance * alcance - cima * cima - baixo * baixo) / (-2 * cima * baixo), -1, 1));
    raiz.setRotation(Quat::angleAxis(raizQuer - raizAgora, eixo) * raiz.rotation());
    meio.setRotation(Quat::angleAxis(meioQuer - meioAgora, eixo) * meio.rotation());
    // The arm now has the right length but may point elsewhere; this swing must come last because
    // it reads the tip's new position.
    raiz.setRotation(Quat::fromTo(ponta.position() - a, alvo - a) * raiz.rotation());
}

// Acts when the elbow has turned more than about 101 degrees from its old side. Half a turn about
// the line from root to tip flips the elbow and leaves the tip in place.
void PoseDaMaoNoAsfalto::CorrigirDobra(Transform& raiz, const Transform& meio, const Transform& ponta,
                                       Vec3 dobraAntes) {
    if (dobraAntes.lengthSquared() < 1e-6f) return;
    const Vec3 agora = Dobra(raiz, meio, ponta);
    if (agora.lengthSquared() < 1e-6f || dot(agora.normalized(), dobraAntes.normalized()) >= -0.2f) return;
    const Vec3 eixo = ponta.position() - raiz.position();
    if (eixo.lengthSquared() < 1e-8f) return;
    raiz.setRotation(Quat::angleAxis(180, eixo.normalized()) * raiz.rotation());
}

// The tip keeps its position but not its rotation, so the hand's rotation has to be set
// afterwards.
void PoseDaMaoNoAsfalto::OrientarDobra(Transform& raiz, const Transform& meio, const Transform& ponta, Vec3 polo,
                                       float peso, float firmezaMinima) {
    if (peso <= 0) return;
    const Vec3 eixoCheio = ponta.position() - raiz.position();
    if (eixoCheio.lengthSquared() < 1e-8f) return;
    const Vec3 eixo = eixoCheio.normalized();
    const Vec3 dobra = projectOnPlane(meio.position() - raiz.position(), eixo);
    const Vec3 alvo = projectOnPlane(polo, eixo);
    if (dobra.lengthSquared() < 1e-8f || alvo.lengthSquared() < 1e-8f) return;
    const float angulo = signedAngle(dobra, alvo, eixo);
    // A pole nearly in line with the arm gives an unsteady angle, so its pull fades: a unit pole
    // with 0.1 across the arm pulls at 0.4. `firmezaMinima` is the floor, and its default of 1
    // turns the fading off.
    const float forca = math::clamp01(alvo.length() / math::max(0.25f * polo.length(), 1e-4f));
    const float firmeza = math::max(math::clamp01(firmezaMinima), forca);
    const float p = math::clamp01(peso);
    raiz.setRotation(Quat::angleAxis(firmeza * (3 * p * p - 2 * p * p * p) * angulo, eixo) * raiz.rotation());
}

} // namespace KelsaBikeIntegration
