#pragma once

#include <algorithm>
#include <array>

namespace KelsaBikeIntegration {

inline constexpr int k_SemGrao = -1;

/// Plays one grain a cycle, and remembers enough of its past not to repeat itself.
struct Leitor {
    static constexpr int k_Historia = 8;

    int Atual = k_SemGrao;
    int Indice = 0;
    int InicioAtual = 0, TamAtual = 0;
    int InicioAnt = 0, TamAnt = 0;
    bool Cruzando = false;
    double Xf = 0; ///< The splice's crossfade, as a share of the cycle.

    int Laco = -1;
    int PosNoLaco = -1;
    float R = 0; ///< A loop reader's wandering pitch offset, -1..1.

    float UltimoAlvo = -1;
    bool AcimaDoTopo = false;

    // A run is a stretch of the recording that is read in sequence.
    bool EmVolta = false;
    int RestoDaVolta = 0;
    int VoltaIni = -1, VoltaFim = -1;
    int SentidoDaVolta = 1;
    int VoltaIniAnt = -1, VoltaFimAnt = -1;

    std::array<int, k_Historia> Historia{-1, -1, -1, -1, -1, -1, -1, -1}; ///< Newest first.

    void Empurrar(int grao) {
        std::shift_right(Historia.begin(), Historia.end(), 1);
        Atual = Historia[0] = grao;
    }
    /// It is among the last `n` grains taken.
    bool Usado(int grao, int n) const {
        const auto fim = Historia.begin() + std::clamp(n, 0, k_Historia);
        return std::find(Historia.begin(), fim, grao) != fim;
    }
    void Zerar() { *this = {.Indice = Indice}; }
};

} // namespace KelsaBikeIntegration
