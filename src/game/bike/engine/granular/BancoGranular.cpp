/*
 * Checks that a bank's spans, tables, levels and frequencies are fit for playback, and derives a
 * channel's frequency order. Ordenar must run once GraoHz is filled and before Valido, which wants
 * OrdemPorHz to be as long as the grain tables. Valido then checks each channel's span, its grains
 * and its loops, and last the settings and the one-shot sounds. Accessors such as GraosDoLaco
 * check nothing themselves and lean on that result.
 */
#include "game/bike/engine/granular/BancoGranular.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace KelsaBikeIntegration {
namespace {

/// Interpolation reads four samples.
constexpr int k_MenorCanal = 4;

// The sum is made in 64 bits, since two large ints could overflow. A span of no length passes even
// at the very end: start 100, length 0, total 100.
bool Cabe(int inicio, int comprimento, int64_t total) {
    return inicio >= 0 && comprimento >= 0 && int64_t(inicio) + comprimento <= total;
}

// Zero passes, and so does an empty list; NaN and infinity fail.
bool SaoFrequencias(std::span<const float> valores) {
    return std::ranges::all_of(valores, [](float hz) { return std::isfinite(hz) && hz >= 0; });
}

// An index equal to the grain count is already outside, so with 8 grains the last one allowed is
// 7.
bool SaoGraos(std::span<const int> indices, int graos) {
    return std::ranges::all_of(indices, [graos](int grao) { return grao >= 0 && grao < graos; });
}

/// A level beyond a hundred decibels either way is no level: its gain would overflow the mix.
constexpr int k_MaiorNivelMb = 10'000;
/// Four octaves either way.
constexpr int k_MaiorTomCents = 4'800;

// Both ends are included: 10,000 millibels is 100 dB, an amplitude ratio of 100,000.
bool EhNivel(int milibeis) {
    return milibeis >= -k_MaiorNivelMb && milibeis <= k_MaiorNivelMb;
}

// At 4,800 cents a sound runs at 2^4 = 16 times its speed, and at -4,800 at a sixteenth.
bool SomValido(const SomAvulso& som) {
    return EhNivel(som.VolumeMb) && som.TomCents >= -k_MaiorTomCents && som.TomCents <= k_MaiorTomCents;
}

// Both lists are written by hand, so a new level or float in ConfiguracaoZoz goes unchecked until
// it is added to its list here.
bool ConfiguracaoValida(const ConfiguracaoZoz& z) {
    const int niveis[] = {z.MasterVolume,
                          z.EngineVolume_PreSubmix,
                          z.ExhaustVolume_PreSubmix,
                          z.AccelVolume_PreSubmix,
                          z.DecelVolume_PreSubmix,
                          z.IdleVolume_PreSubmix,
                          z.EngineRevsVolume_PreSubmix,
                          z.ExhaustRevsVolume_PreSubmix,
                          z.EngineThrottleVolume_PreSubmix,
                          z.ExhaustThrottleVolume_PreSubmix,
                          z.EngineVolume_PostSubmix,
                          z.ExhaustVolume_PostSubmix,
                          z.EngineMaxConeAttenuation,
                          z.ExhaustMaxConeAttenuation,
                          z.EngineRevsVolume_PostSubmix,
                          z.ExhaustRevsVolume_PostSubmix,
                          z.EngineThrottleVolume_PostSubmix,
                          z.ExhaustThrottleVolume_PostSubmix,
                          z.EngineIdleVolume_PostSubmix,
                          z.ExhaustIdleVolume_PostSubmix,
                          z.EngineClutchAttenuation_PostSubmix,
                          z.ExhaustClutchAttenuation_PostSubmix,
                          z.ExhaustProximityVolume_PostSubmix,
                          z.StartupRevsVolumeBoostEngine_PostSubmix,
                          z.StartupRevsVolumeBoostExhaust_PostSubmix};
    // These need only be finite, with no limit on sign or size. One NaN would spread into whatever
    // is computed from it.
    const float reais[] = {z.GearChangeWobbleLengthVariance,
                           z.GearChangeWobbleSpeed,
                           z.GearChangeWobbleSpeedVariance,
                           z.GearChangeWobblePitch,
                           z.GearChangeWobblePitchVariance,
                           z.GearChangeWobbleVolume,
                           z.GearChangeWobbleVolumeVariance,
                           z.RevLimiterVolumeCut,
                           z.Relogio0Min,
                           z.Relogio0Max,
                           z.Relogio1Min,
                           z.Relogio1Max,
                           z.LoopRandomisationChangeRate,
                           z.LoopRandomisationPitchFraction};
    return std::ranges::all_of(niveis, EhNivel) &&
           std::ranges::all_of(reais, [](float valor) { return std::isfinite(valor); });
}

// A grain at 990 with a size of 40 is accepted in a channel of 1,000 samples, but one that starts
// at 1,000 is refused.
bool GraosValidos(const CanalGranular& canal) {
    const size_t n = canal.GraoInicio.size();
    // The tables run in parallel, one entry per grain, so a shorter one would be read past its
    // end. A channel without grains is refused here.
    if (n == 0 || canal.GraoTamanho.size() != n || canal.GraoHz.size() != n || canal.OrdemPorHz.size() != n)
        return false;
    // A recording may stop in the middle of its last cycle, so only a grain's start must lie inside.
    for (size_t grao = 0; grao < n; ++grao)
        if (!Cabe(canal.GraoInicio[grao], 1, canal.Comprimento) || canal.GraoTamanho[grao] < 1) return false;
    const float faixa[] = {canal.HzMin, canal.HzMedio, canal.HzMax};
    return SaoFrequencias(canal.GraoHz) && SaoFrequencias(faixa) && SaoGraos(canal.OrdemPorHz, canal.Graos());
}

// A channel without loops is valid, but a loop without grains is not. A loop that starts at 3 and
// holds 4 grains needs at least 7 entries in LacoGraos.
bool LacosValidos(const CanalGranular& canal) {
    const size_t n = canal.LacoInicio.size();
    if (canal.LacoQuantos.size() != n || canal.LacoHzMedio.size() != n) return false;
    for (size_t laco = 0; laco < n; ++laco) {
        if (canal.LacoQuantos[laco] < 1) return false;
        if (!Cabe(canal.LacoInicio[laco], canal.LacoQuantos[laco], std::ssize(canal.LacoGraos))) return false;
    }
    return SaoFrequencias(canal.LacoHzMedio) && SaoGraos(canal.LacoGraos, canal.Graos());
}

} // namespace

