#pragma once

#include "engine/Prelude.h"

#include "engine/physics/BodySettings.h"
#include "engine/physics/Queries.h"
#include "framework/onfoot/DriveSource.h"
#include "game/bike/rider/AjustesDoPiloto.h"
#include "game/bike/rider/EstadoDaPonte.h"

namespace engine {
class PhysicsMaterial;
}

namespace onfoot {
class ApproachPoint;
}

namespace Brivo_Pro {
class BikeInputProvider;
class BikerAnimationController;
class BrivoBikeController;
} // namespace Brivo_Pro

namespace KelsaBikeIntegration {

class LqmBikeEngineSound;

/// Joins a character to the bike on its object: gets him on and off, throws him in a crash, and after every frame puts
/// his body on the bike's hidden rider rig. It also keeps the bike itself parked, out of walls and within reach.
///
/// A side is -1 (left) or +1 (right); an arm or a foot is 0 (left) or 1 (right). See docs/riding.md.
class LqmBikeDriveSource : public Behaviour, public onfoot::DriveSource, public AjustesDoPiloto {
public:
    /// After the controller and its rig; before levers, pedals and tricks adjust the same pose.
    static constexpr int kOrder = 15000;
    static constexpr int k_BlockerLayer = 8;
    static constexpr int k_SolidLayer = 9;

    enum class RideState { OnFoot, Mounting, Riding, Dismounting, Falling };

    /// The exit clip's root path to the left, over its normalised time, for the reference skin.
    static const std::array<float, 41> k_RaizDaDescidaX;
    static const std::array<float, 41> k_RaizDaDescidaZ;

    // The bike's parts. Those left empty are found, or made, at creation.
    Ref<Brivo_Pro::BrivoBikeController> m_BikeController;
    Ref<Brivo_Pro::BikeInputProvider> m_InputProvider;
    Ref<LqmBikeEngineSound> m_Ignicao;
    Ref<Animator> m_ProceduralRider;
    Ref<Transform> m_DriverLocation;
    Ref<SceneObject> m_BikeCameraRoot;
    Ref<Transform> m_MountPointsRoot;
    Ref<Transform> m_Kickstand;
    Ref<Transform> m_SeatTarget;
    Ref<Transform> m_LeftHandTarget;
    Ref<Transform> m_RightHandTarget;
    Ref<Transform> m_LeftFootTarget;
    Ref<Transform> m_RightFootTarget;

    /// Asks for the left foot out on the ground, as in a drift: a weight, and metres forward and outward.
    float ApoioDeFora = 0;
    float ApoioDeForaAvanco = 0;
    float ApoioDeForaAbertura = 0;

    // All bikes

    /// The enabled ones, in the order enabled.
    static const std::vector<Ref<LqmBikeDriveSource>>& Ativas();
    /// The first of them that is `Montado`; null when the player rides none.
    static Ref<LqmBikeDriveSource> Montada();
    /// The characters in the scene, searched for again when the list is stale or lacks `incluir`.
    static const std::vector<Ref<onfoot::CharacterMotor>>& Personagens(Ref<SceneObject> incluir = nullptr);
    static bool PersonagemNaLista(Ref<SceneObject> objeto);
    static void ZerarAtivas();

    // Who is on it

    RideState State() const { return m_State; }
    static std::string_view NomeDoEstado(RideState estado);
    bool Montado() const { return m_State == RideState::Riding; }
    bool ComPiloto() const { return Montado() || PilotadaPorNpc(); }
    /// The character who used it last; he may have got off since.
    Ref<SceneObject> Piloto() const;
    /// Null unless his body is bound to the bike.
    Ref<Animator> AnimadorDoPiloto() const { return m_Piloto.bound ? m_Piloto.animador : nullptr; }
    /// How far the riding pose has taken over, 0..1.
    float PesoDoPiloto() const { return m_Pose.weight; }
    /// Seconds since it was left; infinite while in use.
    float ParadaHa() const;
    /// Starts a normal dismount, if he may get off here.
    void PedirDescer();
    /// True when only the front being up keeps him on: he lets it down and gets off once it is down.
    bool DescerDepoisDoGrau();
    /// Throws the rider off. The bike goes down on the side it leans to.
    void TriggerFall();

