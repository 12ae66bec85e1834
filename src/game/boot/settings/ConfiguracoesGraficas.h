#pragma once

#include "engine/Prelude.h"

namespace KelsaUI {

/// The player's graphics settings. The three-step ones run from 0, the cheapest, to 2.
struct EstadoGrafico {
    static constexpr int k_Baixo = 0;
    static constexpr int k_Medio = 1;
    static constexpr int k_Alto = 2;
    static constexpr int k_Fps = 60;

    int Qualidade = k_Alto;
    int Fps = k_Fps;
    int Resolucao = 100; ///< Percent; 0 is half the resolution.
    bool Sombras = true;
    bool Reflexos = true;
    int Distancia = 100; ///< Percent of the span from 120 to 1000 m.
    int Neblina = 100;   ///< Percent; 0 switches fog off.
    bool PosProcessamento = true;
    bool Oclusao = true;
    int Antisserrilhado = k_Alto;
    int QualidadeSombra = k_Alto;
    int Texturas = k_Alto;

    /// The distance setting in metres.
    float AlcanceEmMetros() const;

    bool operator==(const EstadoGrafico&) const = default;
};

/// Owns the graphics settings, and writes them into the renderer at start-up, after every scene load and on request.
class ConfiguracoesGraficas {
public:
    /// 0 or 1 forces light mode off or on, and answers `Processo32Bits`; -1 measures.
    static Static<int> ModoLeveDeTeste;

    static EstadoGrafico Atual();
    /// The defaults for this device.
    static EstadoGrafico Padrao() { return Preset(NivelDoAparelho()); }
    static EstadoGrafico Preset(int qualidade);

    /// 0..2; always 0 in light mode.
    static int NivelDoAparelho();
    /// The device has little memory, so every run starts with the settings turned down.
    static bool ModoLeve();
    static bool Processo32Bits();
    /// Whether the quality level in use offers ambient occlusion.
    static bool PodeOclusao();
    /// Metres: the shortest far plane in effect.
    static float AlcanceDeVisao();
    /// Real time of the last `Aplicar`; -1 before any.
    static float UltimaAplicacao();

    /// Clamps, adopts, writes and saves.
    static void Aplicar(EstadoGrafico estado);
    /// Writes again. Listing the virtual cameras anew finds those made since the scene loaded.
    static void Reaplicar(bool relistarLentes = true);
    /// Writes again, taking in only the virtual cameras below that object.
    static void Reaplicar(Ref<SceneObject> raizDasLentes);

    /// Whether the player never applied a choice of graphics, and the game may still turn them down by itself.
    static bool PodeBaixarSozinho();
    /// Below that many frames a second, a start the player never chose for goes to "Baixo", and stays there.
    /// Whether it did.
    static bool BaixarSeLento(float quadrosPorSegundo, float minimo);

    /// Before the first scene, so that it already loads with the right level and textures.
    static void NoBootCedo();
    static void NoBoot();

private:
    static void AoCarregarCena(Scene cena, LoadMode modo);
    static void Escrever();
};

} // namespace KelsaUI
