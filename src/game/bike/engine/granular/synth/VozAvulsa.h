#pragma once

#include "game/bike/engine/granular/synth/Sinal.h"

namespace KelsaBikeIntegration {

/// Plays one of a bank's one-shot sounds into the two buses.
struct VozAvulsa {
    enum class Especie { Arranque, Estalo, Desligamento, Pipoco, ArranqueSaindo };

    bool Ativa = false;
    Especie Tipo = Especie::Arranque;
    Amostras16 Som;
    double Pos = 0;
    float Razao = 1;
    float GanhoM = 0, GanhoE = 0;
    bool Laco = false;
    int Cruz = 0; ///< Source samples over which a loop's tail fades into its head.
    float Env = 0, EnvAlvo = 1;
    float EnvPasso = 0; ///< Per output frame.
    int Atraso = 0;     ///< Output frames until it sounds.

    /// Adds to both buses. `saida` is the longest fade at the sound's end, in frames.
    void RenderizarVoz(std::span<float> motor, std::span<float> escape, double passoBase, double saida);
};

} // namespace KelsaBikeIntegration
