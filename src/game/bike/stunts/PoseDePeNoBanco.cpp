/*
 * Measures a humanoid rig once in its neutral pose, then turns those measurements into positions,
 * rotations and weights for a rider standing up on a motorbike seat, stepping to the ground or
 * scraping a foot along it. Capturar fills a Corpo, and the limb, foot and reach helpers read from
 * it, so it has to succeed first. The step and landing functions are pure curves of their
 * arguments. PeNoChao is the stateful part: it carries ground contact, fade and hip drop per foot
 * in Memoria from one call to the next, and borrows a shared ray hit buffer.
 */
#include "game/bike/stunts/PoseDePeNoBanco.h"

#include "engine/animation/Animator.h"
#include "engine/animation/HumanSkeleton.h"
#include "engine/physics/Collider.h"
#include "game/bike/stunts/CatalogoDeManobras.h"
#include "game/bike/stunts/PoseDaMaoNoAsfalto.h"
#include "game/bike/stunts/PosesDoEsqueleto.h"

namespace KelsaBikeIntegration {
namespace {

using HB = HumanBone;
using Geo = PoseDaMaoNoAsfalto;

// Scratch space that PeNoChao overwrites on each raycast; no hit in it, nor a pointer to one, may
// be kept past the call.
Static<std::array<RayHit, 12>> s_Acertos;

Vec3 Unit(Vec3 v) {
    return v.length() > 1e-5f ? v.normalized() : Vec3{};
}

// Dividing by the squared length means n need not be unit length. A zero normal, as before any
// ground has been found, returns v unchanged.
Vec3 NoPlanoDe(Vec3 v, Vec3 n) {
    const float n2 = n.lengthSquared();
    return n2 < std::numeric_limits<float>::min() ? v : v - n * (dot(v, n) / n2);
}

bool ParteDe(const Collider* colisor, const Transform* raiz) {
    return raiz && colisor->transform()->isChildOf(raiz);
}

} // namespace

// Order matters: Capturar files entry i under chain i / 3, joint i % 3, giving left arm, right
// arm, left leg, right leg. Entry 7, LeftLowerLeg, lands in chain 2, joint 1, which is why legs
// are addressed as 2 + side elsewhere.
const std::array<HumanBone, 12> PoseDePeNoBanco::s_Ossos{
    HB::LeftUpperArm, HB::LeftLowerArm, HB::LeftHand, HB::RightUpperArm, HB::RightLowerArm, HB::RightHand,
    HB::LeftUpperLeg, HB::LeftLowerLeg, HB::LeftFoot, HB::RightUpperLeg, HB::RightLowerLeg, HB::RightFoot};

bool PoseDePeNoBanco::RotacaoNaPoseT(const Animator& animador, HumanBone osso, Quat& rotacao) {
    rotacao = Quat::identity();
    const Asset<HumanSkeleton>& esqueleto = animador.skeleton();
    if (!esqueleto || !animador.bone(osso)) return false;
    rotacao = esqueleto->tPoseRotation(osso);
    return true;
}

// Pronto is cleared first and set last, so a failed capture can leave fields half filled but never
// marked ready. The hips and all twelve limb bones are required; spine, chest, neck, head,
// shoulders and toes may be null.
bool PoseDePeNoBanco::Capturar(Corpo& c, Ref<Animator> animador) {
    c.Pronto = false;
    if (!animador || !animador->isHumanoid()) return false;
    const auto osso = [&](HumanBone b) { return animador->bone(b); };
    c.Modelo = animador->transform();
    c.Quadril = osso(HB::Hips);
    c.Coluna = osso(HB::Spine);
    c.Peito = osso(HB::Chest);
    c.PeitoSuperior = osso(HB::UpperChest);
    c.Pescoco = osso(HB::Neck);
    c.Cabeca = osso(HB::Head);
    c.Clavicula = {osso(HB::LeftShoulder), osso(HB::RightShoulder)};
    for (size_t i = 0; i < s_Ossos.size(); ++i)
        if (!(c.Cadeias[i / 3][i % 3] = osso(s_Ossos[i]))) return false;
    if (!c.Quadril) return false;

    const float escala = math::abs(c.Modelo->worldScale().y);
    // Each ankle from its own sole: a rig need not be symmetric.
    const Asset<HumanSkeleton>& esqueleto = animador->skeleton();
    for (size_t l = 0; l < 2; ++l)
        c.AlturaDoTornozelo[l] = esqueleto ? escala * esqueleto->shape()[l == 0 ? HB::LeftFoot : HB::RightFoot].y : 0;
    c.Dedos = {osso(HB::LeftToes), osso(HB::RightToes)};
    for (size_t l = 0; l < 2; ++l) {
        const Ref<Transform>& dedo = c.Dedos[l];
        // NaPontaDoPe treats this offset as being in the foot's own space, which holds only for a
        // direct child. Otherwise zero is stored, and that makes it skip the toe pivot.
        c.DedoLocal[l] = dedo && dedo->parent() == c.Cadeias[2 + l][2] ? dedo->localPosition() : Vec3{};
    }

    // The guard is built before PoseNeutra touches the skeleton and lives until return, so it
    // spans every reading below.
    const GuardaDoEsqueleto guarda(*c.Modelo);
    PoseNeutra(*animador);
    // Removing the model's rotation makes the offsets independent of heading, but they keep world
    // lengths because scale is not divided out.
    const Quat inv = c.Modelo->rotation().inverse();
    const Vec3 h = c.Quadril->position();
    const auto local = [](const Ref<Transform>& t) { return t ? t->localRotation() : Quat::identity(); };
    c.QuadrilNoModelo = inv * c.Quadril->rotation();
    c.ColunaLocal = local(c.Coluna);
    c.PeitoLocal = local(c.Peito);
    c.PeitoSuperiorLocal = local(c.PeitoSuperior);
    c.PescocoLocal = local(c.Pescoco);
    c.CabecaLocal = local(c.Cabeca);
    const std::array<HumanBone, 2> pes{HB::LeftFoot, HB::RightFoot}, dedos{HB::LeftToes, HB::RightToes};
    for (size_t l = 0; l < 2; ++l) {
        c.ClaviculaLocal[l] = local(c.Clavicula[l]);
        if (!RotacaoNaPoseT(*animador, pes[l], c.PeNoModelo[l]))
            c.PeNoModelo[l] = inv * c.Cadeias[2 + l][2]->rotation();
        c.TemDedoNoModelo[l] = c.Dedos[l] && RotacaoNaPoseT(*animador, dedos[l], c.DedoNoModelo[l]);
        c.OmbroNoModelo[l] = inv * (c.Cadeias[l][0]->position() - h);
        c.CoxaNoModelo[l] = inv * (c.Cadeias[2 + l][0]->position() - h);
    }
    c.JuntasNoModelo = inv * ((c.Cadeias[2][0]->position() + c.Cadeias[3][0]->position()) * 0.5f - h);
    c.ColunaNoModelo = c.Coluna ? inv * (c.Coluna->position() - h) : c.JuntasNoModelo;
    if (c.Cabeca) c.OlharDaCabeca = c.Cabeca->rotation().inverse() * c.Modelo->forward();
    c.Pronto = true;
    return true;
}

// Accepts the measured height only between 0.02 and 0.35 of the leg, else uses 0.16 of it. For a
// 0.9 leg the limit is 0.315 and the fallback 0.144, which also covers the 0 stored when there is
// no skeleton.
float PoseDePeNoBanco::AlturaDoTornozelo(const Corpo& c, int lado, float perna) {
    const float a = c.AlturaDoTornozelo[size_t(lado)];
    return a > 0.02f && a < 0.35f * perna ? a : 0.16f * perna;
}

// Tilts the foot about its toe. With p the ankle-to-toe offset, moving the ankle to tornozelo + p
// - q * p leaves the toe where it was, since the new ankle plus q * p is again tornozelo + p.
Vec3 PoseDePeNoBanco::NaPontaDoPe(const Corpo& c, int lado, Vec3 tornozelo, Quat giro, float angulo, Vec3 eixo,
                                  Quat& rotacao) {
    rotacao = giro;
    const Vec3 dedo = c.DedoLocal[size_t(lado)];
    if (angulo <= 0.01f || !c.Dedos[size_t(lado)] || dedo.lengthSquared() < 1e-8f) return tornozelo;
    const Vec3 escala = c.Cadeias[size_t(2 + lado)][2]->worldScale();
    const Vec3 p = giro * Vec3{dedo.x * escala.x, dedo.y * escala.y, dedo.z * escala.z};
    const Quat q = Quat::angleAxis(angulo, eixo);
    rotacao = q * giro;
    return tornozelo + p - q * p;
}

// Cubic Bezier from inicio to fim whose inner points push the foot sideways and up in the given
// frame. At s = 0.5 the lift is 0.375 * (0.55 + 1) * 0.3, about 0.17 of comprimento.
Vec3 PoseDePeNoBanco::AlvoDoPe(Vec3 inicio, Vec3 fim, Quat quadro, float comprimento, float t, float lado) {
    const float s = Geo::Suave5(t);
    const Vec3 l = (quadro * Vec3::right()) * (comprimento * lado * 0.16f);
    const Vec3 m = (quadro * Vec3::up()) * (comprimento * 0.3f);
    const Vec3 p1 = inicio + l + m * 0.55f, p2 = fim + l * 0.45f + m;
    const float u = 1 - s;
    return inicio * (u * u * u) + p1 * (3 * s * u * u) + p2 * (3 * s * s * u) + fim * (s * s * s);
}

Vec3 PoseDePeNoBanco::PassoAteOChao(Vec3 banco, Vec3 chao, Vec3 fora, float comprimento, float t) {
    const float s = Geo::Suave5(t);
    const Vec3 p1 = banco + fora * (0.2f * comprimento) + Vec3::up() * (0.04f * comprimento);
    const Vec3 p2 = chao + fora * (0.1f * comprimento) + Vec3::up() * (0.1f * comprimento);
    const float u = 1 - s;
    return banco * (u * u * u) + p1 * (3 * s * u * u) + p2 * (3 * s * s * u) + chao * (s * s * s);
}

void PoseDePeNoBanco::Endireitar(Transform* osso, Quat neutra, float peso) {
    if (osso) osso->setLocalRotation(slerp(osso->localRotation(), neutra, peso));
}

float PoseDePeNoBanco::ExcessoDoAlcance(const Corpo& c, const std::array<Vec3, 4>& manoplas, float limiteE,
                                        float limiteD) {
    return math::max(distance(manoplas[0], c.Cadeias[0][0]->position()) - limiteE,
                     distance(manoplas[1], c.Cadeias[1][0]->position()) - limiteD);
}

void PoseDePeNoBanco::ProgressoDoCorpo(float p, float perna, float& progresso, float& empurrao) {
    if (p < FimDoAgacho) {
        progresso = empurrao = 0;
    } else if (p >= Pouso) {
        progresso = 1;
        empurrao = 0;
    } else {
        // u runs from 0 at p = 0.18 to 1 at p = 0.75. These literals must agree with FimDoAgacho
        // and Pouso, or progress jumps at the branch edges. The push is a parabola peaking at 0.2
        // of the leg at p = 0.465.
        const float u = math::clamp01((p - 0.18f) / 0.57f);
        progresso = Geo::Suave5(u);
        empurrao = 4 * u * (1 - u) * perna * 0.2f;
    }
}

// Rises until p = 0.18 and falls back by p = 0.35. Nothing clamps the argument here, so later
// values depend on how Suave5 treats inputs above 1.
float PoseDePeNoBanco::Preparo(float p) {
    return p < 0.18f ? Geo::Suave5(p / 0.18f) : 1 - Geo::Suave5((p - 0.18f) / 0.17f);
}

// Damped sine that starts at zero, so it adds no jump on landing; at t = 0.147, a quarter cycle,
// it is about 0.57.
float PoseDePeNoBanco::MolaDoPouso(float t) {
    return std::exp(-4.5f * t) * std::sin(math::kTau * 1.7f * t) * 1.1f;
}

float PoseDePeNoBanco::BalancoDoPouso(float t) {
    return std::exp(-3 * t) * std::sin(math::kTau * 1.2f * t) * 1.25f;
}

// Finds ground beside the bike, places the ankle on it and works out how far the hips must drop to
// reach. The return value is the blend weight for the pose; the outputs are neutral when it exits
// early.
float PoseDePeNoBanco::PeNoChao(const Corpo& c, Memoria& m, const ManobraDeMoto& manobra, Quat quadro, Vec3 frente,
                                Vec3 direita, Vec3 juntas, Quat giroDaPelve, float perna, int lado, bool querido,
                                float grau, LayerMask mascara, const Transform* moto, float dt, float entrada,
                                Vec3& tornozelo, Quat& pe, Quat& dedo, float& descida) {
    const size_t i = size_t(lado);
    tornozelo = {};
    pe = dedo = Quat::identity();
    descida = 0;
    float d = 0;
    if (querido && grau >= 0 && manobra.RasparPeAcimaDe > 0.01f)
        d = Geo::Suave5((grau - manobra.RasparPeAcimaDe) / math::max(manobra.RasparPeFaixa, 1));
    // Leaves only once the fade has also run out, so a foot being lifted keeps tracking the
    // ground. Clearing TemChao makes the next contact start unsmoothed.
    if (d <= 0 && m.Raspar[i] <= 0) {
        m.TemChao[i] = false;
        return 0;
    }

    const Vec3 coxa = juntas + (giroDaPelve * quadro) * (c.CoxaNoModelo[i] - c.JuntasNoModelo);
    const float tras = math::max(manobra.RasparPeAtras, 0);
    const float fora = math::max(manobra.RasparPeFora, 0) * (lado == 0 ? -1.0f : 1.0f);
    const Vec3 o = coxa + direita * fora - frente * tras;

    const int n =
        Physics::raycastAll(o + Vec3::up() * 0.3f, Vec3::down(), *s_Acertos,
                            perna + 0.6f + math::max(manobra.RasparDescidaMaxima, 0), mascara, Triggers::Ignore);
    const RayHit* melhor = nullptr;
    for (int h = 0; h < n; ++h) {
        const RayHit& acerto = (*s_Acertos)[size_t(h)];
        const Collider* colisor = acerto.collider.get();
        // Rejects surfaces steeper than about 70 degrees, and the colliders of the bike and the
        // rider, which the ray can cross first.
        if (!colisor || acerto.normal.y < 0.35f || ParteDe(colisor, moto) || ParteDe(colisor, c.Modelo.get())) continue;
        if (!melhor || acerto.distance < melhor->distance) melhor = &acerto;
    }
    if (melhor) {
        const Vec3 P = melhor->point;
        // Exponential smoothing keeps the response independent of frame rate: at 1/60 s, k is
        // about 0.26. A zero dt snaps to the target.
        const float k = dt > 0 ? 1 - std::exp(-18 * dt) : 1;
        const Vec3 n0 = m.NormalDoChao[i];
        float t = P.y, altura = P.y;
        if (m.TemChao[i]) {
            if (n0.y > 0.35f)
                t = m.PontoDoChao[i].y - ((P.x - m.PontoDoChao[i].x) * n0.x + (P.z - m.PontoDoChao[i].z) * n0.z) / n0.y;
            t += math::clamp01(k) * (P.y - t);
            // Rising ground is followed at once and falling ground gradually, so smoothing never
            // puts the contact below the hit.
            altura = math::max(P.y, t);
        }
        m.PontoDoChao[i] = {P.x, altura, P.z};
        // Reads TemChao from the previous call, so it must run before the flag is set.
        m.NormalDoChao[i] = m.TemChao[i] ? Unit(slerp(n0, melhor->normal, k)) : melhor->normal;
        m.TemChao[i] = true;
    } else {
        m.PontoDoChao[i] = {o.x, m.PontoDoChao[i].y, o.z};
        m.TemChao[i] = false;
    }

    const float a = AlturaDoTornozelo(c, lado, perna);
    const Vec3 normal = m.NormalDoChao[i];
    Vec3 b = NoPlanoDe(-frente, normal);
    b = b.lengthSquared() <= 1e-6f ? -frente : b.normalized();
    const float v = dot(coxa - (m.PontoDoChao[i] + normal * a), Vec3::up());
    // Horizontal reach left to a leg at 93% extension, after height and sideways offset, trails
    // the foot backwards. With perna 0.9, v 0.7, fora 0.2 and tras 0.2 it is 0.413 - 0.2, about
    // 0.21.
    const float rastro =
        math::clamp(std::sqrt(math::max((0.93f * perna) * (0.93f * perna) - v * v - fora * fora, 0)) - tras, 0, 0.3f);
    m.PontoDoPe[i] = m.PontoDoChao[i] + b * rastro;
    tornozelo = m.PontoDoPe[i] + normal * a;

    bool alcanca = false;
    if (melhor) {
        const Vec3 D = coxa - tornozelo;
        const float L = 0.96f * perna;
        float j = 0;
        if (D.length() > L) {
            const float cima = dot(D, Vec3::up());
            const float dentro = L * L + cima * cima - D.lengthSquared();
            // Smallest vertical hip drop that brings the ankle within L. For L = 0.96, 1.0 up and
            // 0.2 across, it is 1 - sqrt(0.8816), about 0.061. A negative root means no drop is
            // enough, and infinity then fails the limit below.
            j = dentro < 0 ? math::kInfinity : cima - std::sqrt(dentro);
        }
        if (j <= math::max(manobra.RasparDescidaMaxima, 0)) {
            // A larger drop applies immediately, because the foot could not reach otherwise; a
            // smaller one eases in.
            if (dt > 0 && j < m.Descida[i])
                j = m.Descida[i] + math::clamp01(1 - std::exp(-5 * dt)) * (j - m.Descida[i]);
            m.Descida[i] = j;
            alcanca = true;
        }
    }
    const float alvo = alcanca ? d : 0;
    // A full fade takes 0.35 s either way, so losing the ground lowers the weight gradually
    // instead of snapping the leg.
    m.Raspar[i] = dt > 0 ? math::moveTowards(m.Raspar[i], alvo, dt / 0.35f) : alvo;
    descida = m.Descida[i];

    Vec3 g = NoPlanoDe(frente, normal);
    // Falls back to the bike's forward when there is no normal yet or forward is nearly parallel
    // to it, as the projection would have no usable direction.
    if (normal.lengthSquared() < std::numeric_limits<float>::min() || g.lengthSquared() < 1e-6f) g = frente;
    const Quat r = Quat::look(g.normalized(), normal);
    pe = r * c.PeNoModelo[i];
    dedo = c.TemDedoNoModelo[i] ? r * c.DedoNoModelo[i] : pe;
    return math::clamp01(entrada) * m.Raspar[i];
}

} // namespace KelsaBikeIntegration