    // The bike

    Ref<Brivo_Pro::BrivoBikeController> Controlador() const { return m_BikeController; }
    Ref<Animator> PilotoProcedural() const { return m_ProceduralRider; }
    Ref<Brivo_Pro::BikerAnimationController> BonecoDaMoto() const;
    /// Degrees, 0..360.
    float Rumo() const { return RumoDaMoto(); }
    /// Its forward axis laid into the plane across `up`.
    Vec3 BikeFlatForward(Vec3 up = Vec3::up()) const;
    /// Where a point of the bike would be with no lean and no wheelie.
    Vec3 StripLeanAndWheelie(Vec3 ponto) const;
    /// Yaws and pitches with the bike, but never leans.
    Ref<Transform> LevelFrame() const;
    bool Caida() const { return m_Queda.downed; }
    /// The sign of a downed bike's roll: +1 lies on its left.
    float DownedSign() const { return m_Queda.sign; }
    int DownedFlank() const { return m_Queda.sign > 0 ? -1 : 1; }
    int LadoEmQueDeitou() const { return DownedFlank(); }
    /// Whether its height at rest has been measured for good.
    bool RestAssentado() const { return m_Parada.restAssentado; }
    /// When the front last ran into something.
    float UltimoBloqueioNaFrente() const { return m_UltimoBloqueioNaFrente; }
    void SetUltimoBloqueioNaFrente(float quando) { m_UltimoBloqueioNaFrente = quando; }
    void MarcarBloqueioNaFrente(const Contact& contato);
    /// Why walkers are, or are not, being kept out of it.
    std::string_view MotivoDoBloqueador() const { return m_Bloqueador.motivo; }
    bool CameraNaMoto() const;
    /// For tests: keeps the rear tyre's shell from rising over the ground.
    static Static<bool> ProvaSemACaixaQueSobe;

    // Placing it

    /// Stands it on a ground point. False, with a warning, while someone is on it.
    bool RecolocarEmPe(Vec3 pontoNoChao, float yaw);
    /// True when it was at least that far from where it was last ridden, and is now back there.
    bool VoltarAoUltimoBomLugar(float distanciaMinima);
    /// Lays a parked bike down, with that sign of roll.
    bool DeitarParada(int lado);
    bool RecuperarMotoPerdida() const { return m_RecuperarMotoPerdida; }
    void SetRecuperarMotoPerdida(bool recuperar) { m_RecuperarMotoPerdida = recuperar; }
    /// Parked with no way to get on from either side.
    bool PresaNoMapa(Ref<SceneObject> personagem);
    enum class Bloqueio { Livre, SoPorCorposEmMovimento, Fixo };
    Bloqueio BloqueioDoLado(int lado, Ref<SceneObject> personagem) const;

    // Riders who are not the player. The state stays `OnFoot`.

    bool PilotadaPorNpc() const { return m_Npc.pilotando; }
    bool ComecarPilotoNpc();
    void ComandarNpc(float acelerador, float freio, float direcao);
    void PararPilotoNpc();
    float InclinacaoDoNpcParado() const { return m_Npc.inclinacaoParado; }
    void SetInclinacaoDoNpcParado(float graus);
    float InclinacaoDoNpcAplicada() const { return m_Npc.inclinacaoAplicada; }
    /// Where the palm of a character with that model name goes.
    std::optional<Pose> PalmaNaManoplaPara(int braco, std::string_view skin);
    std::optional<Pose> TornozeloDoPilotoPara(int pe) const;

    // The engine

    /// Null unless the bike has engine logic, and it is enabled.
    Ref<LqmBikeEngineSound> IgnicaoAtiva() const;
    /// Off, the ridden bike gets no input at all.
    void AplicarIgnicao(bool ligada);
    /// Kills only the throttle: he still steers and brakes.
    void AplicarMotorDesligadoAndando(bool desligado);

    // Seat, hands and feet

