// The two arms of the hand-on-the-road pose: the left hand down to the road, the right on its grip.
#include "game/bike/stunts/PoseDaMaoNoAsfalto.h"

namespace KelsaBikeIntegration {
namespace {

// Direction of `v` along the ground; `n` need not be of unit length. A vector almost parallel to
// `n` returns its tiny remainder unnormalised.
Vec3 NoChao(Vec3 v, Vec3 n) {
    if (n.lengthSquared() < std::numeric_limits<float>::min()) return v;
    const Vec3 plano = v - n * (dot(v, n) / n.lengthSquared());
    return plano.lengthSquared() > 1e-10f ? plano.normalized() : plano;
}

} // namespace

void PoseDaMaoNoAsfalto::AplicarMaoEsquerda(Corpo& c, Memoria& m, Vec3 pulsoNaManopla, Quat rotacaoNaManopla,
                                            Quat nivel, Vec3 esquerda, float braco, float peso, bool cotoveloNoChao,
                                            float descida, Vec3 pontoAlvo, float suavizacaoDoPolo) {
    Transform& raiz = *c.Bracos[0][0];
    Transform& meio = *c.Bracos[0][1];
    Transform& ponta = *c.Bracos[0][2];
    // The hand stays on its grip until the weight passes 0.35. At weight 0.675 with full contact k
    // is 0.5.
    const float k = Suave5((peso - 0.35f) / 0.65f) * m.Contato;
    const float dd = math::min(descida, k);
    // The elbow comes down only in the last fifth of the descent: at 0.9 it is half way.
    const float ew = cotoveloNoChao ? Suave5((descida - 0.8f) / 0.2f) : 0;

    for (size_t i = 0; i < c.Dedos.size(); ++i)
        if (c.Dedos[i])
            c.Dedos[i]->setLocalRotation(slerp(c.Dedos[i]->localRotation(), c.MaoAberta[i], math::clamp01(2 * k)));

    Vec3 polo = nivel * Vec3{-1, 0.15f, -0.45f};
    Vec3 pulso = pulsoNaManopla;
    Quat giro = rotacaoNaManopla;
    const Vec3 ombro = raiz.position();
    if (k > 0.0001f && m.ChaoValido) {
        const Vec3 n = m.NormalDoChao;
        Vec3 palma;
        Quat rotacaoDaPalma;
        MedirPalma(c, palma, rotacaoDaPalma);
        const Vec3 lado = NoChao(esquerda, n);
        const Vec3 direcaoDaMao = NoChao(nivel * Vec3{-0.75f, 0, 0.65f}, n);
        // Turns the hand so that the palm lies on the road, then carries the offset from palm to
        // wrist along. The arm solver places the wrist, while the target is given for the palm.
        const Quat R = Quat::look(direcaoDaMao, n) * rotacaoDaPalma.inverse();
        const Vec3 deslocamento = R * (ponta.position() - palma);

        const float cima = distance(raiz.position(), meio.position());
        // Where the elbow could rest: G is its drop below the shoulder, and the sideways part
        // follows from Pythagoras with 99% of the upper arm. With a 0.30 arm, the shoulder 0.25 up
        // and skin of 0.055, G is 0.195 and the sideways part about 0.224.
        const float G = math::min(dot(ombro - m.PontoDoChao, n) - c.PeleDoCotovelo, 0.98f * cima);
        const float horizontal = std::sqrt(math::max(0, 0.9801f * cima * cima - G * G));
        const Vec3 L = ombro - n * G + lado * horizontal;
        m.FolgaDoCotovelo = dot(L - m.PontoDoChao, n) - c.PeleDoCotovelo;
        const Vec3 tras = NoChao(nivel * Vec3::back(), n);
        Vec3 poloNoChao = (lado * 0.3f + tras * 0.8f + n * -0.5f).normalized();
        if (cotoveloNoChao) {
            // The elbow is aimed at the road from 12 cm of clearance, and fully at 2 cm.
            m.MiraNoCotovelo = Suave5((0.12f - m.FolgaDoCotovelo) / 0.1f);
            if (m.MiraNoCotovelo > 0.0001f) poloNoChao = slerp(poloNoChao, (L - ombro).normalized(), m.MiraNoCotovelo);
        } else {
            m.MiraNoCotovelo = 0;
        }

        Vec3 W = pontoAlvo + n * c.PeleDaPalma + deslocamento;
        if (ew > 0.0001f) {
            // Lays the forearm flat: the wrist ends 1 cm lower than the elbow's skin thickness,
            // and the forearm's length gives how far ahead it lies.
            const float h = dot(L - m.PontoDoChao, n) - (c.PeleDoCotovelo - 0.01f);
            const float antebraco = distance(meio.position(), ponta.position());
            const Vec3 deitado = L - n * h + direcaoDaMao * std::sqrt(math::max(0, antebraco * antebraco - h * h));
            W = lerp(W, deitado, math::clamp01(ew));
        }
        // The wrist leaves the grip sideways and comes onto the road from above, so it does not
        // cut straight through. k at 0 is the grip, at 1 the road.
        pulso = BezierCubica(pulsoNaManopla, pulsoNaManopla + esquerda * (0.35f * braco),
                             W + esquerda * (0.12f * braco) + Vec3::up() * (0.3f * braco), W, k);
        const float s = Suave5(k);
        giro = slerp(rotacaoNaManopla, R * ponta.rotation(), s);
        polo = slerp(polo, poloNoChao, s);
    }

    const Vec3 alcance = LimitarAlcance(pulso - ombro, 0.2f * braco, 0.99f * braco);
    if (polo.lengthSquared() > 1e-8f) {
        Vec3 noNivel = nivel.inverse() * polo.normalized();
        // Smoothed in level axes, so a turn of the bike does not drag the elbow behind. The first
        // frame after a reset takes the new pole whole.
        if (suavizacaoDoPolo < 1 && m.TemPolo) noNivel = lerp(m.PoloNoNivel, noNivel, suavizacaoDoPolo).normalized();
        m.PoloNoNivel = noNivel;
        m.TemPolo = true;
        polo = nivel * noNivel;
    }

    const float firmeza = Suave5((dd - 0.8f) / 0.2f);
    // The hand's rotation is set last, since each arm turn before it carries the hand along.
    const auto encaixar = [&](Vec3 alvo) {
        const Vec3 dobra = Dobra(raiz, meio, ponta);
        DoisOssos(raiz, meio, ponta, alvo);
        CorrigirDobra(raiz, meio, ponta, dobra);
        OrientarDobra(raiz, meio, ponta, polo, peso, firmeza);
        ponta.setRotation(giro);
    };
    encaixar(ombro + alcance);

    if (!m.ChaoValido) return;
    m.FolgaDaMao = math::kInfinity;
    const auto altura = [&](const Transform& t) { return dot(t.position() - m.PontoDoChao, m.NormalDoChao); };
    float fundo = altura(ponta) - (c.PeleDaPalma - 0.004f);
    bool temDedo = false;
    float menorDedo = math::kInfinity;
    for (const Ref<Transform>& dedo : c.Dedos)
        if (dedo) {
            temDedo = true;
            menorDedo = math::min(menorDedo, altura(*dedo) - c.PeleDosDedos);
        }
    fundo = math::min(fundo, menorDedo);
    if (cotoveloNoChao) fundo = math::min(fundo, altura(meio) - c.PeleDoCotovelo);
    // A negative `fundo` is the depth of the lowest part under the road. The wrist is lifted by
    // that much along the normal and the arm solved again, so -0.01 raises it 1 cm.
    if (fundo < 0) {
        DoisOssos(raiz, meio, ponta, ponta.position() + m.NormalDoChao * -fundo);
        OrientarDobra(raiz, meio, ponta, polo, peso, firmeza);
        ponta.setRotation(giro);
    }
    if (temDedo) {
        // Measured anew, because the lift may have moved the fingers.
        menorDedo = math::kInfinity;
        for (const Ref<Transform>& dedo : c.Dedos)
            if (dedo) menorDedo = math::min(menorDedo, altura(*dedo) - c.PeleDosDedos);
        m.FolgaDaMao = menorDedo;
    } else {
        m.FolgaDaMao = altura(ponta) - c.PeleDaPalma;
    }
    if (k > 0.8f && m.FolgaDaMao < 0.015f) {
        Vec3 palma;
        Quat rotacao;
        MedirPalma(c, palma, rotacao);
        m.Raspando = true;
        m.PontoDaRaspada = NoPlano(palma, m.PontoDoChao, m.NormalDoChao);
    }
}

// Beyond 99.9% of the arm the hand stops short on the line to the grip, yet still takes the grip's
// rotation.
void PoseDaMaoNoAsfalto::AplicarBracoDireito(Corpo& c, const std::array<Vec3, 2>& posicaoAntes,
                                             const std::array<Quat, 2>& rotacaoAntes, float braco) {
    Transform& raiz = *c.Bracos[1][0];
    Transform& meio = *c.Bracos[1][1];
    Transform& ponta = *c.Bracos[1][2];
    const Vec3 dobra = Dobra(raiz, meio, ponta);
    DoisOssos(raiz, meio, ponta,
              raiz.position() + LimitarAlcance(posicaoAntes[1] - raiz.position(), 0.25f * braco, 0.999f * braco));
    CorrigirDobra(raiz, meio, ponta, dobra);
    ponta.setRotation(rotacaoAntes[1]);
}

} // namespace KelsaBikeIntegration
