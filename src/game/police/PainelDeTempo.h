#pragma once

#include "engine/Prelude.h"

namespace engine {
class Canvas;
class Label;
class SoundSource;
class UiGroup;
class UiRect;
} // namespace engine

namespace ZavivuvAzuv {

/// The timer panel at the top right that the escape and the wheelie timers share: the running time, the best one
/// under it, and a banner that pops under the panel when a record is beaten.
struct PainelDeTempo {
    /// Where one timer's panel differs from the other's.
    struct Medidas {
        std::string Tela;
        /// The block's anchored position and size, from the top right.
        Vec2 Posicao;
        Vec2 Tamanho;
        std::string NomeDoTempo;
        float TamanhoDoTempo;
        float AlturaDoTempo;
        float TamanhoDoMelhor;
        float TopoDoMelhor;
        float AlturaDoMelhor;
        std::string Titulo;
        Color CorDoTempo;
        Color CorDoRecorde;
    };

    /// The best time before a record is beaten.
    static constexpr Color k_Apagado{1, 1, 1, 0.7f};
    /// The banner's gap under what stands above it, and its height before it pops.
    static constexpr float k_VaoDoAviso = 16;
    static constexpr float k_AlturaDoAviso = 80;

    Ref<Canvas> Tela;
    Ref<UiGroup> Grupo;
    Ref<UiGroup> GrupoDoAviso;
    /// The block, at its anchored position.
    Ref<UiRect> Caixa;
    Ref<UiRect> Aviso;
    Ref<Label> Tempo;
    Ref<Label> Melhor;
    Ref<Label> TemposDoAviso;
    Ref<SoundSource> Som;

    /// Builds it switched off and transparent, on an overlay under `dono`.
    static PainelDeTempo Montar(const Medidas& medidas, const SceneEntity* dono);
    /// Fades the panel towards `alvo` at 3 a second of real time; false while it is hidden.
    bool Esmaecer(float& alpha, float alvo) const;
    /// The banner `e` unscaled seconds after it appeared: in over 0.25 s, popping from 1.25 to 1 while it pulses,
    /// and out over its last 0.5 s. False once it is over.
    bool MostrarAviso(float e, float duracao) const;
    /// How far under the panel's bottom the banner reaches now, its pop included; 0 while it is hidden.
    float FundoDoAviso() const;
    /// The banner stands `abaixo` lower than its own place, under whatever was stacked beneath the panel.
    void BaixarAviso(float abaixo) const;
};

} // namespace ZavivuvAzuv