    Ref<Transform> AlvoDoBanco() const { return m_SeatTarget; }
    Ref<Transform> AlvoDaMaoEsquerda() const { return m_LeftHandTarget; }
    Ref<Transform> AlvoDaMaoDireita() const { return m_RightHandTarget; }
    Ref<Transform> AlvoDoPeEsquerdo() const { return m_LeftFootTarget; }
    Ref<Transform> AlvoDoPeDireito() const { return m_RightFootTarget; }
    Vec3 SeatWorld() const;
    Vec3 SeatWorldUpright() const { return StripLeanAndWheelie(SeatWorld()); }
    Vec3 PontoDoBancoParaManobra() const { return SeatWorld(); }
    /// Where the hips belong now, following the rig.
    Vec3 PinoDoBanco() const;
    /// The seat as it would be with the bike upright, even while it lies on the ground.
    Vec3 LiftSeatWorld() const;
    float GiroDoAcelerador() const { return m_GiroDoAcelerador; }
    Vec3 EixoDoAcelerador() const;
    /// The wrist and hand that this frame's fit aimed at; nothing unless it aimed with full weight.
    std::optional<Pose> MaoNaManoplaIdeal(int braco) const;
    /// Turns that ideal by `desfaz` about the hand's own grip point, then by `punho` about the grip.
    void GirarMaoIdealNaManopla(int braco, Quat desfaz, Vec3 centroNaMao, Quat punho, Vec3 centroDaManopla);
    /// The ankle of the left foot, while it props the bike up.
    std::optional<Vec3> PeEsquerdoNoChao() const;
    std::optional<Vec3> AlvoDoPe(int pe) const;
    std::optional<Vec3> PontoDaFaseDoPe(int pe) const;

    // The handlebar

    /// Degrees that the rider's body adds to the steering.
    float GuidaoDoCorpo() const { return m_Guidao.doCorpo; }
    float TetoDoGuidaoNaMaoNoAsfalto() const;
    float MaoNoChaoAcimaDeNaMoto() const { return math::max(m_MaoNoChaoAcimaDeNaMoto, 0); }
    /// The local rotations that `GuidaoNoRepouso` replaced.
    struct GuidaoGuardado {
        Ref<Transform> direcao;
        Quat direcaoAntes;
        Ref<Transform> eixo;
        Quat eixoAntes;
    };
    /// Straightens the bars, to measure the bike as it was modelled.
    [[nodiscard]] GuidaoGuardado GuidaoNoRepouso();
    static void DevolverGuidao(const GuidaoGuardado& guardado);

    // Any humanoid

    static Ref<Animator> FindRiderAnimator(Ref<SceneObject> personagem);
    /// Turns `upper` and `lower` so that `end` moves `weight` of the way to the target, bending as it bends now.
    static void SolveTwoBoneIK(Transform* upper, Transform* lower, Transform* end, Vec3 target, float weight);
    /// Moves into the forearm whatever roll of the hand the wrist cannot take.
    static void DestorcerOAntebraco(Transform* upper, Transform* lower, Transform* end, Quat alvoDaMao, float peso);
    /// Degrees, -180..180.
    static float TorcaoEmVolta(Quat q, Vec3 eixo);
    static float AnguloDoGiro(Quat giro);
    /// The middle of the palm, looking along the fingers.
    static std::optional<Pose> QuadroDaPalma(Ref<Animator> humanoide, int braco);
    static OssosDaPalma ResolvePalmBones(Ref<Animator> humanoide);
    static Pose PalmFrame(int braco, const Transform& mao, const OssosDaPalma& ossos);

    // Where to get on and off. The locations are null while the bike moves, is tilted or is busy.

