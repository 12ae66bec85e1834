#pragma once

#include "engine/math/Scalar.h"

#include <span>
#include <utility>

namespace KelsaBikeIntegration {

using Amostras16 = std::span<const int16_t>;

inline constexpr float k_EscalaCheia = 32768;
inline constexpr float k_QuartoDeVolta = engine::math::kPi / 2;

inline float Num(float valor, float padrao) {
    return std::isfinite(valor) ? valor : padrao;
}

/// The share of the way that a smoothed value covers in `dt` seconds.
inline float Coef(float dt, float ms) {
    return ms <= 0 ? 1 : float(1 - std::exp(-double(dt) / (ms * 0.001)));
}

inline float Db(float db) {
    return std::pow(10.0f, db * 0.05f);
}

inline float Tom(int cents) {
    return std::exp2(float(cents) / 1200);
}

inline float SuaveDegrau(float de, float ate, float x) {
    if (de >= ate) return x >= ate ? 1 : 0;
    return engine::math::smooth01((x - de) / (ate - de));
}

/// From 0 to 1 as `t` goes from 0 to 1, flat at both ends.
inline float CossenoLevantado(float t) {
    return 0.5f - 0.5f * std::cos(engine::math::kPi * t);
}

/// The cubic through the four samples from `i - 1`, at `t` of the way from `i` to the next.
inline float Cubica(Amostras16 pcm, int i, float t) {
    const int16_t* s = pcm.subspan(i - 1, 4).data();
    const float a = s[0], b = s[1], c = s[2], d = s[3];
    const float c3 = 1.5f * (b - c) + 0.5f * (d - a);
    const float c2 = a - 2.5f * b + 2 * c - 0.5f * d;
    return (((c3 * t + c2) * t + 0.5f * (c - a)) * t + b) / k_EscalaCheia;
}

/// Safe at any position: beyond either end it holds the last sample that it can interpolate from.
inline float Hermite(Amostras16 pcm, double posicao) {
    const int ultima = int(pcm.size()) - 3;
    if (!(posicao >= 1)) return Cubica(pcm, 1, 0);
    if (posicao >= ultima + 1) return Cubica(pcm, ultima, 0);
    const int i = int(posicao);
    return Cubica(pcm, i, float(posicao - i));
}

/// The same, except that it holds one sample later at the end.
inline float HermiteDaVevir(Amostras16 pcm, double posicao) {
    const int ultima = int(pcm.size()) - 3;
    return posicao >= ultima + 1 ? Cubica(pcm, ultima, 1) : Hermite(pcm, posicao);
}

/// Reflects a position that has run off the end of a recording.
inline double Espelhar(double posicao, Amostras16 pcm) {
    const double ultima = double(pcm.size()) - 3;
    return posicao > ultima ? engine::math::max(1.0, 2 * ultima - posicao) : posicao;
}

/// The mean square, with full scale as 1.
inline double Potencia(Amostras16 pcm) {
    int64_t soma = 0;
    for (const int amostra : pcm) soma += amostra * amostra;
    return pcm.empty() ? 0 : double(soma) / (double(pcm.size()) * k_EscalaCheia * k_EscalaCheia);
}

} // namespace KelsaBikeIntegration
