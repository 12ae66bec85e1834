/*
 * Turns a corner frequency, a gain and a Q into the five coefficients of a second-order section.
 * The designs work out their terms in double precision and pass them to Definir, which divides by
 * a0 and stores floats. None of them touches the delay memories, so a redesign carries on from the
 * running signal, and a fresh start needs Zerar.
 */
#include "game/bike/engine/granular/synth/FiltroBiquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace KelsaBikeIntegration {
namespace {

double Angulo(double hz, double taxa) {
    return 2 * std::numbers::pi * FiltroBiquad::Limitar(hz, taxa) / taxa;
}

double Alfa(double w, double q) {
    return std::sin(w) / (2 * std::max(0.05, q));
}

} // namespace

// At a rate of 48000, a request for 30000 Hz becomes 21600, which keeps w at 0.9 pi, where the
// sine is still positive. A NaN fails both comparisons and comes out as 10.
double FiltroBiquad::Limitar(double hz, double taxa) {
    return std::max(10.0, std::min(hz, 0.45 * taxa));
}

/// A high shelf is the low one mirrored about a quarter of the rate, which `lado` -1 does.
void FiltroBiquad::Prateleira(double taxa, double hz, double ganhoDb, double lado) {
    const double w = Angulo(hz, taxa), a = std::pow(10, ganhoDb / 40);
    const double cosseno = lado * std::cos(w);
    const double largura = std::sqrt(a) * std::sin(w) * std::numbers::sqrt2;
    const double acima = (a + 1) - (a - 1) * cosseno, abaixo = (a + 1) + (a - 1) * cosseno;
    Definir(a * (acima + largura), lado * 2 * a * ((a - 1) - (a + 1) * cosseno), a * (acima - largura),
            abaixo + largura, lado * -2 * ((a - 1) + (a + 1) * cosseno), abaixo - largura);
}

void FiltroBiquad::PassaBaixa(double taxa, double hz, double q) {
    const double w = Angulo(hz, taxa), alfa = Alfa(w, q), cosseno = std::cos(w);
    Definir((1 - cosseno) / 2, 1 - cosseno, (1 - cosseno) / 2, 1 + alfa, -2 * cosseno, 1 - alfa);
}

void FiltroBiquad::Pico(double taxa, double hz, double q, double ganhoDb) {
    const double w = Angulo(hz, taxa), alfa = Alfa(w, q), cosseno = std::cos(w), a = std::pow(10, ganhoDb / 40);
    // At 0 dB `a` is 1, so the two sets of terms match and the signal passes unchanged.
    Definir(1 + alfa * a, -2 * cosseno, 1 - alfa * a, 1 + alfa / a, -2 * cosseno, 1 - alfa / a);
}

void FiltroBiquad::Definir(double b0, double b1, double b2, double a0, double a1, double a2) {
    m_B0 = float(b0 / a0);
    m_B1 = float(b1 / a0);
    m_B2 = float(b2 / a0);
    m_A1 = float(a1 / a0);
    m_A2 = float(a2 / a0);
}

void FiltroBiquad::Limpar() {
    constexpr float k_Inaudivel = 1e-20f;
    if (std::abs(m_Z1) < k_Inaudivel) m_Z1 = 0;
    if (std::abs(m_Z2) < k_Inaudivel) m_Z2 = 0;
}

} // namespace KelsaBikeIntegration