    int SideOfCharacter(Ref<SceneObject> personagem) const;
    Ref<Transform> MountPoint(int lado) const { return lado < 0 ? m_LeftMountPoint : m_RightMountPoint; }
    Vec3 MountPointGround(int lado) const;
    bool MountSideClear(int lado, Ref<SceneObject> personagem) const;
    /// The trigger of the side's mount point when these feet stand alongside the bike, wheel to wheel, or a step off
    /// either end of it, where a side with no room gives way to the other; null otherwise, and when no side offers.
    Ref<Collider> GatilhoAoLongoDaMoto(Vec3 pes) const;
    Ref<onfoot::ApproachPoint> MountLocationFor(Ref<SceneObject> personagem) const;
    Ref<onfoot::ApproachPoint> ClearMountLocationFor(Ref<SceneObject> personagem);
    Ref<onfoot::ApproachPoint> AnyClearMountLocation(Ref<SceneObject> personagem);
    int LadoDaDescidaDoPiloto();
    void LimparSaidaSegura() { m_Saida = {}; }
    /// Brings a mount point into its fixed shape; true when anything had to change.
    static bool RepararPontoDeMontar(Transform& ponto, int lado);
    struct ClipeDeLevantar {
        bool push = false;
        bool mirrored = false;
    };
    static std::optional<ClipeDeLevantar> LiftClipFor(int ladoDaMoto, int ladoDoPiloto);
    /// Seconds.
    float LiftDuration() const;

    // For the drive ability. A servo answers where the character's root belongs, or nothing when it is not in charge.

    Ref<Transform> vehicle() override { return transform(); }
    Ref<Transform> DriverLocation() override { return m_DriverLocation; }
    std::vector<Ref<Collider>> Colliders() override { return m_Colliders; }
    int AnimatorID() override { return m_AnimatorId; }
    void EnterVehicle(Ref<onfoot::DriveAbility> ability) override;
    void EnteredVehicle(Ref<onfoot::DriveAbility> ability) override;
    void ExitVehicle(Ref<onfoot::DriveAbility> ability) override;
    void ExitedVehicle(Ref<onfoot::DriveAbility> ability) override;
    void OnMountAttempt(Ref<SceneObject> personagem);
    std::optional<Vec3> ServoDoLevantamento(Quat giroDaRaiz);
    std::optional<Vec3> ServoDaMontagem(Quat giroDaRaiz);
    std::optional<Vec3> ServoDaDescida();
    bool DescidaArmada() const { return m_Descida.armada; }

    // For fitting a bike model while the game runs

    bool TemNeutroSalvo() const { return m_Neutro.salvo.valido; }
    /// Not `valido` before the bike has first stood still.
    NeutroDoPiloto LerNeutroAtual() const { return m_Neutro.atual; }
    /// Takes the place of the one captured, when the targets are authored.
    void AplicarNeutroSalvo(const NeutroDoPiloto& neutro);
    void EsquecerNeutroSalvo() { m_Neutro.salvo.valido = false; }
    /// Moves the rig's leg poses to where the foot targets put the feet, and follows those from then on.
    bool ComecarAConverterOsPes(std::string& recusa);
    bool ConvertendoOsPes() const { return m_Conversao.passo >= 0; }
    const std::string& ResultadoDaConversao() const { return m_Conversao.resultado; }
    bool PesNosPontosDasFases() const { return m_PesNosPontosDasFases; }
    static Static<Event<Ref<LqmBikeDriveSource>>> PesConvertidos;
    void LogDoLevantamento(Vec3 residuo) const;
    std::string PesNoLugarDePilotar(const std::array<Membro, 2>& pernas) const;

    void onCreate();
    void onEnable();
    void onStart();
    void onPhysicsStep();
    void onLateUpdate();
    void onDisable();
    void onDestroy();
    void onContactBegin(const Contact& contato);
    void onContactStay(const Contact& contato);

private:
    using Personagem = Ref<SceneObject>;
    using Ajuste = std::optional<MaosNaMotoPorPersonagem::Ajuste>;

    /// The bike's level axes.
    struct Eixos {
        Vec3 frente;
        Vec3 direita;
    };
    struct PontoDeLado {
        Vec3 ponto;
        int lado = -1;
    };

    // LqmBikeDriveSource.cpp
    bool Preparar();
    void SetState(RideState estado);
    void DevolverOPiloto();
    void ReleaseRider(bool imediato);
    void SoltarAEntrada();
    void ReiniciarOControlador();
    Ref<Transform> AlvoDaMao(int braco) const { return braco == 0 ? m_LeftHandTarget : m_RightHandTarget; }
    Ref<Transform> AlvoDoEstribo(int pe) const { return pe == 0 ? m_LeftFootTarget : m_RightFootTarget; }

