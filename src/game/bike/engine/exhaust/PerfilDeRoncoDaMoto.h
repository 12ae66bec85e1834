#pragma once

#include "framework/clip_engine/FnxEngineSound.h"

namespace KelsaBikeIntegration {

/// One set of recordings of an engine.
struct ClipesDeRoncoDaMoto {
    std::array<Asset<SoundClip>, clip_engine::kLayerCount> camadas; ///< By the clip engine's layer.
    Asset<SoundClip> partida;
    Asset<SoundClip> desligamento;

    bool Completo() const;
    /// It has at least the loops from idle to very high.
    bool TemLacos() const;
    bool TemLimitador() const { return bool(camadas[size_t(clip_engine::Layer::Limiter)]); }
    void Aplicar(clip_engine::FnxEngineSound& fnx) const;
};

/// The recorded sound of one exhaust, from outside and from inside the helmet, with its calibration.
class PerfilDeRoncoDaMoto : public Resource {
public:
    static constexpr int k_Degraus = clip_engine::kSteadyStepCount - 1; ///< The steps above idle.

    ClipesDeRoncoDaMoto exterior;
    ClipesDeRoncoDaMoto helmet;
    bool somenteExterior = false;
    Asset<SoundGroup> mixerDeSaida; ///< With none, the bike's own.
    float distanciaMinima = 1.5f;
    bool transicaoSuaveNoCorte = false; ///< The top layer fades out as the limiter's fades in.

    /// Plays every layer at one firing cadence: `frequenciaPorGiro`, in Hz over the share of the rpm limit.
    bool alinharTomEntreFaixas = false;
    Curve frequenciaPorGiro;
    std::vector<float> frequenciasNativas; ///< The cadence at which each step above idle was recorded.
    /// For that set, the idle is calibrated too and all loops start on one sample.
    bool continuidadeExterior = false;
    bool continuidadeHelmet = false;
    float proporcaoCadenciaDaLenta = 1;
    float frequenciaNativaDaLenta = 0;

    bool Completo() const { return exterior.Completo() && helmet.Completo(); }
    bool Utilizavel() const { return somenteExterior ? exterior.TemLacos() : Completo(); }
    const ClipesDeRoncoDaMoto& Clipes(bool interior) const { return interior && !somenteExterior ? helmet : exterior; }
    bool EmHelmet(const clip_engine::FnxEngineSound& fnx) const { return fnx.interior && !somenteExterior; }
    bool UsarContinuidade(const clip_engine::FnxEngineSound& fnx) const {
        return EmHelmet(fnx) ? continuidadeHelmet : continuidadeExterior;
    }
    /// False, with nothing changed, when the calibration is invalid.
    bool AplicarTomAlinhado(clip_engine::FnxEngineSound& fnx) const;

private:
    bool CalibracaoValida(bool continuidade) const;
};

} // namespace KelsaBikeIntegration
