#pragma once

#include "game/bike/physics/rider_rig/RiderRecords.h"
#include "game/bike/physics/rider_rig/RiderState.h"

namespace engine {
class TwoBoneConstraint;
}

namespace Brivo_Pro {

class BrivoBikeController;

/// Poses the hidden rider that every bike carries, by moving the targets of his rig. Whoever sits on the bike copies
/// that pose afterwards.
class BikerAnimationController : public Behaviour,
                                 public RiderPoseSources,
                                 public RiderRigTargets,
                                 public RiderPoseSettings,
                                 public RiderWheelieSettings,
                                 public RiderSpringSettings,
                                 public RiderPoseState,
                                 public RiderWheelieState,
                                 private RiderSpringInput,
                                 private RiderSpringState {
public:
    // The phases of the legs.
    static constexpr int kSemFaseForcada = -1;
    static constexpr int kPesNoEstribo = 0;
    static constexpr int kPesNoChao = 1;
    static constexpr int kPesDeRe = 2;

    Ref<BrivoBikeController> bikeController;

    void onStart();
    void onPhysicsStep();
    void onUpdate();
    void onDisable();

    int FaseDasPernas() const;
    bool FaseParado() const;
    bool FaseDeRe() const;
    bool FaseRapida() const;
    /// The torso's sideways lean, positive to the left.
    float LadoDoTronco() const { return leanRotOffsetForSpine.z; }
    /// The wheelie's angle; 0 in a hop.
    float GrauDaPose() const;

    /// While the feet are stepping, puts the reverse sources back on their bases; otherwise takes them as the bases.
    void ReNaBase();
    Vec3 BaseDaRe(bool esquerda) const {
        return esquerda ? leftlegReverseTargetInitialPos : rightlegReverseTargetInitialPos;
    }

    /// Throws the body back, so that from rest its first peak is `forca` (0..1) of the full jolt.
    void Tranco(float forca);
    /// Kicks the body spring, so that from rest its first peak is `pico` metres times the gains.
    void MolejoSacudir(Vec3 pico);
    void MolejoGolpe(Vec3 velocidade);
    Vec3 MolejoDeslocamento() const { return molejoX; }

private:
    struct Braco {
        Ref<TwoBoneConstraint> ik;
        float comprimento = 0;
    };

    /// What the jolt and the spring added to a spine target, to be taken off before it is blended again.
    struct SomaNaColuna {
        float tranco = 0;
        float arfagem = 0;
        float rolagem = 0;
        Vec3 eixo;
    };

    bool TemRig() const;
    bool AndandoDeRe() const;
    bool EmpurrandoParaTras() const;

    // Pose.cpp
    void UpdateLeanOffsets();
    Pose BodyGoal(const Transform& source, Vec3 positionOffset, Vec3 rotationOffset, const Pose& groundHandPose) const;
    float TransitionRate() const;
    void UpdateHips();
    void UpdateSpine();
    void BlendSpineTarget(Transform& target, const Transform& source, float extraPitch, SomaNaColuna& soma);
    float FolgaDoPeito(const Transform& source) const;
    Vec3 PeitoLimitado(const Transform& source) const;
    void UpdateLegs();
    void UpdateHeadLook();
    void UpdateHands();
    void ProcurarBracos();
    void LimitarAlcanceDaMao(Transform& mao, const Braco& braco) const;
    void UpdateKnees();
    void UpdateElbows();
    void UpdateReverseSteps();

    // WheeliePose.cpp
    void ApplyWheeliePose();
    bool FrenteAbaixoDe(float grau) const;
    void UpdateWheelieBlends();
    void PullBackInWheelie();
    void TakeRescuePose();
    void LeanTorsoSideways();
    void SlideHipsIntoCurve();
    void StraightenTorso(float pop);
    void StartPopOnPress();
    float UpdatePopGesture();
    float WheelieBodyCounterLean();
    void ArmarTravaDaEntrada();
    void ComecarTravaDaEntrada();
    float AplicarTravaDaEntrada(float lateral);
    bool ComandoContrarioATrava() const;
    float RollDoComando() const;
    void SairDaTrava();
    bool AvancarPuxadaNaCurva();
    float PuxadaNaCurva(float lateral);

    // BodySpring.cpp
    void AvancarTranco();
    void SentirOPouso(Vec3 velocidade, bool noChao, float passo);
    void FiltrarEntradaDoMolejo(Vec3 aceleracao, bool noChao, float passo);
    Vec3 NormalDoPouso() const;
    Vec3 GanhosDoMolejo() const;
    void AvancarMolejo();
    void IntegrarMolejo(float dt);
    void AvancarGinga(float dt);
    float PesoDoMolejo() const;
    void CalcularSaidasDoMolejo();
    void SomarAoQuadril(const Transform& source);
    void SomarAColuna(Transform& target, const Transform& source, SomaNaColuna& soma);
    void SomarAceno();
    static void TirarDaPosicao(Transform& target, Vec3& somado);
    static void TirarMolejoDaColuna(Transform& target, SomaNaColuna& soma);
    static void TirarTrancoDaColuna(Transform& target, SomaNaColuna& soma);
    void ZerarEntradaDoMolejo();
    void ZerarMolejo();

    Braco bracoEsquerdo;
    Braco bracoDireito;
    bool bracosProcurados = false;

    float trancoX = 0;
    float trancoV = 0;
    Vec3 trancoNoQuadril;
    Vec3 molejoNoQuadril;
    Vec3 molejoNaCabeca;
    SomaNaColuna somaNaRaiz;
    SomaNaColuna somaNaPonta;
};

} // namespace Brivo_Pro