    // Setup.cpp
    void ResolveMissingReferences();
    Ref<Animator> EncontrarPilotoProcedural() const;
    void CriarPecasQueFaltam();
    void CriarAlvosQueFaltam();
    void ResolveMountPoints();
    void EncontrarODescanso();
    void PrepararOBoneco();
    void AssumirAsQuedas();
    void RebuildColliderList();
    void SetProceduralRiderVisible(bool visivel);
    void SetBikeInputEnabled(bool ligar);
    bool EnsureSourcePoseHandler();

    // Measures.cpp
    Ref<Transform> Rotator() const;
    Ref<Transform> WheelieTransform() const;
    Ref<Transform> LeanTransform() const;
    Ref<Transform> BikeSteering() const;
    float Grau() const;
    bool NoChao() const;
    Eixos EixosNoPlano() const;
    Quat GiroNoPlano() const;
    float RumoDaMoto() const;
    LayerMask MascaraDoChao() const;
    std::optional<RayHit> RaioParaBaixo(Vec3 de, float alcance) const;
    std::optional<Vec3> TryGroundUnder(Vec3 ponto) const;
    Vec3 GroundUnder(Vec3 ponto, float alturaSemChao) const;
    std::optional<RayHit> ChaoSobARaiz() const;
    std::optional<Vec3> VisualBoundsCenter() const;
    float LowestVisualYSemRodas() const;
    std::optional<float> AlturaSustentada();
    void MedirRestAssentado();
    void RodasNoNeutro();

    // SafetyShells.cpp
    void CreateSafetyColliders();
    Ref<Transform> CreateWheelShell(const char* nome, Transform& pai, Ref<Transform> roda, float raio);
    void CriarCascaDoPiloto(Transform& pai);
    Asset<PhysicsMaterial> MaterialDasCascas() const;
    void AtualizarCascaDoPiloto();
    void EncurtarACascaNoGrau();
    Vec3 SubidaDaCascaParaLongeDoChao() const;
    void LimitarOEmpurrao();
    void ManterACaixaDeTrasAcimaDoChao();
    void IgnoreCharacterCollisions(Personagem quemMonta);
    bool IsBikeCollider(const Collider& colisor) const;
    void DesarmarColisoresDoDescanso();

    // OnFootBlocker.cpp
    void CriarOBloqueador();
    void UpdateOnFootBlocker();
    std::optional<std::string_view> MotivoParaNaoBloquear();
    void DesligarOBloqueador();
    void RepositionBlocker();
    std::optional<Vec3> LugarDoBloqueador() const;
    bool BloqueadorLongeDaMotoCaida();
    std::optional<float> CharacterClearOfBlocker();
    void EngrossarOBloqueador(float raio);
    Ref<onfoot::CharacterMotor> ResolveBlockerCharacter();

    // NpcAndIgnition.cpp
    void SetThrottleEnabled(bool ligar);
    void SoltarOsComandos();

    // CameraSwitch.cpp
    void SetBikeCameraActive(bool ativa);
    void SwitchToBikeCamera(Personagem personagem);
    void StartCameraBlend();
    void UpdateCameraBlend();
    void UpdateFallCameraFocus();
    void RestoreCharacterCamera();

    // MountPoints.cpp
    static void PosturaPara(Personagem personagem);
    static Static<Vec3> s_QuadrilDaPostura;
    static Static<Ref<Animator>> s_AnimadorDaPostura;
    Vec3 BancoDeReferencia() const;
    void UpdateMountPointPoses();
    std::optional<Vec3> ChaoDaPostura(int lado, Vec3 banco);
    void PosicionarPontoDeMontar(Transform& ponto, int lado, Vec3 chao, Vec3 banco);
    std::optional<Vec3> TryWalkableStanceGround(Vec3 de, Vec3 ate) const;
    bool CaminhoSemParede(Vec3 de, Vec3 ate) const;
    void UpdateMountPointAvailability();
    void DescerQuandoBaixar();
    bool PodeMontarOuDescer() const;
    bool PontosDeMontarOferecidos() const;
    void AvisarDoLadoSemEspaco();
    enum class JuntoDaMoto { Longe, AoLado, NaPonta };
    JuntoDaMoto OndeEsta(Vec3 pes) const;
    Ref<onfoot::ApproachPoint> LocalLivreDoLado(int lado, Personagem personagem) const;

