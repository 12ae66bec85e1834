/*
 * Each late update corrects the rider's pose on every active bike where a trick leaves a hand on
 * the bars. Travar measures both hands against their ideal grips and, if one is out of tolerance,
 * bends the torso, shifts the whole model, then solves the legs, the planted hand and the gripping
 * arms. That order matters, because each move carries along the bones that later steps put back.
 * The per-hand arrays and saved poses are members but describe just the bike in progress, while
 * bone lookups are kept per bike.
 */
#include "game/bike/stunts/MaoNaManoplaNaManobra.h"

#include "engine/animation/Animator.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/bike/stunts/ManobrasDaMoto.h"
#include "game/bike/stunts/PoseDaMaoNoAsfalto.h"

namespace KelsaBikeIntegration {
namespace {

using Geo = PoseDaMaoNoAsfalto;

} // namespace

// Swings the shoulder around the spine towards the target in up to four rounds. Each round
// measures the gap again, since turning by an arc only approximates closing a straight distance.
// The total returned does not exceed teto.
float MaoNaManoplaNaManobra::DobrarOTronco(Transform* lombar, Transform* peito, const Transform* ombro, Vec3 alvo,
                                           float alcance, float teto) {
    if (!lombar || !ombro || teto <= 0.01f) return 0;
    float dobrado = 0;
    for (int volta = 0; volta < 4; ++volta) {
        const float falta = distance(ombro->position(), alvo) - alcance;
        if (falta <= 0.0002f) break;
        const Vec3 coluna = lombar->position();
        const float r = distance(ombro->position(), coluna);
        if (r < 0.05f || distance(alvo, coluna) < 0.05f) break;
        float angulo;
        Vec3 eixo;
        Quat::fromTo(ombro->position() - coluna, alvo - coluna).toAngleAxis(angulo, eixo);
        // When the two directions are almost parallel or opposite the rotation axis is unreliable,
        // so the bend stops there.
        if (angulo < 0.05f || angulo > 179 || !std::isfinite(eixo.x + eixo.y + eixo.z) || eixo.lengthSquared() < 0.5f)
            break;
        // Arc length over radius gives the angle: 0.05 m missing at a radius of 0.5 m is 0.1 rad,
        // about 5.7 degrees. It is then capped by what is left of teto and by the angle that would
        // already line the shoulder up with the target.
        const float passo = math::min(falta / r * math::kRadToDeg, math::min(teto - dobrado, angulo));
        if (passo <= 0.02f) break;
        if (peito) {
            // The chest inherits the spine's turn, so 0.6 and 0.4 about the same axis add up to
            // the full step above the chest.
            lombar->setRotation(Quat::angleAxis(0.6f * passo, eixo) * lombar->rotation());
            peito->setRotation(Quat::angleAxis(0.4f * passo, eixo) * peito->rotation());
        } else {
            lombar->setRotation(Quat::angleAxis(passo, eixo) * lombar->rotation());
        }
        dobrado += passo;
    }
    return dobrado;
}

float MaoNaManoplaNaManobra::LevarOCorpo(Transform* corpo, const Transform* ombro, Vec3 alvo, float alcance,
                                         Vec3 direcao, float teto) {
    if (!corpo || !ombro || teto <= 0.0001f) return 0;
    const Vec3 d = alvo - ombro->position();
    const float f = d.length();
    if (f < 0.0001f || f - alcance <= 0.0002f) return 0;
    Vec3 passo;
    if (direcao.lengthSquared() > 0.25f) {
        const Vec3 n = direcao.normalized();
        const float p = dot(d, n);
        // Reach squared minus the squared sideways distance from the target to the line of travel.
        // With reach 0.5, 0.6 along the line and 0.3 beside it, this is 0.25 + 0.36 - 0.45 = 0.16,
        // its root is 0.4, and the body moves 0.2. A negative value means the line never comes
        // within reach, so the body goes to the closest point, p. The clamp stops it moving
        // against direcao.
        const float dentro = alcance * alcance + p * p - f * f;
        passo = n * math::clamp(p - (dentro < 0 ? 0 : std::sqrt(dentro)), 0, teto);
    } else {
        passo = d * (math::min(f - alcance, teto) / f);
    }
    corpo->setPosition(corpo->position() + passo);
    return passo.length();
}

// The bend is read before the IK changes the joints and handed to CorrigirDobra afterwards. The
// tip's rotation is set last because turning its parents carries it along.
void MaoNaManoplaNaManobra::Resolver(Transform& raiz, Transform& meio, Transform& ponta, Vec3 alvo, Quat giro) {
    const Vec3 dobra = Geo::Dobra(raiz, meio, ponta);
    LqmBikeDriveSource::SolveTwoBoneIK(&raiz, &meio, &ponta, alvo, 1);
    Geo::CorrigirDobra(raiz, meio, ponta, dobra);
    ponta.setRotation(giro);
}

void MaoNaManoplaNaManobra::Ossos::Resolver(Ref<Animator> animador) {
    using HB = HumanBone;
    // Stored before the checks, so a rig that fails them is not looked up again each frame: Travar
    // calls this when the animator differs from the stored one.
    Animador = animador;
    Validos = false;
    if (!animador || !animador->isHumanoid()) return;
    Modelo = animador->transform();
    Lombar = animador->bone(HB::Spine);
    Peito = animador->bone(HB::Chest);
    if (Peito == Lombar) Peito = nullptr;
    Cabeca = animador->bone(HB::Head);
    const std::array<HumanBone, 12> ordem{HB::LeftUpperArm,  HB::LeftLowerArm,  HB::LeftHand,      HB::RightUpperArm,
                                          HB::RightLowerArm, HB::RightHand,     HB::LeftUpperLeg,  HB::LeftLowerLeg,
                                          HB::LeftFoot,      HB::RightUpperLeg, HB::RightLowerLeg, HB::RightFoot};
    // Rows 0 and 1 are the left and right arms, rows 2 and 3 the legs, each from root to tip: i =
    // 7 is row 2, column 1, the left lower leg. One missing limb bone leaves Validos false, while
    // chest and head are optional.
    for (size_t i = 0; i < ordem.size(); ++i)
        if (!(Cadeias[i / 3][i % 3] = animador->bone(ordem[i]))) return;
    Validos = bool(Lombar);
}

// Picks the gripping arm furthest beyond its reach, or -1 when no hand is held. falta is signed,
// and a negative value means that even the worst arm still reaches.
int MaoNaManoplaNaManobra::PiorBraco(const Ossos& o, Vec3 deslocamento, float& falta) const {
    int pior = -1;
    falta = 0;
    for (int b = 0; b < 2; ++b) {
        if (!m_Segura[size_t(b)]) continue;
        const float f = distance(o.Cadeias[size_t(b)][0]->position() + deslocamento, m_Ideal[size_t(b)]) -
                        k_Alcance * m_Braco[size_t(b)];
        if (pior < 0 || f > falta) {
            pior = b;
            falta = f;
        }
    }
    return pior;
}

void MaoNaManoplaNaManobra::onLateUpdate() {
    m_Motos.assign(LqmBikeDriveSource::Ativas().begin(), LqmBikeDriveSource::Ativas().end());
    for (const Ref<LqmBikeDriveSource>& moto : m_Motos)
        if (moto && moto->isActiveAndEnabled()) Travar(moto);
}

void MaoNaManoplaNaManobra::Travar(Ref<LqmBikeDriveSource> moto) {
    bool esquerda = false, direita = false, esquerdaNoChao = false;
    if (!moto->Montado() || moto->PesoDoPiloto() < 0.999f || !moto->AnimadorDoPiloto() ||
        !ManobrasDaMoto::MaosNaTrava(moto, esquerda, direita, esquerdaNoChao))
        return;

    Ossos* achado = nullptr;
    for (auto& [chave, ossos] : m_Ossos)
        if (chave == moto) achado = &ossos;
    // Growing the vector can move its entries, so the pointer comes from the new element and
    // nothing is added after it in this call.
    if (!achado) achado = &m_Ossos.emplace_back(moto, Ossos()).second;
    Ossos& o = *achado;
    if (o.Animador != moto->AnimadorDoPiloto()) o.Resolver(moto->AnimadorDoPiloto());
    if (!o.Validos) return;

    bool algum = false, corrigir = false;
    const std::array<bool, 2> trava{esquerda, direita};
    for (int b = 0; b < 2; ++b) {
        const size_t i = size_t(b);
        // These arrays still hold the previous bike's values, so each hand is cleared before it
        // can be skipped.
        m_ErroAntes[i] = m_Pedido[i] = 0;
        m_Segura[i] = false;
        if (!trava[i]) continue;
        const std::optional<Pose> ideal = moto->MaoNaManoplaIdeal(b);
        if (!ideal) continue;
        const auto& braco = o.Cadeias[i];
        m_Braco[i] = Geo::Comprimento(braco[0].get(), braco[1].get(), braco[2].get());
        if (m_Braco[i] < 0.05f) continue;
        m_Segura[i] = algum = true;
        m_Ideal[i] = ideal->position;
        m_GiroIdeal[i] = ideal->rotation;
        m_ErroAntes[i] = distance(braco[2]->position(), m_Ideal[i]);
        m_Pedido[i] = distance(braco[0]->position(), m_Ideal[i]) / m_Braco[i];
        // q and -q are the same rotation, hence the absolute value. The angle is twice the arc
        // cosine, and above 0.999999 it is under about 0.17 degrees, so it needs no computing.
        const float c = math::min(math::abs(dot(braco[2]->rotation(), m_GiroIdeal[i])), 1);
        if (m_ErroAntes[i] > k_Tolerancia || (c <= 0.999999f && 2 * math::acosDeg(c) > k_ToleranciaDoGiro))
            corrigir = true;
    }
    if (!algum) return;

    float graus = 0, metros = 0, pes = 0;
    if (corrigir) {
        // Taken before anything moves: slot 0 is the left hand, slots 1 and 2 the left and right
        // feet.
        const std::array<Transform*, 3> salvos{o.Cadeias[0][2].get(), o.Cadeias[2][2].get(), o.Cadeias[3][2].get()};
        for (size_t s = 0; s < 3; ++s) {
            m_PosicaoSalva[s] = salvos[s]->position();
            m_GiroSalvo[s] = salvos[s]->rotation();
        }
        const Quat cabecaSalva = o.Cabeca ? o.Cabeca->rotation() : Quat::identity();

        // Bending for one arm can make the other the worst, so a second pass serves whichever is
        // worst then, with what remains of the degree budget.
        for (int passe = 0; passe < 2; ++passe) {
            if (passe == 1 && graus >= 24.95f) break;
            float falta;
            const int b = PiorBraco(o, {}, falta);
            if (b < 0 || falta <= k_Tolerancia) break;
            const float dobrou =
                DobrarOTronco(o.Lombar.get(), o.Peito.get(), o.Cadeias[size_t(b)][0].get(), m_Ideal[size_t(b)],
                              k_Alcance * m_Braco[size_t(b)], k_TroncoMaximo - graus);
            if (dobrou <= 0.001f) break;
            graus += dobrou;
        }

        Vec3 desvio;
        // Works out the body shift on paper before moving anything. Each arm still out of reach
        // asks for its own excess along its own direction, and the requests are averaged by
        // excess: 0.06 and 0.02 weigh 0.75 and 0.25. Repeating it accounts for the directions
        // changing as the shoulders shift.
        for (int volta = 0; volta < 3; ++volta) {
            Vec3 soma;
            float total = 0;
            for (size_t b = 0; b < 2; ++b) {
                if (!m_Segura[b]) continue;
                const Vec3 d = m_Ideal[b] - (o.Cadeias[b][0]->position() + desvio);
                const float tamanho = d.length();
                if (tamanho < 0.0001f) continue;
                const float excesso = tamanho - k_Alcance * m_Braco[b];
                if (excesso <= 0) continue;
                soma += (d * (excesso / tamanho)) * excesso;
                total += excesso;
            }
            if (total < 0.00001f) break;
            desvio += soma / total;
        }
        if (desvio.lengthSquared() > 0.00000001f) {
            const Vec3 passo = clampLength(desvio, k_CorpoMaximo);
            o.Modelo->setPosition(o.Modelo->position() + passo);
            metros = passo.length();
        }
        // The torso bend starts above the legs, so they need solving only when the whole model has
        // moved.
        if (metros > 0) {
            for (int p = 0; p < 2; ++p) {
                auto& perna = o.Cadeias[size_t(2 + p)];
                Resolver(*perna[0], *perna[1], *perna[2], m_PosicaoSalva[size_t(1 + p)], m_GiroSalvo[size_t(1 + p)]);
                pes = math::max(pes, distance(perna[2]->position(), m_PosicaoSalva[size_t(1 + p)]));
            }
        }
        // A left hand planted on the ground hangs from the torso, so either a bend or a shift
        // would drag it away.
        if ((metros > 0 || graus > 0) && esquerdaNoChao)
            Resolver(*o.Cadeias[0][0], *o.Cadeias[0][1], *o.Cadeias[0][2], m_PosicaoSalva[0], m_GiroSalvo[0]);
        if (graus > 0 && o.Cabeca) o.Cabeca->setRotation(cabecaSalva);
        // Arms come last, once their parents are final. Both gripping arms are solved even if only
        // one was out of tolerance, because the body moves displace both.
        for (size_t b = 0; b < 2; ++b)
            if (m_Segura[b]) Resolver(*o.Cadeias[b][0], *o.Cadeias[b][1], *o.Cadeias[b][2], m_Ideal[b], m_GiroIdeal[b]);
    }

    for (int b = 0; b < 2; ++b) {
        if (!m_Segura[size_t(b)]) continue;
        const float agora = distance(o.Cadeias[size_t(b)][2]->position(), m_Ideal[size_t(b)]);
        ManobrasDaMoto::AnotarMaoNaManopla(moto, b, m_ErroAntes[size_t(b)], agora, m_Pedido[size_t(b)], graus, metros);
    }
    if (metros > 0) ManobrasDaMoto::AnotarPesNaTrava(moto, pes);
}

} // namespace KelsaBikeIntegration
