#include "game/bike/physics/BikeInputProvider.h"

#include "engine/input/Keyboard.h"
#include "game/bike/engine/CorteDeGiro.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/physics/UiButton_Lqm_Pro.h"
#include "game/bike/stunts/ManobrasDaMoto.h"
#include "game/bike/stunts/RLDaMoto.h"
#include "game/bike/tuning/AjusteDoGasEFreio.h"
#include "game/people/GerenteDoUberMoto.h"
#include "game/police/Captura.h"
#include "game/police/blitz/Blitz.h"

namespace Brivo_Pro {

using KelsaBikeIntegration::GasEFreio::AjusteDoGasEFreio;

namespace {

constexpr float kMenorPuxada = 0.05f;
// A steering key moves its side as a finger on the touch arrow does: to full in a sixth of a second, back in a
// twelfth, so that a tap at a low frame rate is no jerk of the bars.
constexpr float kSubidaDaTecla = 6;
constexpr float kDescidaDaTecla = 12;
constexpr float kGasPedido = 0.01f;
/// m/s under which a bike that is being held passes from the lever, which would reverse it, to the hand brake.
constexpr float kPassoDeGente = 1;

/// A tap that went down and up between two frames still counts for one: at fifteen frames a second a quick tap of the
/// wheelie key or the brake is shorter than a frame, and was lost.
bool Segura(Key tecla) {
    return Keyboard::held(tecla) || Keyboard::pressed(tecla);
}

bool Apertado(Key tecla, const Ref<UiButton_Lqm_Pro>& botao) {
    return Segura(tecla) || (botao && botao->isPressed);
}

bool Apertado(const Ref<UiButton_Lqm_Pro>& botao) {
    return botao && botao->isPressed;
}

/// Moves `rampa` towards the key's state, on unscaled time as the touch arrows are.
float SeguirATecla(float& rampa, Key tecla) {
    const bool segura = Segura(tecla);
    rampa =
        math::moveTowards(rampa, segura ? 1 : 0, (segura ? kSubidaDaTecla : kDescidaDaTecla) * Time::unscaledDelta());
    return rampa;
}

float ComToque(float valor, float toque) {
    return math::clamp01(math::max(valor, toque));
}

/// Capped, so that a stall does not jump the grip or the lever.
float TempoDoMolde() {
    return math::min(Time::unscaledDelta(), 0.1f);
}

bool MotoTravada() {
    return ZavivuvAzuv::Captura::Prendendo() || KelsaBlitz::Blitz::TravaOVeiculo() ||
           KelsaUber::GerenteDoUberMoto::TravaAMoto();
}

} // namespace

void BikeInputProvider::setDefaultInput() {
    AccelerateKey = Key::W;
    ReverseKey = Key::S;
    HandBrakeKey = Key::Space;
    SteeringLeftKey = Key::A;
    SteeringRightKey = Key::D;
    WheelieKey = Key::LeftShift;
}

void BikeInputProvider::onDisable() {
    travaDoApp = false;
    rampaEsquerda = rampaDireita = 0;
    if (brivoBikeController) EntregarORitmoDoFreio(false);
}

void BikeInputProvider::EntregarJa() {
    if (isActiveAndEnabled() && quadroEntregue != Time::frameCount()) SetPlayerInput();
}

void BikeInputProvider::SetPlayerInput() {
    if (!brivoBikeController) return;
    quadroEntregue = Time::frameCount();
    BrivoBikeController& moto = *brivoBikeController;

    LerTeclasEToque();
    const float gasBase = Accelerate;
    const bool freioMoldado = MoldarFreioDoApp();
    AcelerarPeloGrau(gasBase);
    if (GrauDaEmbreagem > 0) Wheelie = ComToque(Wheelie, GrauDaEmbreagem);
    SeguirOCorteDeGiro();
    if (grauSeguraSozinho && moto.wheelieAngle >= moto.bikeWheelie.throttleControlAngle) Wheelie = 1;
    if (SoltarParaDescer) {
        Wheelie = 0;
        CortarOGas();
    }

    const bool rlSegura = RLSeguraOFreio();
    if (rlSegura) {
        Reverse = HandBrake = Wheelie = 0;
        CortarOGas();
    }
    const bool travada = MotoTravada();
    if (travada) PararAMoto(rlSegura);
    const bool pedeGas = (aceleradorDoGrau ? gasBase : Accelerate) > kGasPedido;
    if (KelsaBikeIntegration::ManobrasDaMoto::PrepararParaAcelerar(brivoBikeController, pedeGas) || MotorDesligado)
        CortarOGas();

    moto.bikeInput.GrauPeloAnalogico = ToqueGrauEhDoAnalogico && ToqueGrau > 0 && !travada;
    EntregarORitmoDoFreio(freioMoldado && !travada && !rlSegura);
    moto.provideInput(Accelerate, Reverse, HandBrake, SteeringLeft, SteeringRight, Wheelie, aceleradorDoGrau);
}

void BikeInputProvider::LerTeclasEToque() {
    Accelerate = ComToque(Apertado(AccelerateKey, AccelerateButton), ToqueAcelerar);
    Reverse = ComToque(Apertado(ReverseKey, ReverseButton), ToqueRe);
    HandBrake = ComToque(Apertado(HandBrakeKey, HandBrakeButton), ToqueFreio);
    SteeringLeft = math::max(SeguirATecla(rampaEsquerda, SteeringLeftKey), Apertado(SteeringLeftButton));
    SteeringRight = math::max(SeguirATecla(rampaDireita, SteeringRightKey), Apertado(SteeringRightButton));
    ResolverDirecao();
    SteeringLeft = ComToque(SteeringLeft, ToqueEsquerda);
    SteeringRight = ComToque(SteeringRight, ToqueDireita);
    Wheelie = Apertado(WheelieKey, WheelieButton);
}

void BikeInputProvider::ResolverDirecao() {
    if (Keyboard::pressed(SteeringLeftKey)) ultimaDirecaoApertada = -1;
    if (Keyboard::pressed(SteeringRightKey)) ultimaDirecaoApertada = 1;
    // Judged on what is held, not on the ramps, so that letting go of the later key hands the bars straight back to
    // the one still held.
    if (!ultimaTeclaVence || !Apertado(SteeringLeftKey, SteeringLeftButton) ||
        !Apertado(SteeringRightKey, SteeringRightButton))
        return;
    if (ultimaDirecaoApertada > 0) SteeringLeft = 0;
    if (ultimaDirecaoApertada < 0) SteeringRight = 0;
}

bool BikeInputProvider::MoldarFreioDoApp() {
    travaDoApp = false;
    if (!AjusteDoGasEFreio::MoldaOFreio()) {
        apertoDoFreio = Reverse;
        return false;
    }
    Reverse = AjusteDoGasEFreio::MoldarFreio(apertoDoFreio, ToqueRe, Apertado(ReverseKey, ReverseButton),
                                             TempoDoMolde(), brivoBikeController->localBikeVelocity.z, travaDoApp);
    return true;
}

float BikeInputProvider::MoldarGasDoApp(float pedido) {
    return AjusteDoGasEFreio::MoldarGas(punhoDoGas, pedido, TempoDoMolde());
}

/// A pull of the round stick is one pulse; the stick must come back before it gives another.
float BikeInputProvider::GrauDoToque() {
    if (!ToqueGrauEhDoAnalogico || ToqueGrau <= 0) {
        analogicoArmado = true;
        return ToqueGrau;
    }
    if (std::exchange(analogicoArmado, false))
        fimDaPuxadaDoAnalogico = Time::now() + math::max(PuxadaDoAnalogico, kMenorPuxada);
    return Time::now() < fimDaPuxadaDoAnalogico ? ToqueGrau : 0;
}

/// A wheelie asked for by key, button or finger opens the throttle as far; a pull of the stick does not.
void BikeInputProvider::AcelerarPeloGrau(float gasBase) {
    const float grauDaTecla = Wheelie;
    Wheelie = ComToque(grauDaTecla, GrauDoToque());

    const bool moldado = AjusteDoGasEFreio::MoldaOGas();
    float pedido = moldado ? ComToque(Wheelie, ToqueGrauDoDedo) : Wheelie;
    if (ToqueGrauEhDoAnalogico) pedido = grauDaTecla;
    aceleradorDoGrau = pedido > gasBase;
    Accelerate = math::max(gasBase, pedido);
    if (moldado)
        Accelerate = MoldarGasDoApp(Accelerate);
    else
        punhoDoGas = Accelerate;
}

void BikeInputProvider::SeguirOCorteDeGiro() {
    if (!std::exchange(procurouCorteDeGiro, true)) corteDeGiro = get<KelsaBikeIntegration::CorteDeGiro>();
    if (!corteDeGiro || !corteDeGiro->isActiveAndEnabled() || !corteDeGiro->Ativo() || corteDeGiro->NoGrau()) return;
    Accelerate = 1;
    aceleradorDoGrau = false;
}

bool BikeInputProvider::RLSeguraOFreio() {
    if (!std::exchange(procurouRL, true)) rl = get<KelsaBikeIntegration::RLDaMoto>();
    return rl && rl->DonoDoFreio();
}

void BikeInputProvider::CortarOGas() {
    Accelerate = 0;
    aceleradorDoGrau = false;
}

void BikeInputProvider::PararAMoto(bool rlSeguraOFreio) {
    CortarOGas();
    Wheelie = SteeringLeft = SteeringRight = 0;
    const bool andando = brivoBikeController->localBikeVelocity.z > kPassoDeGente;
    Reverse = andando && !rlSeguraOFreio ? 1 : 0;
    HandBrake = !andando && !rlSeguraOFreio ? 1 : 0;
}

/// A shaped lever already ramps, so the controller's own ramp steps aside.
void BikeInputProvider::EntregarORitmoDoFreio(bool moldado) {
    brivoBikeController->externalBrakeRampTime = moldado ? 0 : -1;
    brivoBikeController->externalFootBrakeLocksRear = moldado && travaDoApp;
}

} // namespace Brivo_Pro