    // Mounting.cpp
    void ArmarMontagem(onfoot::CharacterMotor& locomocao);
    void DesarmarMontagem();
    bool MontagemEmCurso() const;
    float TempoDaMontagem();
    Vec3 QuadrilFinalUsado(float t) const;
    std::optional<Vec3> QuadrilVivoDaMontagem() const;
    Vec3 RaizSentada(Vec3 quadril, Quat giroDaRaiz) const;
    bool EntregarMontagem();
    void BindRider(Personagem personagem);
    void PinoDaEntregaDaMontagem();

    // Lifting.cpp
    void PlaceLiftRider(onfoot::CharacterMotor& locomocao);
    void DesarmarLevantamento();
    bool LevantamentoEmCurso() const;
    float TempoDoLevantamento();
    void ApplyLiftHandIK(std::optional<float> peso);
    void ApplyLiftFootIK();
    void ErguerAMoto(Transform& inclinacao);
    void ConcluirLevantamento();
    void EntregarLevantamento();

    // Dismounting.cpp
    int ChooseExitSide(Personagem personagem) const;
    void EscolherSaidaSegura(Personagem personagem);
    Vec3 ChegadaDaDescida() const;
    bool ArmarDescida(onfoot::CharacterMotor& locomocao);
    Vec3 MirarADescida(Vec3 chegada, const Eixos& eixos);
    void DesarmarDescida();
    bool DescidaEmCurso() const { return m_Descida.armada && m_State == RideState::Dismounting; }
    float TempoDaDescida();
    static float ExtraDaDescida(float t);
    bool PlaceDismountedRider(onfoot::CharacterMotor& locomocao, bool naChegada);
    void FinishDismount(onfoot::CharacterMotor& locomocao);
    void PorOPilotoNoChao(onfoot::DriveAbility& ability);
    void FecharSaidaSegura(onfoot::CharacterMotor& locomocao);
    std::optional<Pose> LugarSeguroDaSaida(onfoot::CharacterMotor& locomocao);
    void ResetWheelieIfPinned();

    // TransitionLimbs.cpp
    void ResolverBracosDoLift(Ref<Animator> animador);
    struct MetaDoPe {
        Vec3 ponto;
        float peso = 0;
    };
    std::optional<MetaDoPe> PePlantado(const Membro& perna, float maisBaixo, const Transform& raiz) const;
    std::optional<MetaDoPe> PlantarOPe(const Membro& perna, estado::PeEmTransicao& pe, const Transform& raiz) const;
    std::optional<MetaDoPe> Estribo(int pe, float peso) const;
    /// 0 for a root that stays at its height, 1 for one that climbs to the seat.
    static float QuantoSobe(float subidaDaRaiz);
    static void LevarOPe(const Membro& perna, estado::PeEmTransicao& pe, std::optional<MetaDoPe> plantado,
                         std::optional<MetaDoPe> estribo);
    static void ReporPoseFinal(const Membro& membro, const std::optional<Pose>& pose);
    static void ReporOsPes(const std::array<Membro, 2>& pernas, const std::array<estado::PeEmTransicao, 2>& pes);
    Pose PulsoParaAPalma(int braco, const Transform& mao, const Pose& palma) const;
    std::optional<Pose> PulsoNaManopla(int braco);
    void ApplyMountFootIK();
    void ApplyMountHandIK();
    void ApplyDismountFootIK();
    std::optional<MetaDoPe> PeQueDescePrimeiro(int pe, float t, const Transform& raiz);
    void ApplyDismountHandIK();

