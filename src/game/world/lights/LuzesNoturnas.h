#pragma once

#include "engine/Prelude.h"

class Vekt_Settings;

namespace engine {
class Camera;
class SoundClip;
struct FlareData;
} // namespace engine

namespace KelsaLuzes {

/// What every light effect asks many times a frame; the costly answers are cached.
class LuzesNoturnas {
public:
    /// 0 by day, 1 at night.
    static float FatorDeNoite();
    /// How far street lamps and windows are lit, 0 to 1: they start at dusk and are full well before it is dark.
    static float Acendimento();
    /// The camera whose picture is on the screen, which may stand far from the player's (a drone's, a cut-scene's).
    static Ref<engine::Camera> Camera();
    static bool PosLigado();
    /// Multiplied into a lamp's linear colour, it cancels the night's dark, blue grading.
    static Color GanhoContraOPos();
    /// The gain for the exposure alone, 1 to 3.
    static float CompensacaoDaExposicao();
    /// Whether point and spot lights are drawn.
    static bool SuportaLuzReal();
    static Asset<Vekt_Settings> AjustesDoVkt();
    static Asset<FlareData> DadosDoFlare();
    static Asset<SoundClip> SomDoPisca();

    /// Too close for a material to be worth writing again.
    static bool Parecida(Color a, Color b);

    static void Zerar();
};

} // namespace KelsaLuzes