// Returns a view into LacoGraos, which must not be resized while the view is in use. The loop's
// number and span must already be known to be good, as subspan does not check them.
std::span<const int> CanalGranular::GraosDoLaco(int laco) const {
    return std::span(LacoGraos).subspan(LacoInicio[laco], LacoQuantos[laco]);
}

// For GraoHz of 30, 10 and 20 the order becomes 1, 2, 0, with HzMin 10, HzMax 30 and HzMedio 20.
// GraoHz must hold no NaN, which cannot be sorted.
void CanalGranular::Ordenar() {
    OrdemPorHz.resize(GraoHz.size());
    std::iota(OrdemPorHz.begin(), OrdemPorHz.end(), 0);
    // Without grains there is no front or back to read, so the three Hz values stay as they were.
    if (GraoHz.empty()) return;
    // Being stable, the sort keeps grains of equal frequency in recording order.
    std::ranges::stable_sort(OrdemPorHz, {}, [this](int grao) { return GraoHz[grao]; });
    HzMin = GraoHz[OrdemPorHz.front()];
    HzMax = GraoHz[OrdemPorHz.back()];
    HzMedio = float(std::accumulate(GraoHz.begin(), GraoHz.end(), 0.0) / double(GraoHz.size()));
}

bool BancoGranular::Valido() const {
    // Zoz is tested here because the last step dereferences it. A bank may hold more than six
    // channels, but only the first six are checked.
    if (Pcm.empty() || std::ssize(Canais) < k_Canais || !Zoz || TaxaDaFonte <= 0) return false;
    const auto dentro = [this](const auto& som) { return Cabe(som.Inicio, som.Comprimento, std::ssize(Pcm)); };
    for (const CanalGranular& canal : std::span(Canais).first(k_Canais))
        if (!dentro(canal) || canal.Comprimento < k_MenorCanal || !EhNivel(canal.VolumeMb) ||
            !std::isfinite(canal.ProporcaoMaxDeLaco) || !GraosValidos(canal) || !LacosValidos(canal))
            return false;
    const auto avulso = [&dentro](const SomAvulso& som) { return dentro(som) && SomValido(som); };
    // A sound that the bank lacks passes, since a start and length of zero fit in any Pcm.
    return ConfiguracaoValida(*Zoz) && avulso(Arranque) && avulso(ParadaDoArranque) && avulso(Desligamento) &&
           std::ranges::all_of(Pipocos, avulso);
}

} // namespace KelsaBikeIntegration
