#pragma once

#include "engine/Prelude.h"
#include "engine/input/Key.h"

namespace KelsaBikeIntegration {
class CorteDeGiro;
class RLDaMoto;
} // namespace KelsaBikeIntegration

namespace Brivo_Pro {

class BrivoBikeController;
class UiButton_Lqm_Pro;

/// Merges keys, on-screen buttons and touch into the controller's input once a frame, and lets the gearbox, the stunts
/// and whatever holds the bike still take their share. The drive source enables it while the player rides.
class BikeInputProvider : public Behaviour {
public:
    Ref<BrivoBikeController> brivoBikeController;

    Key AccelerateKey = Key::None;
    Key ReverseKey = Key::None;
    Key HandBrakeKey = Key::None;
    Key SteeringLeftKey = Key::None;
    Key SteeringRightKey = Key::None;
    Key WheelieKey = Key::None;

    bool grauSeguraSozinho = true;   ///< Once the throttle controls the wheelie, its button may be let go.
    bool ultimaTeclaVence = true;    ///< With both sides held, the key pressed last wins.
    float PuxadaDoAnalogico = 0.35f; ///< Seconds that a pull of the round stick lasts.

    // Any may be absent.
    Ref<UiButton_Lqm_Pro> AccelerateButton;
    Ref<UiButton_Lqm_Pro> ReverseButton;
    Ref<UiButton_Lqm_Pro> HandBrakeButton;
    Ref<UiButton_Lqm_Pro> SteeringLeftButton;
    Ref<UiButton_Lqm_Pro> SteeringRightButton;
    Ref<UiButton_Lqm_Pro> WheelieButton;

    // Written by other systems earlier in the frame, 0..1, and never cleared here.
    float ToqueAcelerar = 0;
    float ToqueRe = 0;
    float ToqueFreio = 0; ///< The hand brake.
    float ToqueEsquerda = 0;
    float ToqueDireita = 0;
    float ToqueGrau = 0;
    bool ToqueGrauEhDoAnalogico = false;
    float ToqueGrauDoDedo = 0;
    float GrauDaEmbreagem = 0; ///< The wheelie pulse of a popped clutch.
    bool MotorDesligado = false;
    bool SoltarParaDescer = false; ///< The rider lets the wheelie and the throttle go to get off.

    // What the controller was given this frame.
    float Accelerate = 0;
    float Reverse = 0;
    float HandBrake = 0;
    float SteeringLeft = 0;
    float SteeringRight = 0;
    float Wheelie = 0;

    void onUpdate() { SetPlayerInput(); }
    void onDisable();

    /// W, S, Space, A, D and left Shift.
    void setDefaultInput();
    void SetPlayerInput();
    /// Hands this frame's input now, unless it has been handed already: an engine that catches late in a frame
    /// drives from the next physics step, as it would at sixty frames a second, rather than a frame later.
    void EntregarJa();

private:
    void LerTeclasEToque();
    void ResolverDirecao();
    bool MoldarFreioDoApp();
    float MoldarGasDoApp(float pedido);
    float GrauDoToque();
    void AcelerarPeloGrau(float gasBase);
    void SeguirOCorteDeGiro();
    bool RLSeguraOFreio();
    void CortarOGas();
    void PararAMoto(bool rlSeguraOFreio);
    void EntregarORitmoDoFreio(bool moldado);

    int ultimaDirecaoApertada = 0; ///< -1 left, 1 right, 0 none yet.
    float rampaEsquerda = 0;       ///< How far the left key has moved its side, 0..1.
    float rampaDireita = 0;
    int quadroEntregue = -1;
    Ref<KelsaBikeIntegration::CorteDeGiro> corteDeGiro;
    bool procurouCorteDeGiro = false;
    Ref<KelsaBikeIntegration::RLDaMoto> rl;
    bool procurouRL = false;
    bool analogicoArmado = true;
    float fimDaPuxadaDoAnalogico = 0;
    float punhoDoGas = 0;
    float apertoDoFreio = 0;
    bool travaDoApp = false;       ///< The brake shaping asks for a locked rear wheel.
    bool aceleradorDoGrau = false; ///< This frame's throttle was opened by the wheelie control.
};

} // namespace Brivo_Pro
