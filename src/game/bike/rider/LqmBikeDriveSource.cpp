/*
 * Runs the life cycle of a rideable bike: setup, the per-frame order of work, the ride state and
 * the handing back of its rider. Preparar succeeds once at least one character exists; until then
 * the component switches itself off and tries again when next enabled. Enabled bikes share a
 * static list, through which the ridden one is found, and a cached list of characters. SetState
 * stamps the times that parking and telemetry read, while onLateUpdate advances pose, limbs,
 * camera and recovery in a fixed sequence. Disabling or destroying the bike releases the rider and
 * restores his camera.
 */
#include "game/bike/rider/LqmBikeDriveSource.h"

#include "game/bike/engine/CambioDaMoto.h"
#include "game/bike/physics/BikeInputProvider.h"
#include "game/bike/physics/lod/LodDaMoto.h"
#include "game/bike/rider/AdiarUmFrame.h"
#include "game/bike/rider/Comum.h"
#include "game/character/JogadorAtivo.h"

namespace KelsaBikeIntegration {
namespace {

// Seconds of real time, so the list also ages while game time is paused or slowed.
constexpr double k_ValidadeDosPersonagens = 10;
constexpr LayerMask k_CamadasDosPersonagens = Layers::bit(30) | Layers::bit(31);
// Seconds of full-rate telemetry after each change made through SetState.
constexpr float k_TelemetriaAposMudar = 3;
/// Until a lift has come this far, the wheels show no suspension travel.
constexpr float k_FracaoQueSoltaAsRodas = 0.7f;
/// s that a get-off asked in a wheelie waits for the front to come down.
constexpr float k_EsperaPeloGrau = 2;

Static<std::vector<Ref<LqmBikeDriveSource>>> s_Ativas;
Static<std::vector<Ref<CharacterMotor>>> s_Personagens;
// Minus infinity makes the list's age infinite, so it counts as stale until a search has stamped
// it.
Static<double> s_PersonagensEm{-math::kInfinity};

// One destroyed or inactive character is enough to reject the whole list. So is an age above 10 s,
// or an empty list, which means that a scene without characters is searched again on each call.
bool PersonagensValem() {
    if (s_Personagens.empty() || Time::real() - s_PersonagensEm > k_ValidadeDosPersonagens) return false;
    return std::ranges::all_of(*s_Personagens, [](const Ref<CharacterMotor>& personagem) {
        return personagem && personagem->object()->activeInHierarchy();
    });
}

} // namespace

const std::vector<Ref<LqmBikeDriveSource>>& LqmBikeDriveSource::Ativas() {
    return s_Ativas;
}

Ref<LqmBikeDriveSource> LqmBikeDriveSource::Montada() {
    for (const Ref<LqmBikeDriveSource>& moto : s_Ativas)
        if (moto && moto->Montado()) return moto;
    return nullptr;
}

// The active player must be listed as well as `incluir`, or the search runs again. The result
// refers to the shared vector, which a later call may refill in place, so don't hold iterators or
// elements by reference across calls.
const std::vector<Ref<CharacterMotor>>& LqmBikeDriveSource::Personagens(Ref<SceneObject> incluir) {
    if (PersonagensValem() && PersonagemNaLista(incluir) && PersonagemNaLista(KelsaPersonagem::JogadorAtivo::Objeto()))
        return s_Personagens;
    Find::all(*s_Personagens);
    s_PersonagensEm = Time::real();
    return s_Personagens;
}

// Also true for a null or inactive object, or one without a CharacterMotor: a new search could not
// add it, so it must not force one.
bool LqmBikeDriveSource::PersonagemNaLista(Ref<SceneObject> objeto) {
    const Ref<CharacterMotor> locomocao =
        objeto && objeto->activeInHierarchy() ? objeto->get<CharacterMotor>() : nullptr;
    return !locomocao || std::ranges::find(*s_Personagens, locomocao) != s_Personagens.end();
}

void LqmBikeDriveSource::ZerarAtivas() {
    s_Ativas.clear();
    s_Personagens.clear();
    s_PersonagensEm = -math::kInfinity;
    s_QuadrilDaPostura = MedidasDosClipes::QuadrilFinalDaMontadaNoKelsa;
    s_AnimadorDaPostura = nullptr;
}

void LqmBikeDriveSource::onCreate() {
    if (!Preparar()) setEnabled(false);
}

/// False while there is nobody who could ride it; it is tried again whenever the component is enabled.
bool LqmBikeDriveSource::Preparar() {
    // Both onCreate and onEnable come through here; the flag keeps the setup below from running
    // twice.
    if (m_Preparada) return true;
    const std::vector<Ref<CharacterMotor>>& personagens = Personagens();
    if (personagens.empty()) return false;
    // Prefers the first character with a usable rider animator; failing that, the first in the
    // list, which is known not to be empty here.
    const auto humano = std::ranges::find_if(
        personagens, [](const Ref<CharacterMotor>& cada) { return FindRiderAnimator(cada->object()) != nullptr; });
    m_Telemetry.locomotion = humano != personagens.end() ? *humano : personagens.front();
    m_Preparada = true;

    getOrAdd<CambioDaMoto>();
    ResolveMissingReferences();
    RebuildColliderList();
    m_Rigidbody = get<RigidBody>();
    if (m_Rigidbody) {
        // Remembers the body's own constraints as set up, before anything here parks the bike.
        m_RiddenConstraints = m_Rigidbody->frozen();
        // The OR adds the two character layers to whatever the body already excluded.
        m_Rigidbody->setExcludedLayers(m_Rigidbody->excludedLayers() | k_CamadasDosPersonagens);
    }
    PrepararOBoneco();
    SetProceduralRiderVisible(!m_HideProceduralRider);
    SetBikeInputEnabled(false);
    AssumirAsQuedas();
    return true;
}

void LqmBikeDriveSource::onEnable() {
    if (!Preparar()) return setEnabled(false);
    // The search keeps a bike from being listed twice; onDisable takes it out again.
    if (std::ranges::find(*s_Ativas, Ref(this)) == s_Ativas.end()) s_Ativas.push_back(this);
    if (m_State == RideState::OnFoot) SetBikeInputEnabled(false);
    IgnoreCharacterCollisions(nullptr);
}

void LqmBikeDriveSource::onStart() {
    if (m_State == RideState::OnFoot) SetBikeCameraActive(false);
    IgnoreCharacterCollisions(nullptr);
    KelsaLods::LodDaMoto::Por(m_BikeController ? m_BikeController->object() : object());
}

void LqmBikeDriveSource::onPhysicsStep() {
    LimitarOEmpurrao();
    ManterACaixaDeTrasAcimaDoChao();
}

// The order matters. The neutral fit is captured before the rest height is measured, and limb IK
// follows UpdatePoseTransfer because the two-bone solver bends each limb from the pose it is in at
// that moment.
void LqmBikeDriveSource::onLateUpdate() {
    if (!m_Neutro.atual.valido) CaptureFitNeutral();
    if (m_Neutro.atual.valido && !m_Parada.restAssentado) MedirRestAssentado();
    if (m_State == RideState::OnFoot || m_State == RideState::Dismounting) UpdateMountPointPoses();
    UpdateMountPointAvailability();
    if (m_State == RideState::OnFoot) AvisarDoLadoSemEspaco();
    DescerQuandoBaixar();

    UpdateKickstand();
    GuidaoContraOCorpo();
    UpdatePoseTransfer();
    AvancarConversaoDosPes();
    UpdateParkedPose();
    if (m_Queda.downed && m_Lift.fracao < k_FracaoQueSoltaAsRodas) RodasNoNeutro();

    ApplyLiftHandIK(std::nullopt);
    ApplyLiftFootIK();
    ApplyMountFootIK();
    ApplyMountHandIK();
    ApplyDismountFootIK();
    ApplyDismountHandIK();

    if (m_State == RideState::OnFoot) SetBikeCameraActive(false);
    UpdateCameraBlend();
    UpdateFallCameraFocus();

    UpdateMotoPerdida();
    VigiarSaidaDaMoto();
    UpdateOnFootBlocker();
    AtualizarCascaDoPiloto();
    UpdateTelemetry();
    // Parked upright with nobody on it, its body may sleep until something touches or mounts it.
    if (m_BikeController)
        m_BikeController->unridden =
            m_State == RideState::OnFoot && !PilotadaPorNpc() && !m_Queda.downed && m_Pose.weight <= 0;
}

void LqmBikeDriveSource::onDisable() {
    std::erase(*s_Ativas, Ref(this));
    m_Npc.pilotando = false;
    SetBikeInputEnabled(false);
    m_Camera.blending = false;
    m_Camera.fallFocusWeight = 0;
    m_Camera.fallFocusHips = nullptr;
    SoltarAEntrada();
    DesarmarDescida();
    if (ConvertendoOsPes()) EncerrarConversao("a moto foi desligada");
    DesligarOBloqueador();

    // OnFoot alone is not enough to stop here: a body that is still bound has to be released too.
    if (m_State == RideState::OnFoot && !m_Piloto.bound) return;
    // While the whole hierarchy is being switched off, the rider is not taken out of it.
    if (object()->activeInHierarchy())
        DevolverOPiloto();
    else
        AdiarUmFrame::Fazer({this, &LqmBikeDriveSource::DevolverOPiloto});
}

void LqmBikeDriveSource::onDestroy() {
    // What was put off until after the frame would find no bike.
    DevolverOPiloto();
    m_Boneco.poseHandler = {};
}

void LqmBikeDriveSource::DevolverOPiloto() {
    // Must come before ReleaseRider(true), which clears m_DriveAbility.
    if (m_State != RideState::OnFoot && m_DriveAbility) m_DriveAbility->forceStop();
    ReleaseRider(true);
    m_State = RideState::OnFoot;
    if (m_Camera.controller || m_Camera.handler) RestoreCharacterCamera();
    m_Camera.blending = false;
}

// Puts the model back at its starting local pose before dropping the pointers to it. Without
// `imediato`, the drive ability and the pose weight are kept, so Piloto() still answers and the
// weight is not cut to 0 at once.
void LqmBikeDriveSource::ReleaseRider(bool imediato) {
    if (m_Piloto.model)
        m_Piloto.model->setLocalPose(m_Piloto.modelStartLocal.position, m_Piloto.modelStartLocal.rotation);
    m_Piloto.poseHandler = {};
    m_Piloto.model = m_Piloto.root = m_Piloto.hips = m_Piloto.spine = m_Piloto.chest = nullptr;
    m_Piloto.bound = false;
    m_Pose.anchor.reset();
    if (!imediato) return;
    m_DriveAbility = nullptr;
    m_Pose.weight = m_Pose.weightTarget = 0;
}

/// Forgets a mount or a lift, whether or not it was finished.
void LqmBikeDriveSource::SoltarAEntrada() {
    DesarmarLevantamento();
    DesarmarMontagem();
    m_Pose.maoPresaNaEntrada = {};
    m_Pose.pinoCheioNaMontada = 0;
}

/// Switching it off and on zeroes its wheelie and steering.
void LqmBikeDriveSource::ReiniciarOControlador() {
    // A controller that is already off stays off; the toggle below would otherwise turn it on.
    if (!m_BikeController || !m_BikeController->enabled()) return;
    m_BikeController->setEnabled(false);
    m_BikeController->setEnabled(true);
}

// Setting the current state again does nothing, so the parked time and the telemetry window are
// not restarted.
void LqmBikeDriveSource::SetState(RideState estado) {
    if (estado == m_State) return;
    // Lifts the throttle cut while m_State still says Riding, so the next ride does not begin with
    // it.
    if (m_State == RideState::Riding) AplicarMotorDesligadoAndando(false);
    m_State = estado;
    if (estado == RideState::OnFoot) m_Parada.desde = Time::now();
    m_Telemetry.fullRateUntil = Time::now() + k_TelemetriaAposMudar;
    Log(NomeDoEstado(estado));
}

std::string_view LqmBikeDriveSource::NomeDoEstado(RideState estado) {
    // Indexed by the enum's value: keep the same order and count as RideState.
    constexpr std::array<std::string_view, 5> k_Nomes{"OnFoot", "Mounting", "Riding", "Dismounting", "Falling"};
    return k_Nomes[size_t(estado)];
}

Ref<SceneObject> LqmBikeDriveSource::Piloto() const {
    return m_DriveAbility ? m_DriveAbility->object() : nullptr;
}

// Found on first use and cached. A null result is not remembered, so the next call searches again,
// inactive children included.
Ref<BikerAnimationController> LqmBikeDriveSource::BonecoDaMoto() const {
    if (!m_AnimacaoDaMoto && m_BikeController)
        m_AnimacaoDaMoto = m_BikeController->getInChildren<BikerAnimationController>(Inactive::Include);
    return m_AnimacaoDaMoto;
}

float LqmBikeDriveSource::ParadaHa() const {
    return m_State == RideState::OnFoot ? Time::now() - m_Parada.desde : math::kInfinity;
}

void LqmBikeDriveSource::PedirDescer() {
    if (Montado() && m_DriveAbility) m_DriveAbility->tryStop();
}

// Accepts only when the raised front is what stands in the way: riding, above the wheelie limit,
// and no faster than the dismount speed. Speeds are compared squared, which spares a root.
bool LqmBikeDriveSource::DescerDepoisDoGrau() {
    const Ref<RigidBody> corpo = m_BikeController ? m_BikeController->bikeReferences.BikeRb : nullptr;
    if (m_State != RideState::Riding || !corpo || Grau() <= m_MaxDismountWheelieAngle ||
        corpo->velocity().lengthSquared() > math::square(m_MaxMountDismountSpeed))
        return false;
    // `ate` is a deadline in game time; a negative value means no request is pending.
    m_DescidaPedida.ate = Time::now() + k_EsperaPeloGrau;
    return true;
}

/// A press of F or the get-off button in a standing wheelie did nothing, and he stayed up against a gate.
void LqmBikeDriveSource::DescerQuandoBaixar() {
    const bool pedida = m_DescidaPedida.ate >= 0;
    // Drops the request once he is no longer riding or the wait is over. Asked at 10.0 s, it
    // lapses after 12.0 s.
    if (pedida && (m_State != RideState::Riding || Time::now() > m_DescidaPedida.ate)) m_DescidaPedida.ate = -1;
    if (m_InputProvider) m_InputProvider->SoltarParaDescer = m_DescidaPedida.ate >= 0;
    if (m_DescidaPedida.ate < 0 || Grau() > m_MaxDismountWheelieAngle) return;
    PedirDescer();
    // Still riding means the dismount was refused. The request stays, so the next frame tries
    // again until the deadline.
    if (m_State == RideState::Riding) return;
    m_DescidaPedida.ate = -1;
    if (m_InputProvider) m_InputProvider->SoltarParaDescer = false;
}

// Refused unless the bike is on foot and upright. A `lado` of 0 counts as +1, so the sign is never
// 0.
bool LqmBikeDriveSource::DeitarParada(int lado) {
    if (m_State != RideState::OnFoot || m_Queda.downed) return false;
    m_Queda.downed = true;
    m_Queda.leanWeight = 0;
    m_Queda.sign = lado < 0 ? -1 : 1;
    SetBikeInputEnabled(false);
    return true;
}

// Takes the first that exists: seat target, rig hips, driver location, then the bike's own origin.
Vec3 LqmBikeDriveSource::SeatWorld() const {
    for (const Ref<Transform>& lugar : {m_SeatTarget, m_Boneco.hips, m_DriverLocation})
        if (lugar) return lugar->position();
    return transform()->position();
}

Vec3 LqmBikeDriveSource::EixoDoAcelerador() const {
    if (m_LeftHandTarget && m_RightHandTarget) {
        const Vec3 entreAsMaos = m_RightHandTarget->position() - m_LeftHandTarget->position();
        // Hands closer than 1 cm (0.01 squared is 0.0001) give no reliable direction. Targets 0.7
        // m apart give 0.49 and pass; 5 mm gives 0.000025 and falls through to the handlebar's
        // right axis.
        if (entreAsMaos.lengthSquared() > 0.0001f) return entreAsMaos.normalized();
    }
    if (const Ref<Transform> guidao = BikeSteering()) return guidao->right();
    return (m_ProceduralRider ? m_ProceduralRider->transform() : transform())->right();
}

} // namespace KelsaBikeIntegration