    // SafePoints.cpp
    static LayerMask MascaraSolidaDaSaida(Personagem personagem);
    static LayerMask MascaraDoChaoDaSaida(Personagem personagem);
    bool EDaMoto(const Collider& colisor) const;
    bool EDaMotoOuDoPersonagem(const Collider& colisor, Personagem personagem) const;
    std::optional<RayHit> MaisPertoValido(std::span<const RayHit> toques, Personagem personagem) const;
    std::optional<RayHit> ChaoFirmeAbaixo(Vec3 de, float alcance, Personagem personagem) const;
    std::optional<Vec3> ChaoDoPersonagem(Vec3 ponto, Personagem personagem) const;
    std::optional<Vec3> PontoDeSaidaSeguro(Vec3 ponto, Personagem personagem, bool encostadoNaMoto) const;
    bool LinhaLivre(Vec3 de, Vec3 ate, Personagem personagem) const;
    std::optional<Vec3> PontoDoTomboServe(Vec3 ponto, Vec3 raiz, Personagem personagem) const;
    std::optional<Vec3> PontoSeguroDoTombo(Personagem personagem, Vec3 raiz, Vec3 corpo, Vec3 ponto) const;
    Vec3 CentroDaSaida() const;
    static float DistanciaDoFlanco();
    Vec3 FlancoNominal(int lado) const;
    std::optional<Vec3> FlancoSeguro(int lado, Personagem personagem) const;
    std::optional<PontoDeLado> PontoLivrePerto(Personagem personagem, int ladoPreferido) const;
    std::optional<Vec3> UltimoPontoSeguro(Personagem personagem, std::optional<Vec3> centro, float maximo) const;
    bool SaidaDaCarretinha(Personagem personagem);
    void ArmarSaidaPerto(Vec3 ponto);
    void ArmarSaidaLonge(PontoDeLado saida);
    void ArmarRedeDaSaida(onfoot::CharacterMotor& locomocao, const Pose& lugar, bool seguro);

    // Falls.cpp
    bool BatidaDerruba(const Contact& contato);
    void UpdateFall();
    void PararDeDeslizar();
    void SomDaQueda() const;
    void AfastarDaParedeAoCair(float grau);
    void PlaceEjectedRider(onfoot::CharacterMotor& locomocao);
    void PlaceFallenRider(onfoot::CharacterMotor& locomocao);
    Vec3 ChaoLongeDaMoto(Vec3 chao) const;

    // Recovery.cpp
    void UpdateMotoPerdida();
    bool MotoPerdida() const;
    void RecolocarMoto();
    void Reposicionar(Vec3 destino, float yaw);
    void VigiarSaidaDaMoto();

    // PoseTransfer.cpp
    void CaptureFitNeutral();
    void PorOsAlvosNoBoneco();
    Ref<Transform> PalmNeutralFrame(int braco) const;
    float InclinacaoDoTronco() const;
    void UpdatePoseTransfer();
    void AvancarOPesoDaPose();
    Vec3 MetaDoQuadril();
    void SentarOQuadril(float peso, std::optional<Vec3> inicioDaDescida);
    void AnotarBlendDaSubida(Vec3 quadrilAntes);
    void ApplyRiderFit(float peso);
    std::optional<Vec3> ReferenciaDoBanco() const;
    Vec3 SegurarNoBanco(Vec3 desvio) const;

    // Feet.cpp
    Pose PeloAlvoDoPe(int pe) const;
    void ApplyFootFit(int pe, float peso);
    void SegurarOPeNoEstribo(Pose& meta);
    void UpdateKickstand();
    std::optional<MetaDoPe> AlvoDoChute(int pe, const Membro& perna) const;

    // FootSupport.cpp
    void DecidirPeRecolhidoPeloGrau();
    float AplicarApoio(int pe, const Membro& perna, Vec3& meta);
    float PesoDesejadoDoApoio(int pe, float passo);
    float DesejoPorVelocidade(estado::PeDeApoio& pe, float fatorDoGrau) const;
    bool ProcurarOChao(int pe, const Membro& perna, float pesoQueCai);
    float FatorDaInclinacao(int pe) const;
    Vec3 AlcancarOChao(bool avancar);

    // FootConversion.cpp
    bool ParadaNoChao() const;
    void AvancarConversaoDosPes();
    void IniciarPassoDaConversao(int passo);
    bool MedirAFase(Brivo_Pro::BikerAnimationController& boneco);
    Ref<Transform> QuadroDosPontos(const Brivo_Pro::BikerAnimationController& boneco) const;
    void AplicarAConversao(Brivo_Pro::BikerAnimationController& boneco);
    void EncerrarConversao(std::string_view motivo);

