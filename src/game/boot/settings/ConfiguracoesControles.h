#pragma once

#include "engine/Prelude.h"

namespace KelsaUI {

/// The player's control preferences; a new one holds the defaults.
struct EstadoControles {
    // The touch steering forms.
    static constexpr int k_Setas = 0;
    static constexpr int k_Analogico = 1;
    static constexpr int k_Alavanca = 2;

    int Direcao = k_Setas;
    int SensibilidadeDirecao = 65; ///< Percent, for cars and bikes.
    int SensibilidadeCamera = 50;  ///< Percent, on foot.
    bool Vibracao = true;
    bool MarchaAutomatica = true; ///< Of cars.
    bool MarchaAutomaticaMoto = true;

    bool operator==(const EstadoControles&) const = default;
};

/// Keeps the control preferences, and pushes them into the cars, the bikes and the on-foot look input.
class ConfiguracoesControles {
public:
    /// Raised after every push.
    static Static<Event<>> AoMudar;

    static EstadoControles Atual();
    static int TipoDeDirecao() { return Atual().Direcao; }
    static bool MarchaAutomatica() { return Atual().MarchaAutomatica; }
    static bool CambioDaMotoAutomatico() { return Atual().MarchaAutomaticaMoto; }
    static bool VibracaoLigada() { return Atual().Vibracao; }
    static EstadoControles Padrao() { return {}; }

    /// Clamps, adopts, pushes and saves.
    static void Aplicar(EstadoControles estado);
    /// Pushes to everything in the loaded scenes.
    static void Reaplicar();
    /// For entering or spawning a vehicle, which may be null: pushes to it and to the live ones, with no search.
    static void Reaplicar(Ref<SceneObject> veiculo);

    static void NoBoot();

private:
    static void AoCarregarCena(Scene cena, LoadMode modo);
};

} // namespace KelsaUI
