/*
 * Bends limbs with a few geometric steps that build on one another. The two-bone solver places the
 * end of a limb, the aiming and palm steps then orient the hand, and the hand and leg routines
 * chain these in a fixed order, because turning a bone carries its children along. Nothing is kept
 * between calls: each reads the current bones and writes world rotations, blended by a weight.
 */
#include "game/people/passageiro/PoseDaGarupa.h"

namespace KelsaUber {
namespace {

// A vector too short to have a direction gives zero instead of a division by almost nothing.
Vec3 Unitario(Vec3 v) {
    const float n = v.length();
    return n <= 0.00001f ? Vec3() : v / n;
}

void Girar(Transform& osso, Quat giro) {
    osso.setRotation(giro * osso.rotation());
}

} // namespace

// Leaves the target alone up to 94% of the limb's length, then squeezes any excess into the room
// up to 98.5%. For a length of 1 and a target at 1.0, the reach becomes 0.94 + 0.045 * (1 -
// exp(-0.06 / 0.045)), about 0.973.
Vec3 PoseDaGarupa::AlcanceSuave(Vec3 origem, Vec3 alvo, float comprimento) {
    const float d = distance(alvo, origem);
    const float s = k_AlcanceSuave * comprimento;
    if (d <= s || d < 0.00001f) return alvo;
    const float r = 0.985f * comprimento - s;
    const float alcance = s + r * (1 - std::exp(-(d - s) / std::max(r, 0.0001f)));
    return origem + (alvo - origem) * (alcance / d);
}

void PoseDaGarupa::DoisOssos(const Ref<Transform>& a, const Ref<Transform>& b, const Ref<Transform>& c, Vec3 alvo,
                             Vec3 dica, float peso) {
    if (!a || !b || !c || peso <= 0.001f) return;
    const Quat giroA = a->rotation(), giroB = b->rotation();
    const Vec3 pa = a->position(), pb = b->position(), pc = c->position();
    const float l1 = distance(pb, pa), l2 = distance(pc, pb);
    if (l1 < 0.0001f || l2 < 0.0001f) return;
    const Vec3 t = alvo - pa;
    if (t.lengthSquared() < 0.000001f) return;
    // Keeps the distance within what the two bones can form as a triangle. Two bones of 0.4 reach
    // 0.799 at most, so the joint stays slightly bent.
    const float d = std::clamp(t.length(), std::abs(l1 - l2) + 0.001f, l1 + l2 - 0.001f);

    const float atual = angle(pa - pb, pc - pb);
    // Law of cosines for the inner angle of the joint: bones of 1 and 1 with a distance of 1 give
    // 0.5, so 60 degrees.
    const float cosseno = std::clamp((l1 * l1 + l2 * l2 - d * d) / (2 * l1 * l2), -1.0f, 1.0f);
    const float querido = std::acos(cosseno) * math::kRadToDeg;

    Vec3 n = cross(pb - pa, pc - pb);
    // A straight limb has no bending plane of its own, so the hint supplies one, or failing that
    // the up axis. If neither does, the limb is left untouched.
    if (n.lengthSquared() < 0.00000001f) n = cross(pb - pa, dica - pa);
    if (n.lengthSquared() < 0.00000001f) n = cross(pb - pa, Vec3::up());
    if (n.lengthSquared() < 0.00000001f) return;
    n = n.normalized();

    // Turning about n by a positive angle closes the joint: from 90 degrees to a wanted 60 it
    // turns by 30. The line after needs this done first, as it aims the new position of the end at
    // the target.
    Girar(*b, Quat::angleAxis(atual - querido, n));
    Girar(*a, Quat::fromTo(c->position() - pa, t));

    const Vec3 eixo = Unitario(t);
    const Vec3 e = projectOnPlane(b->position() - pa, eixo);
    const Vec3 h = projectOnPlane(dica - pa, eixo);
    // Swings the joint to the hint's side about the line from the root to the target. The end lies
    // on that line, so it stays put.
    if (e.lengthSquared() > 0.000001f && h.lengthSquared() > 0.000001f)
        Girar(*a, Quat::angleAxis(signedAngle(e, h, eixo), eixo));

    if (peso < 0.999f) {
        // The solution was worked out in full and is now mixed with the saved rotations. The upper
        // bone goes first, because writing it turns the lower one too.
        const Quat novoA = a->rotation(), novoB = b->rotation();
        a->setRotation(slerp(giroA, novoA, peso));
        b->setRotation(slerp(giroB, novoB, peso));
    }
}

void PoseDaGarupa::Mirar(const Ref<Transform>& osso, const Ref<Transform>& filho, Vec3 direcao, float peso) {
    if (!osso || !filho) return;
    const Vec3 paraOFilho = filho->position() - osso->position();
    if (paraOFilho.lengthSquared() < 0.000001f || direcao.lengthSquared() < 0.000001f) return;
    // The shortest turn between the two directions, which adds no deliberate roll; the palm is
    // handled apart.
    const Quat q = Quat::fromTo(Unitario(paraOFilho), Unitario(direcao));
    Girar(*osso, slerp(Quat::identity(), q, peso));
}

float PoseDaGarupa::AnguloDaPalma(const Ref<Transform>& mao, const Ref<Transform>& medio,
                                  const Ref<Transform>& indicador, const Ref<Transform>& minimo, bool direita,
                                  Vec3 paraOnde) {
    if (!mao || !medio || !indicador || !minimo) return 0;
    const Vec3 aoMedio = medio->position() - mao->position();
    if (aoMedio.lengthSquared() < 0.000001f) return 0;
    const Vec3 eixo = Unitario(aoMedio);
    const Vec3 atravessado = indicador->position() - minimo->position();
    // The hands mirror each other, so the order of the product is swapped to make the normal leave
    // the same face of both.
    const Vec3 normal = direita ? cross(eixo, atravessado) : cross(atravessado, eixo);
    const Vec3 n = projectOnPlane(normal, eixo);
    const Vec3 p = projectOnPlane(paraOnde, eixo);
    if (n.lengthSquared() < 0.000001f || p.lengthSquared() < 0.000001f) return 0;
    return signedAngle(n, p, eixo);
}

void PoseDaGarupa::Palma(const Ref<Transform>& mao, const Ref<Transform>& medio, const Ref<Transform>& indicador,
                         const Ref<Transform>& minimo, bool direita, Vec3 paraOnde, float peso) {
    if (!mao || !medio || !indicador || !minimo || peso <= 0.001f) return;
    const Vec3 aoMedio = medio->position() - mao->position();
    if (aoMedio.lengthSquared() < 0.000001f) return;
    const float angulo = AnguloDaPalma(mao, medio, indicador, minimo, direita, paraOnde);
    if (std::abs(angulo) < 0.01f) return;
    // The axis runs from the wrist to the middle finger, so this roll leaves the aim of the
    // fingers as it was.
    Girar(*mao, Quat::angleAxis(angulo * peso, Unitario(aoMedio)));
}

void PoseDaGarupa::MaoNoAlvo(const Ref<Transform>& braco, const Ref<Transform>& antebraco, const Ref<Transform>& mao,
                             const Ref<Transform>& medio, const Ref<Transform>& indicador, const Ref<Transform>& minimo,
                             Vec3 alvo, Vec3 dedos, Vec3 palma, Vec3 cotovelo, int lado, float peso,
                             float dobraMaxima) {
    if (!braco || !antebraco || !mao || peso <= 0.001f) return;
    const float comprimento =
        distance(braco->position(), antebraco->position()) + distance(antebraco->position(), mao->position());
    DoisOssos(braco, antebraco, mao, AlcanceSuave(braco->position(), alvo, comprimento), cotovelo, peso);

    if (dobraMaxima < 179) {
        const Vec3 f = mao->position() - antebraco->position();
        const float r = f.lengthSquared() <= 0.000001f || dedos.lengthSquared() <= 0.000001f ? 0 : angle(f, dedos);
        // The last 12 degrees are a soft zone. With a maximum of 60 the limit is 48, and a bend of
        // 72 becomes 48 + 12 * (1 - exp(-2)), about 58.4.
        const float limite = dobraMaxima - 12;
        // Approaches the limit without ever passing it.
        if (r > limite)
            dedos = rotateTowards(Unitario(f), Unitario(dedos), limite + 12 * (1 - std::exp(-(r - limite) / 12)));
    }
    if (!medio) return;
    Mirar(mao, medio, dedos, peso);
    if (!indicador || !minimo) return;
    // How far the palm is off once the fingers are aimed. The forearm takes 55% of it, up to 70
    // degrees: 100 gives 55, while 150 gives 70.
    const float p = AnguloDaPalma(mao, medio, indicador, minimo, lado > 0, palma);
    const Vec3 antebracoAMao = mao->position() - antebraco->position();
    if (std::abs(p) > 0.01f && antebracoAMao.lengthSquared() > 0.000001f) {
        // The forearm takes part of the roll, as a real wrist would.
        Girar(*antebraco, Quat::angleAxis(std::clamp(0.55f * p, -70.0f, 70.0f) * peso, Unitario(antebracoAMao)));
        // The forearm's roll carried the hand with it, so the fingers are aimed again. Palma then
        // measures afresh and turns what remains.
        Mirar(mao, medio, dedos, peso);
    }
    Palma(mao, medio, indicador, minimo, lado > 0, palma, peso);
}

void PoseDaGarupa::Perna(const Ref<Transform>& coxa, const Ref<Transform>& canela, const Ref<Transform>& pe,
                         const Ref<Transform>& dedos, Vec3 barra, Vec3 frente, Vec3 cima, Vec3 direita, int lado,
                         float escala, float peso, float pontaParaBaixo) {
    if (!coxa || !canela || !pe || peso <= 0.001f) return;
    const Vec3 fora = direita * static_cast<float>(lado);
    const float theta = (pontaParaBaixo >= 0 ? pontaParaBaixo : k_PontaParaBaixo) * math::kDegToRad;
    const Vec3 ponta = Unitario(frente * std::cos(theta) - cima * std::sin(theta) + fora * k_PontaParaFora);
    // Length from ankle to toes, guessed from the scale when there is no toe bone, and bounded so
    // that an odd skeleton can't throw the ankle far from the peg.
    const float pe_ = std::clamp(dedos ? distance(dedos->position(), pe->position()) : escala * 0.13f, 0.06f, 0.25f);

    bool orientavel = false;
    Vec3 pontaLocal, cimaLocal;
    if (dedos) {
        const Vec3 aosDedos = dedos->position() - pe->position();
        // The foot's own up direction, judged from the shin. It has to be read before the leg is
        // solved, since bending the leg changes the angle at the ankle.
        const Vec3 calcanhar = projectOnPlane(canela->position() - pe->position(), aosDedos);
        if (aosDedos.lengthSquared() > 0.000001f && calcanhar.lengthSquared() > 0.000001f) {
            pontaLocal = pe->inverseTransformDirection(aosDedos.normalized());
            cimaLocal = pe->inverseTransformDirection(calcanhar.normalized());
            orientavel = true;
        }
    }

    // Works back from the peg: up by the sole's thickness, then back along the foot by its length,
    // which leaves the front of the foot on the peg.
    Vec3 tornozelo = barra + cima * (escala * k_Sola) - ponta * pe_;
    const float perna = distance(coxa->position(), canela->position()) + distance(canela->position(), pe->position());
    tornozelo = AlcanceSuave(coxa->position(), tornozelo, perna);
    const Vec3 joelho = coxa->position() + frente * 0.6f + fora * 0.12f + cima * 0.1f;
    DoisOssos(coxa, canela, pe, tornozelo, joelho, peso);

    if (orientavel) {
        Vec3 cimaDoPe = projectOnPlane(cima, ponta);
        if (cimaDoPe.lengthSquared() < 0.000001f) cimaDoPe = cima;
        // The rotation that carries the foot's own toe and up directions onto the wanted ones,
        // however the bone's axes are set.
        const Quat querido = Quat::look(ponta, cimaDoPe) * Quat::look(pontaLocal, cimaLocal).inverse();
        const Quat atual = pe->rotation();
        // Turns at most 55 degrees away from the solved pose; if 80 are wanted, the foot stops 25
        // short.
        pe->setRotation(slerp(atual, rotateTowards(atual, querido, k_GiroMaximoDoPe), peso));
    }
}

} // namespace KelsaUber
