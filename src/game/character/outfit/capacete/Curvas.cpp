// The gestures' curves, as functions of the action's time: shared by the player's helmet and a passenger's.

#include "game/character/outfit/Capacete.h"
#include "game/character/outfit/GestoDoCapacete.h"

namespace KelsaPersonagem {
namespace {

// Speed and acceleration are both zero at 0 and 1, and the clamp holds the end values outside that
// range. Callers can therefore write `(t - start) / length` without testing whether the phase has
// begun or ended.
float S5(float x) {
    const float u = math::clamp01(x);
    return u * u * u * (u * (u * 6 - 15) + 10);
}

float Suave(float x) {
    const float u = math::clamp01(x);
    return u * u * (3 - 2 * u);
}

// Half a sine wave: 0 at both ends and beyond them, 1 at x = 0.5. It suits bumps that must leave
// no offset behind.
float Sino(float x) {
    return std::sin(math::kPi * math::clamp01(x));
}

// Both directions share one set of nodes. Taking off reads it backwards, so i = 1 gives node 3.
Vec2 No(int i, bool tirando) {
    return Capacete::k_Nos[size_t(tirando ? 4 - i : i)];
}

Vec2 Tangente(int i, bool tirando, const std::array<float, 5>& T) {
    // Zero tangents at the ends make the path start and stop at rest. The inner nodes divide by
    // the time between their neighbours, so the key times must strictly increase.
    if (i <= 0 || i >= 4) return {};
    return (No(i + 1, tirando) - No(i - 1, tirando)) / (T[size_t(i + 1)] - T[size_t(i - 1)]);
}

} // namespace

void Capacete::PesosPorTirar(float t, bool tirando, float& braco, float& contato, float& soltando, float& tClip) {
    if (tirando) {
        // The release runs from 1.38 to 1.80 s and scales the arm weight down: at 1.59 s
        // `soltando` is 0.5, which leaves `braco` at 0.5.
        soltando = S5((t - 1.38f) / 0.42f);
        braco = (1 - soltando) * S5(2 * t);
        contato = S5((t - 0.18f) / 0.3f);
        // The clip time climbs to 0.8 at 0.55 s, holds until 0.62 s, then runs back to 0.3 at 1.38
        // s, just as the release starts. The pieces meet at equal values, so the arms don't jump.
        if (t < 0.55f)
            tClip = 0.8f * Suave(t / 0.55f);
        else if (t < 0.62f)
            tClip = 0.8f;
        else
            tClip = 0.8f - 0.5f * Suave((t - 0.62f) / 0.76f);
        return;
    }
    soltando = S5((t - 1.24f) / 0.42f);
    braco = (1 - soltando) * S5(t / 0.4f);
    contato = S5((t - 0.12f) / 0.25f);
    tClip = 0.8f * Suave(t / 1.15f);
}

float Capacete::DedosParaTras(float t, bool tirando) {
    if (tirando) return S5((t - 0.25f) * 4) * (1 - S5((t - 0.96f) / 0.2f));
    return S5((t - 0.62f) / 0.22f) * (1 - S5((t - 1.22f) / 0.3f));
}

void Capacete::Caminho(float tau, bool tirando, Vec2& p, float& inclinacao) {
    const std::array<float, 5>& T = tirando ? k_TemposTirar : k_TemposPor;
    const std::array<float, 5>& I = tirando ? k_InclinaTirar : k_InclinaPor;
    if (tau <= T[0]) {
        p = No(0, tirando);
        inclinacao = I[0];
        return;
    }
    if (tau >= T[4]) {
        p = No(4, tirando);
        inclinacao = I[4];
        return;
    }
    // The last segment is the default because the loop tests the first three and the ends have
    // already returned.
    int k = 3;
    for (int i = 0; i < 3; ++i)
        if (tau < T[size_t(i + 1)]) {
            k = i;
            break;
        }
    const float d = T[size_t(k + 1)] - T[size_t(k)];
    const float u = math::clamp01((tau - T[size_t(k)]) / d);
    const float u2 = u * u, u3 = u2 * u;
    // Cubic Hermite between nodes k and k + 1. The tangents are per second, so they are multiplied
    // by the segment's length `d` to fit u, which runs from 0 to 1.
    p = No(k, tirando) * (2 * u3 - 3 * u2 + 1) + Tangente(k, tirando, T) * (d * (u3 - 2 * u2 + u)) +
        No(k + 1, tirando) * (3 * u2 - 2 * u3) + Tangente(k + 1, tirando, T) * (d * (u3 - u2));
    // The tilt eases within its segment and so pauses at every node, while the position passes the
    // inner nodes without stopping.
    inclinacao = I[size_t(k)] + Suave(u) * (I[size_t(k + 1)] - I[size_t(k)]);
}

void Capacete::PesosDoGesto(float t, float fim, float& p, float& dedos) {
    if (t < fim) {
        p = S5(t / k_GestoIda);
        dedos = S5((t - 0.12f) / 0.22f);
        return;
    }
    // The return starts from full weight, so `fim` must come after both rises have finished (the
    // fingers' ends at 0.34 s), or the pose would jump here.
    p = 1 - S5((t - fim) / k_GestoVolta);
    dedos = 1 - S5((t - fim) / 0.22f);
}

float Capacete::FolgaDoGesto(float t, float fim, bool clique) {
    if (t < k_GestoIda) return 0.035f - 0.031f * S5((t - 0.18f) / 0.2f);
    // The gap dips from 0.004 to -0.004 halfway through the 0.12 s press and comes back. Negative
    // values put the fingertip past the surface point.
    const float g = 0.004f - 0.008f * Sino((t - k_GestoIda) / 0.12f);
    if (t < k_GestoDisparo) return g;
    if (t < fim) {
        // Once the part has been triggered the finger stays pressed by at least 0.002. A click
        // near the end pushes up to 0.005 deeper, and its bump is back to zero at `fim`, where the
        // return starts from -0.002.
        float folga = math::min(g, -0.002f);
        if (clique) folga -= 0.005f * Sino((t - (fim - k_GestoClique)) / k_GestoClique);
        return folga;
    }
    return -0.002f + 0.032f * S5((t - fim) / k_GestoVolta);
}

float Capacete::MisturaDoIndicador(float t, float fim, bool clique) {
    if (t < k_GestoIda) return 0;
    const float m = Sino((t - k_GestoIda) / 0.12f);
    if (t < k_GestoDisparo) return m;
    if (t >= fim) return 0.3f;
    // From the trigger on, the blend keeps a floor of 0.3, the same value held after `fim`, so the
    // index doesn't snap when the phase changes.
    float mistura = math::max(m, 0.3f);
    if (clique) mistura = math::max(mistura, Sino((t - (fim - k_GestoClique)) / k_GestoClique));
    return mistura;
}

void Capacete::PesosDoBone(float t, bool tirando, float& braco, float& contato, float& soltando, float& tClip) {
    // The arm weight below peaks at 0.6, so this recorded clip counts for less than it does with
    // the helmet.
    tClip = 0.55f * Suave(2 * t);
    if (tirando) {
        soltando = S5((t - 0.84f) / 0.31f);
        braco = (1 - soltando) * 0.6f * S5(t / 0.32f);
        contato = S5((t - 0.04f) / 0.32f);
        return;
    }
    soltando = S5((t - 0.86f) / 0.34f);
    braco = (1 - soltando) * 0.6f * S5(t / 0.3f);
    contato = S5((t - 0.02f) / 0.26f);
}

Capacete::CurvasDaBalaclava Capacete::PesosDaBalaclava(float t, bool tirando) {
    constexpr float resto = 1 - k_EnroladoDaBochecha;
    CurvasDaBalaclava c;
    c.TempoDoClipe = 0.73f * Suave(t / 0.9f);
    if (tirando) {
        c.Contato = S5((t - 0.12f) / 0.3f);
        c.Soltando = S5((t - 1.38f) / 0.45f);
        c.Braco = (1 - c.Soltando) * S5(t / 0.45f);
        // Two stages that meet at k_EnroladoDaBochecha: reached at 0.55 s, then on to 1 at 1.30 s,
        // shortly before the object is hidden at 1.4 s.
        c.Enrolado = t < 0.55f ? k_EnroladoDaBochecha * Suave((t - 0.12f) / 0.43f)
                               : k_EnroladoDaBochecha + resto * Suave((t - 0.55f) / 0.75f);
        c.Visivel = t < 1.4f;
        return c;
    }
    c.Contato = S5((t - 0.1f) / 0.3f);
    c.Soltando = S5((t - 1.1f) / 0.55f);
    c.Braco = (1 - c.Soltando) * S5(t / 0.4f);
    // Unrolls from 1 to k_EnroladoDaBochecha by 1.1 s. The remainder follows the release down to
    // 0, so the hands let go as the fabric settles.
    c.Enrolado = t < 1.1f ? 1 - resto * Suave((t - 0.42f) / 0.68f) : k_EnroladoDaBochecha * (1 - c.Soltando);
    c.Visivel = t >= 0.28f;
    return c;
}

// ---- The same curves for a passenger's helmet

GestoDoCapacete::Pesos GestoDoCapacete::PesosPorTirar(float tempo, bool tirando) {
    Pesos p;
    Capacete::PesosPorTirar(tempo, tirando, p.Braco, p.Contato, p.Soltura, p.TempoDoClipe);
    return p;
}

float GestoDoCapacete::Sino(float u) {
    return std::sin(math::kPi * math::clamp01(u));
}

GestoDoCapacete::Caminho GestoDoCapacete::CaminhoDaMao(float tempo, bool tirando) {
    Vec2 p;
    Caminho c;
    // Both outputs are written on every path through the shared function, including before the
    // first and after the last key.
    Capacete::Caminho(tempo, tirando, p, c.Inclinacao);
    c.AoLongo = p.x;
    c.Acima = p.y;
    return c;
}

float GestoDoCapacete::DedosParaTras(float tempo, bool tirando) {
    return Capacete::DedosParaTras(tempo, tirando);
}

} // namespace KelsaPersonagem
