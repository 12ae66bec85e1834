/*
 * Fits a hand to an object made of capsules: it measures how deep the palm and fingers lie in it,
 * turns the hand, and bends each finger until it rests on the surface. The depth tests rest on the
 * distance between two segments, and a positive depth means overlap. The four long fingers search
 * through angles joint by joint, while the thumb aims at points round the cylinder and dodges what
 * is in its way. Bones are turned as the work goes on and the next joint is measured from the
 * result, so the order runs from knuckle to tip, and the hand itself must be placed and turned
 * first.
 */
#include "game/crime/lockpick/MaoNoCilindro.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace KelsaXJ6 {
namespace {

// Compared with squared lengths: a segment shorter than about 0.03 mm counts as a point.
constexpr float kPonto = 1e-9f;

bool Tem(MaoNoCilindro::Dedos dedos, int i) {
    return i >= 0 && i < int(dedos.size()) && dedos[i];
}

struct Dedao {
    // Distance along the axis towards the thumb's side, angle round the axis from the side where
    // the palm lies, and height above the surface.
    float ao_longo, graus, fora;
};
// Where each thumb bone aims round the cylinder, per unit of human scale but the angle.
constexpr std::array<Dedao, 3> kPolegarEnrolado{{{0.024f, 48, 0.013f}, {0.032f, 100, 0.010f}, {0.036f, 140, 0.012f}}};

} // namespace