    // Hands.cpp
    void AtualizarGestosDosComandos();
    bool CorteSegurado();
    float AlvoDoPesoDoGrauNasMaos();
    void AtualizarPesoDoGrauNasMaos();
    Pose AlvoDaPalma(int braco, float pesoDaFalta, const Ajuste& ajuste);
    Vec3 FaltaAteAManopla(int braco);
    void AprenderEAncorarAPalma(int braco, float peso, Pose& palma, estado::Mao::PalmaGuardada* guardada);
    std::array<uint64_t, 8> VersoesDaPalma(int braco) const;
    void ApplyHandFit(int braco, float peso);

    // Reaching.cpp
    void LevarOCorpoAsManoplas(float peso);
    std::optional<float> MedirOsPulsos(float pesoDaFalta);
    float SegurarAsManoplas(float peso, float pesoDaFalta, float teto);
    float DobrarOTroncoParaAManopla(float peso, float pesoDaFalta, float faixaDoCorpo, std::optional<float>& medida);
    Vec3 GiroQueFaltaAoTronco(float folga) const;
    void AnotarAsMaos(float forte);

    // ArmIk.cpp
    void ApplyElbowSwivel(int braco, const Membro& membro, float peso) const;

    // ParkedPose.cpp
    Ref<Transform> EixoDoGuidao();
    void GuidaoContraOCorpo();
    float GuidaoPedidoPeloCorpo();
    float PesoDaManobraNoGuidao();
    void UpdateParkedPose();
    void DeitarAMoto(Transform& inclinacao);
    void InclinarComONpc(Transform& inclinacao);
    Quat GiroDeitada() const;
    void PorARaizNaAltura(float altura, float tolerancia);

    // Telemetry.cpp. `Tele`, `Log` and `Prova` say nothing in a release build.
    void UpdateTelemetry();
    bool TelemetriaDevida();
    std::string TelemetriaDoPersonagem();
    std::string TelemetriaDaMoto() const;
    void Tele(std::string_view registro) const;
    void Log(std::string_view mensagem) const;
    void Prova(std::string_view texto) const;

    bool m_Preparada = false;
    RideState m_State = RideState::OnFoot;
    Ref<RigidBody> m_Rigidbody;
    Freeze m_RiddenConstraints = Freeze::None;
    std::vector<Ref<Collider>> m_Colliders;
    Ref<Transform> m_LeftMountPoint;
    Ref<Transform> m_RightMountPoint;
    mutable Ref<Brivo_Pro::BikerAnimationController> m_AnimacaoDaMoto;
    Ref<onfoot::DriveAbility> m_DriveAbility;
    int m_AnimatorId = 0;
    int m_MountSide = -1;
    int m_ExitSide = -1;
    float m_UltimoBloqueioNaFrente = -10;
    /// The character's arms while he gets on or off.
    std::array<Membro, 2> m_LiftArmChains;

    estado::Boneco m_Boneco;
    estado::Neutro m_Neutro;
    estado::Piloto m_Piloto;
    estado::Transferencia m_Pose;
    std::array<estado::StanceCache, 2> m_StanceCache;
    bool m_AvisouDoLadoSemEspaco = false; ///< Once each time the player comes to the side that has no room.
    estado::EspacoJuntoDoJogador m_EspacoJuntoDoJogador;
    estado::Montagem m_Montagem;
    estado::Levantamento m_Lift;
    estado::Descida m_Descida;
    estado::Saida m_Saida;
    estado::DescidaPedida m_DescidaPedida;
    estado::RedeDaSaida m_Rede;
    estado::Descanso m_Descanso;
    estado::Apoio m_Apoio;
    estado::Pes m_Pes;
    estado::ConversaoDosPes m_Conversao;
    estado::Maos m_Maos;
    estado::Guidao m_Guidao;
    estado::Estacionada m_Parada;
    estado::Queda m_Queda;
    estado::Perdida m_Perdida;
    estado::Cascas m_Cascas;
    estado::Bloqueador m_Bloqueador;
    estado::Npc m_Npc;
    estado::TrocaDeCamera m_Camera;
    estado::Telemetria m_Telemetry;
};

} // namespace KelsaBikeIntegration
