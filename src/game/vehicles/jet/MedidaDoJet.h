#pragma once

#include "engine/Prelude.h"

namespace KelsaJet {

/// A meter of the CPU time and the bytes allocated by each area of the jet ski and its trailer, for measuring by hand:
/// wrap a piece of work in `Comecar` and `Terminar` of its area. Main thread only.
class MedidaDoJet {
public:
    static constexpr int Jet = 0, Piloto = 1, Carretinha = 2, Gerente = 3, Som = 4, Spray = 5, Quantos = 6;
    static constexpr std::array<std::string_view, Quantos> Nomes{"jet",     "piloto", "carretinha",
                                                                 "gerente", "som",    "spray"};

    static void Comecar(int area);
    static void Terminar(int area);
    static double Ms(int area);
    static int64_t Bytes(int area);
    static void Zerar();

private:
    static bool Valida(int area) { return area >= 0 && area < Quantos; }

    using Contas = std::array<int64_t, Quantos>;
    static Static<Contas> s_Ticks, s_Bytes, s_Comeco, s_ComecoBytes;
};

} // namespace KelsaJet