// Finds the closest points c1 and c2 of two segments, as fractions s and t along them, and returns
// the gap. Segments shrunk to points get their own branches because the general formula would
// divide by zero.
float MaoNoCilindro::Distancia(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2, Vec3& c1, Vec3& c2) {
    const Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = dot(d1, d1), e = dot(d2, d2), f = dot(d2, r);
    float s = 0, t = 0;
    if (a <= kPonto && e <= kPonto) {
        c1 = p1;
        c2 = p2;
        return (c1 - c2).length();
    }
    if (a <= kPonto) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = dot(d1, r);
        if (e <= kPonto) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = dot(d1, d2);
            const float denominador = a * e - b * b;
            // Parallel segments have no single closest pair, so the start of the first one serves.
            s = denominador > kPonto ? std::clamp((b * f - c * e) / denominador, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // When the closest point falls off the second segment, t is held at that end and s is
            // solved again for it. For (0,0,0)-(1,0,0) and (2,1,0)-(2,3,0), t comes out as -0.5
            // and becomes 0, s is 1, and the gap is about 1.41.
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
    return (c1 - c2).length();
}

// Deepest overlap of a capsule from a to b with the object's first n capsules: radii of 8 and 10
// mm with a 15 mm gap overlap by 3 mm. With no capsules the answer is -1, which callers read as
// clear.
float MaoNoCilindro::Entra(Vec3 a, Vec3 b, float r, std::span<const Capsula> objeto, int n) {
    float pior = -1;
    const int quantas = std::min<int>(n, int(objeto.size()));
    for (int i = 0; i < quantas; ++i) {
        Vec3 c1, c2;
        pior = std::max(pior, objeto[i].r + r - Distancia(a, b, objeto[i].a, objeto[i].b, c1, c2));
    }
    return pior;
}

void MaoNoCilindro::Medir(Vec3 a, Vec3 b, float r, std::span<const Capsula> objeto, int n, float& pior, Vec3& tirar) {
    const int quantas = std::min<int>(n, int(objeto.size()));
    for (int i = 0; i < quantas; ++i) {
        Vec3 c1, c2;
        const float dentro = objeto[i].r + r - Distancia(a, b, objeto[i].a, objeto[i].b, c1, c2);
        // `pior` and `tirar` carry over between calls, so several segments can be measured in turn
        // and only the deepest keeps its way out.
        if (dentro <= pior) continue;
        pior = dentro;
        const Vec3 fora = c1 - c2;
        // Centre lines that cross give no direction. The zero vector tells the caller to choose
        // one.
        tirar = fora.lengthSquared() > 1e-10f ? fora.normalized() : Vec3();
    }
}

float MaoNoCilindro::PenetracaoDaPalma(const Ref<Transform>& pulso, Dedos dedos, float escala,
                                       std::span<const Capsula> objeto, int n, Vec3& tirar) {
    tirar = {};
    if (!pulso || dedos.empty()) return -1;
    return PiorDaPalma(*pulso, dedos, escala, objeto, n, tirar);
}

float MaoNoCilindro::PiorDaPalma(const Transform& pulso, Dedos dedos, float escala, std::span<const Capsula> objeto,
                                 int n, Vec3& tirar) {
    const float r = k_Palma * escala;
    const Vec3 w = pulso.position();
    float pior = -1;
    // The palm is taken as a fan of capsules from the wrist to the four finger knuckles, closed by
    // one across from index to little finger. Absent bones just leave a gap in it.
    for (const int no : {3, 6, 9, 12})
        if (Tem(dedos, no)) Medir(w, dedos[no]->position(), r, objeto, n, pior, tirar);
    if (Tem(dedos, 3) && Tem(dedos, 12)) Medir(dedos[3]->position(), dedos[12]->position(), r, objeto, n, pior, tirar);
    return pior;
}

void MaoNoCilindro::Fechar(Dedos dedos, Vec3 f, Vec3 palma, bool direita, float escala, std::span<const Capsula> objeto,
                           int n, bool envolve, Vec3 centro, Vec3 eixo, float raio, Vec3 dobras, Vec3 p0, Vec3 p1,
                           Vec3 p2, float p) {
    if (p <= 0.001f || dedos.size() < 15) return;
    const Vec3 cruz = cross(f, palma);
    // Fingers and palm pointing the same way leave no axis to bend about, so the hand stays as it
    // is.
    if (cruz.lengthSquared() < 1e-8f) return;
    const Vec3 k = cruz.normalized(); // a positive turn about it bends f into the hand
    if (eixo.lengthSquared() > 1e-8f) eixo = eixo.normalized();
    for (int base = 3; base <= 12; base += 3)
        FecharDedo(dedos, base, f, k, escala, objeto, n, envolve, centro, eixo, raio, dobras, p);
    FecharPolegar(dedos, f, palma, direita, escala, objeto, n, envolve, centro, eixo, raio, p0, p1, p2, p);
}

void MaoNoCilindro::FecharDedo(Dedos dedos, int base, Vec3 f, Vec3 k, float escala, std::span<const Capsula> objeto,
                               int n, bool envolve, Vec3 centro, Vec3 eixo, float raio, Vec3 dobras, float p) {
    const float r = k_Dedo * escala;
    // Distance from the cylinder's axis at which the finger's centre line has its skin resting on
    // the surface, with a small gap.
    const float naPele = r + raio + k_Folga;
    // f turned about k, which is square to it: f cos v + (k × f) sin v.
    const Vec3 dobra = cross(k, f);
    const auto girado = [&](float graus) {
        const float v = graus * math::kDegToRad;
        return f * std::cos(v) + dobra * std::sin(v);
    };
    // The finger as the frame posed it, to solve a joint again from there.
    std::array<Quat, 3> animado;
    for (int j = 0; j < 3; ++j)
        if (Tem(dedos, base + j)) animado[size_t(j)] = dedos[base + j]->localRotation();
    constexpr float kSemTeto = std::numeric_limits<float>::infinity();
    std::array<float, 3> inicio{}, vencedor{}, teto{kSemTeto, kSemTeto, kSemTeto};
    int reaberturas = 0;
    bool comoVeio = false;
    float u = 0;
    // Angles are measured from the hand's finger direction f and not from the previous bone, so u
    // passes each joint's result on as the next one's starting point.
    for (int j = 0; j < 3; ++j) {
        const int i = base + j;
        if (!Tem(dedos, i)) return;
        Transform& osso = *dedos[i];
        const float l = Comprimento(dedos, i);
        const Vec3 junta = osso.position();
        const float quer = u + dobras[j];
        inicio[size_t(j)] = u;
        float melhor = std::numeric_limits<float>::infinity();
        float vence = u - 20;
        // Tries every 3 degrees from 20 before the previous joint's angle to 118 past it.
        for (int c = 0; c < 47; ++c) {
            const float v = u - 20 + 3.0f * float(c);
            if (v > teto[size_t(j)]) break;
            const Vec3 ponta = junta + girado(v) * l;
            const float dentro = Entra(junta, ponta, r, objeto, n);
            float custo;
            // Any overlap costs over 1000, so a free angle wins whenever there is one, and
            // otherwise the shallowest. A wrapping finger takes the angle that brings the bone's
            // end nearest the surface; a loose one the nearest to its wanted bend, so 78 degrees
            // from a start of 0 gives 79. On a tie the smaller angle stays.
            if (dentro > 0)
                custo = 1000 + 1000 * dentro;
            else if (envolve)
                custo = std::abs(Afastamento(ponta, centro, eixo) - naPele);
            else
                custo = 0.001f * std::abs(v - quer);
            if (custo < melhor) {
                melhor = custo;
                vence = v;
            }
        }
        if (melhor >= 1000 && !comoVeio && (j > 0 || teto[0] < kSemTeto)) {
            // Every way this joint can bend goes into the object: the joint before stopped against it and left no
            // room. Open the nearest one before that can still open a step, and solve on from there.
            int a = j - 1;
            while (a >= 0 && vencedor[size_t(a)] - 3 < inicio[size_t(a)] - 20) --a;
            if (a >= 0 && reaberturas < k_Reaberturas) {
                ++reaberturas;
                // A joint that had chosen 70 degrees may now go no further than 67. The ceilings
                // after it are lifted, since they were found against the old position.
                teto[size_t(a)] = vencedor[size_t(a)] - 3;
                for (int b = a + 1; b < 3; ++b) teto[size_t(b)] = kSemTeto;
            } else {
                // No room to be had: the finger closes as if nothing had been tried.
                comoVeio = true;
                // With comoVeio set no further retry can start, and retries are counted as well,
                // so the loop ends.
                teto.fill(kSemTeto);
                a = 0;
            }
            // Girar adds to the rotation a bone already has, so the joints to be solved again go
            // back to the animated pose first. Otherwise a partial weight would build up with each
            // retry.
            for (int b = a; b < 3; ++b)
                if (Tem(dedos, base + b)) dedos[base + b]->setLocalRotation(animado[size_t(b)]);
            u = inicio[size_t(a)];
            // The loop's own increment then lands on joint a.
            j = a - 1;
            continue;
        }
        // Stands in for the bone's present direction when neither a next bone nor a child shows
        // it.
        const Vec3 antes = j == 0 ? f : girado(vencedor[size_t(j - 1)]);
        const Vec3 nova = girado(vence);
        Girar(osso, Direcao(dedos, i, antes), nova, p);
        vencedor[size_t(j)] = vence;
        u = vence;
    }
}

void MaoNoCilindro::FecharPolegar(Dedos dedos, Vec3 f, Vec3 palma, bool direita, float escala,
                                  std::span<const Capsula> objeto, int n, bool envolve, Vec3 centro, Vec3 eixo,
                                  float raio, Vec3 p0, Vec3 p1, Vec3 p2, float p) {
    if (!Tem(dedos, 0) || !Tem(dedos, 1) || !Tem(dedos, 2)) return;
    bool enrola = envolve && eixo.lengthSquared() > 1e-8f;
    Vec3 r0, w;
    if (enrola) {
        // From the axis towards the palm, the zero of the thumb's angles. A palm facing along the
        // axis leaves nothing here, and the thumb falls back to the loose directions.
        r0 = projectOnPlane(-palma, eixo);
        if (r0.lengthSquared() >= 1e-8f) {
            r0 = r0.normalized();
            w = cross(eixo, r0);
            if (dot(w, f) > 0) w = -w; // against the fingers
            const Vec3 ladoDoPolegar = direita ? cross(palma, f) : cross(f, palma);
            // Points the axis to the thumb's side, so that the distances along it lead away from
            // the fingers on either hand.
            if (dot(eixo, ladoDoPolegar) < 0) eixo = -eixo;
        } else {
            enrola = false;
        }
    }
    const std::array<Vec3, 3> soltos{p0, p1, p2};
    for (int g = 0; g < 3; ++g) {
        Transform& osso = *dedos[g];
        const Vec3 junta = osso.position();
        const float l = Comprimento(dedos, g);
        Vec3 quer = soltos[g];
        if (enrola) {
            const Dedao& alvo = kPolegarEnrolado[g];
            const float th = alvo.graus * math::kDegToRad;
            // For the first bone at scale 1 and a 10 mm radius, this is 24 mm along the axis and
            // 23 mm out from it, 48 degrees round from the palm.
            const Vec3 ponto = centro + eixo * (alvo.ao_longo * escala) +
                               (r0 * std::cos(th) + w * std::sin(th)) * (raio + alvo.fora * escala);
            quer = ponto - junta;
        }
        if (quer.lengthSquared() < 1e-10f) continue;
        quer = Livre(objeto, n, junta, quer.normalized(), l, k_Polegar * escala, palma);
        // If the bone's present direction cannot be found, the wanted one stands in for it and the
        // turn comes to nothing.
        Girar(osso, Direcao(dedos, g, quer), quer, p);
    }
}

// Returns the wanted direction if a bone of length l fits there. Otherwise it tries turns of 6 to
// 48 degrees both ways about two axes square to it, smallest first, and takes the first that is
// clear. If none is, the shallowest of those tried is returned.
Vec3 MaoNoCilindro::Livre(std::span<const Capsula> objeto, int n, Vec3 junta, Vec3 quer, float l, float r, Vec3 palma) {
    if (Entra(junta, junta + quer * l, r, objeto, n) <= 0) return quer;
    Vec3 e1 = cross(quer, palma);
    // A direction along the palm's normal gives no cross product, so the vertical replaces the
    // normal.
    if (e1.lengthSquared() < 1e-8f) e1 = cross(quer, Vec3::up());
    e1 = e1.normalized();
    const Vec3 e2 = cross(quer, e1).normalized();
    Vec3 melhor = quer;
    float menor = std::numeric_limits<float>::infinity();
    for (int passo = 1; passo <= 8; ++passo) {
        const float graus = 6.0f * float(passo);
        const std::array<Quat, 4> giros{Quat::angleAxis(graus, e1), Quat::angleAxis(-graus, e1),
                                        Quat::angleAxis(graus, e2), Quat::angleAxis(-graus, e2)};
        for (const Quat& giro : giros) {
            const Vec3 d = giro * quer;
            const float dentro = Entra(junta, junta + d * l, r, objeto, n);
            if (dentro <= 0) return d;
            if (dentro < menor) {
                menor = dentro;
                melhor = d;
            }
        }
    }
    return melhor;
}

void MaoNoCilindro::Girar(Transform& osso, Vec3 agora, Vec3 quer, float peso) {
    if (agora.lengthSquared() < 1e-10f || quer.lengthSquared() < 1e-10f) return;
    // The shortest turn between the two directions, cut to the weight and applied in world space
    // over the bone's rotation. Bones further out are carried along.
    const Quat giro = slerp(Quat::identity(), Quat::fromTo(agora, quer), peso);
    osso.setRotation(giro * osso.rotation());
}

Vec3 MaoNoCilindro::Direcao(Dedos dedos, int i, Vec3 reserva) {
    const Transform& osso = *dedos[i];
    // Every third index is a fingertip bone, whose next index belongs to another finger and must
    // not be used.
    if (i % 3 < 2 && Tem(dedos, i + 1)) return dedos[i + 1]->position() - osso.position();
    if (osso.childCount() > 0) {
        const Vec3 aoFilho = osso.child(0)->position() - osso.position();
        if (aoFilho.lengthSquared() > 1e-6f) return aoFilho;
    }
    return EixoDoUltimo(dedos, i, reserva);
}

Vec3 MaoNoCilindro::EixoDoUltimo(Dedos dedos, int i, Vec3 reserva) {
    if (i % 3 == 0 || !Tem(dedos, i - 1) || !Tem(dedos, i)) return reserva;
    const Transform& antes = *dedos[i - 1];
    // Assumes the last bone points along the same local axis that leads from the bone before it to
    // this one, and applies that axis with the last bone's own rotation.
    const Vec3 local = antes.rotation().inverse() * (dedos[i]->position() - antes.position());
    if (local.lengthSquared() <= 1e-10f) return reserva;
    return dedos[i]->rotation() * local.normalized();
}

float MaoNoCilindro::Comprimento(Dedos dedos, int i) {
    const Transform& osso = *dedos[i];
    if (i % 3 < 2 && Tem(dedos, i + 1)) return distance(dedos[i + 1]->position(), osso.position());
    if (osso.childCount() > 0) {
        const float aoFilho = distance(osso.child(0)->position(), osso.position());
        if (aoFilho > 0.004f) return aoFilho;
    }
    // A tip without a usable child counts as 80% of the bone before it: 25 mm gives 20 mm.
    if (Tem(dedos, i - 1)) return 0.8f * distance(osso.position(), dedos[i - 1]->position());
    return 0.02f;
}

// Distance from the axis as an endless line; how far along it the point lies does not matter.
float MaoNoCilindro::Afastamento(Vec3 ponto, Vec3 centro, Vec3 eixo) {
    return projectOnPlane(ponto - centro, eixo).length();
}

// Deepest overlap of the finger bones from index `primeiro` on; 3 leaves the thumb out. -1 means
// clear, or nothing to measure.
float MaoNoCilindro::MaisFundo(Dedos dedos, std::span<const Capsula> objeto, int n, float escala, int primeiro) {
    float fundo = -1;
    for (int i = std::max(primeiro, 0); i < int(dedos.size()); ++i) {
        if (!dedos[i]) continue;
        const Vec3 p = dedos[i]->position();
        const Vec3 d = Direcao(dedos, i, {}).normalized();
        const float r = (i < 3 ? k_Polegar : k_Dedo) * escala;
        fundo = std::max(fundo, Entra(p, p + d * Comprimento(dedos, i), r, objeto, n));
    }
    return fundo;
}

bool MaoNoCilindro::EixosDaMao(const Transform& mao, Dedos dedos, Vec3& f, Vec3& lado) {
    if (!Tem(dedos, 6)) return false;
    const Vec3 w = mao.position();
    f = (dedos[6]->position() - w).normalized();
    Vec3 atravessa;
    // Both choices point to the thumb's side: from little finger to index, or from wrist to thumb
    // when those are absent. Taking out the part along f makes the pair square.
    if (Tem(dedos, 3) && Tem(dedos, 12))
        atravessa = dedos[3]->position() - dedos[12]->position();
    else if (Tem(dedos, 0))
        atravessa = dedos[0]->position() - w;
    atravessa = projectOnPlane(atravessa, f);
    if (atravessa.lengthSquared() < 1e-8f) return false;
    lado = atravessa.normalized();
    return true;
}

void MaoNoCilindro::OrientarMao(Transform& mao, Dedos dedos, Vec3 f, Vec3 n, bool direita, float peso) {
    Vec3 agora, lado;
    if (!EixosDaMao(mao, dedos, agora, lado)) return;
    // The order of the cross product keeps this on the thumb's side for either hand, to match what
    // EixosDaMao measures. Mixing them up would turn the palm to face the other way.
    const Vec3 querLado = direita ? cross(n, f) : cross(f, n);
    if (querLado.lengthSquared() < 1e-8f) return;
    // Undoes the hand's measured frame and applies the wanted one, so it works whatever way the
    // skeleton's hand bone has its own axes.
    const Quat delta = Quat::look(f, querLado) * Quat::look(agora, lado).inverse();
    mao.setRotation(slerp(Quat::identity(), delta, peso) * mao.rotation());
}

} // namespace KelsaXJ6
