#pragma once

#include "game/bike/engine/granular/BancoGranular.h"
#include "game/bike/engine/granular/synth/Sinal.h"

namespace KelsaBikeIntegration {

/// One entry a grain. Levels are in dB.
struct MedidasDosGraos {
    std::vector<float> Nivel; ///< Relative to the grain's neighbours.
    std::vector<float> Agudo; ///< Treble, relative to the neighbours: a click stands out here.
    std::vector<float> NivelAbs;
    std::vector<float> Qualidade; ///< How alike the cycles around it are, -1..1.
    std::vector<bool> Defeito;
};

namespace AnaliseDosGraos {

/// Measures a channel the first time it is asked for, and from then on returns the same record. Safe on any thread.
const MedidasDosGraos& Obter(Amostras16 pcmDoBanco, const CanalGranular& canal, int taxa);

} // namespace AnaliseDosGraos

} // namespace KelsaBikeIntegration
