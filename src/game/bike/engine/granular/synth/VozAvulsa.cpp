/*
 * Resamples one sound into two buses that have their own gains; each call resumes from the
 * position, envelope and delay that the last one left, until the voice clears its own active flag.
 */
#include "game/bike/engine/granular/synth/VozAvulsa.h"

#include <algorithm>

namespace KelsaBikeIntegration {

void VozAvulsa::RenderizarVoz(std::span<float> motor, std::span<float> escape, double passoBase, double saida) {
    const int n = int(motor.size()), tamanho = int(Som.size());
    const int primeiro = std::min(Atraso, n);
    Atraso -= primeiro;

    const double passo = Razao * passoBase;
    // The fade takes at most an eighth of the sound: 8000 samples at a step of 2 give at most 500
    // frames.
    const double cauda = std::max(1.0, std::min(saida, tamanho * 0.125 / std::max(1e-6, passo)));
    for (int quadro = primeiro; quadro < n && Ativa; ++quadro) {
        Env = engine::math::moveTowards(Env, EnvAlvo, EnvPasso);
        float valor = Hermite(Som, Pos);
        if (!Laco) {
            const double restam = (tamanho - 2 - Pos) / passo;
            Ativa = restam > 0;
            if (!Ativa) return;
            if (restam < cauda) valor *= float(restam / cauda);
        } else if (const double naCostura = Pos - (tamanho - Cruz); naCostura >= 0) {
            const float angulo = float(naCostura / Cruz) * k_QuartoDeVolta;
            valor = std::cos(angulo) * valor + std::sin(angulo) * Hermite(Som, naCostura);
        }
        motor[quadro] += valor * Env * GanhoM;
        escape[quadro] += valor * Env * GanhoE;

        Pos += passo;
        // Lands where the crossfade has brought the head: with 1000 samples and 100 of overlap,
        // position 1000 becomes 100.
        if (Laco && Pos >= tamanho) Pos -= tamanho - Cruz;
        if (EnvAlvo <= 0 && Env <= 0) Ativa = false;
    }
}

} // namespace KelsaBikeIntegration
