// Getting on an upright bike, and the hand-over from the character's own clip to the riding pose.

#include "game/bike/engine/LqmBikeEngineSound.h"
#include "game/bike/rider/Comum.h"
#include "game/boot/settings/ConfiguracoesControles.h"
#include "game/boot/settings/ConfiguracoesGraficas.h"

namespace KelsaBikeIntegration {
namespace {

// The order matters to nothing shown here beyond the clock, which is handed both states and so
// serves a mount from either side.
constexpr std::array<AnimationId, 2> s_EstadosDeMontar{"Bike Enter", "Enter Mirror"};
constexpr float k_MountStateSpeed = 1.35f;
constexpr float k_MountClipLength = 1.3333334f;

/// Late in the clip the real hips take over from the predicted ones, unless they are this far from them.
constexpr Vec2 k_JanelaDoQuadrilVivo{0.76f, 0.88f};
constexpr Vec2 k_ErroQueDescartaOQuadril{0.12f, 0.2f};

// The hips' distance from the seat at the hand-over.
constexpr float k_PinoExato = 0.01f;
constexpr float k_PinoPerdido = 0.04f;

/// The upper chest, else the chest; none when that would be the spine itself.
Ref<Transform> PeitoDe(const Animator& animador) {
    const Ref<Transform> peito = animador.bone(HumanBone::UpperChest);
    return peito ? peito : animador.bone(HumanBone::Chest);
}

} // namespace

// Prepares the bike and the character for the mounting clip, then enters Mounting. A fallen bike
// goes through the lift instead of ArmarMontagem, and with m_CorrigirMontagem off neither is
// armed, so ServoDaMontagem then has nothing to correct.
void LqmBikeDriveSource::EnterVehicle(Ref<DriveAbility> ability) {
    m_DriveAbility = ability;
    const Personagem personagem = Piloto();
    if (ability && m_Telemetry.locomotion != &ability->motor()) {
        m_Telemetry.locomotion = &ability->motor();
        m_Telemetry.animator = nullptr;
    }
    OnMountAttempt(personagem);
    SoltarAEntrada();
    DesarmarDescida();
    RebuildColliderList();
    IgnoreCharacterCollisions(personagem);
    SetBikeInputEnabled(false);
    m_Parada.steering.reset();
    // Settled before the clip is chosen and the mount is armed, since both depend on the side.
    m_MountSide = SideOfCharacter(personagem);

    m_AnimatorId = animacao::DoLado(m_MountSide);
    if (ability && m_Queda.downed) {
        PlaceLiftRider(ability->motor());
    } else if (ability && m_CorrigirMontagem) {
        // A half-armed mount is cleared whole, so MontagemEmCurso stays false. The state still
        // becomes Mounting, and the mount goes on without the correction.
        if (!guarded("[KelsaBike] armar a montagem", [&] { ArmarMontagem(ability->motor()); })) DesarmarMontagem();
    }
    SetState(RideState::Mounting);
}

// Records where the root starts and where the hips should end. The start is kept in the bike's own
// space, so it follows the bike if that moves during the clip.
void LqmBikeDriveSource::ArmarMontagem(CharacterMotor& locomocao) {
    const Ref<Animator> animador = FindRiderAnimator(locomocao.object());
    m_Montagem = {.armada = true,
                  .personagem = locomocao.transform(),
                  .quadril = animador ? animador->bone(HumanBone::Hips) : nullptr,
                  .inicioLocal = transform()->inverseTransformPoint(locomocao.position()),
                  .quadrilPrevisto = MedidasDosClipes::QuadrilFinalDaMontada(animador),
                  .pernas = Membro::Pernas(animador)};
    m_Montagem.relogio.Armar(animador);
    ResolverBracosDoLift(animador);
    if (animador) m_Piloto.ajusteDasMaos = MaosNaMotoPorPersonagem::De(animador->name());

    const Vec3 fim = RaizSentada(NoLado(m_Montagem.quadrilPrevisto, m_MountSide), locomocao.rotation());
    // A first figure from the predicted hips; ServoDaMontagem works it out anew on each call.
    m_Montagem.subida = dot(fim - locomocao.position(), locomocao.rotation().up());
}

void LqmBikeDriveSource::DesarmarMontagem() {
    m_Montagem = {};
}

bool LqmBikeDriveSource::MontagemEmCurso() const {
    return m_Montagem.armada && m_State == RideState::Mounting && !m_Queda.downed;
}

// The rate is 1.35 / 1.3333334, about 1.01 clips per second, so the whole clip lasts just under a
// second.
float LqmBikeDriveSource::TempoDaMontagem() {
    return m_Montagem.relogio.Avancar(s_EstadosDeMontar, k_MountStateSpeed / k_MountClipLength);
}

/// Where the root must be for hips at that point of it to sit on the seat.
Vec3 LqmBikeDriveSource::RaizSentada(Vec3 quadril, Quat giroDaRaiz) const {
    // The hips sit at root + rotation * offset, so the offset is taken off the seat. With a level
    // root and hips 0.9 above it, the root goes 0.9 below the seat.
    return StripLeanAndWheelie(PinoDoBanco()) - giroDaRaiz * quadril;
}

// Passed through NoLado to be comparable with quadrilPrevisto, which is kept without a side;
// ServoDaMontagem applies the side again to the blended result.
std::optional<Vec3> LqmBikeDriveSource::QuadrilVivoDaMontagem() const {
    if (!m_Montagem.quadril || !m_Montagem.personagem) return std::nullopt;
    return NoLado(QuadrilNaRaiz(*m_Montagem.quadril, *m_Montagem.personagem), m_MountSide);
}

// The weight is how late the clip is times how far the live hips are believed. At t = 0.7 the
// prediction is used alone, and it still is at t = 0.9 if the live hips are 0.25 from it. Without
// live hips both ends of the blend are the prediction.
Vec3 LqmBikeDriveSource::QuadrilFinalUsado(float t) const {
    const Vec3 previsto = m_Montagem.quadrilPrevisto;
    const Vec3 vivo = QuadrilVivoDaMontagem().value_or(previsto);
    const float confianca = 1 - Janela(distance(vivo, previsto), k_ErroQueDescartaOQuadril);
    return lerp(previsto, vivo, Janela(t, k_JanelaDoQuadrilVivo) * confianca);
}

// Gives the root's place for this moment of the clip, or nothing when no mount is being corrected.
// Both ends are recomputed on each call, so the path keeps up with the bike, the root's rotation
// and the change from predicted to live hips.
std::optional<Vec3> LqmBikeDriveSource::ServoDaMontagem(Quat giroDaRaiz) {
    if (!MontagemEmCurso()) return std::nullopt;
    const float t = TempoDaMontagem();
    const Vec3 inicio = transform()->transformPoint(m_Montagem.inicioLocal);
    const Vec3 caminho = RaizSentada(NoLado(QuadrilFinalUsado(t), m_MountSide), giroDaRaiz) - inicio;
    // Splits the path into its part along the root's up and the rest, so each can follow its own
    // window. For a path of (0.5, 0.3, 0) on a level root, sideways done and the rise half done
    // gives (0.5, 0.15, 0); with both done the root is at the seat.
    m_Montagem.subida = dot(caminho, giroDaRaiz.up());
    const Vec3 subida = giroDaRaiz.up() * m_Montagem.subida;
    return inicio + (caminho - subida) * Janela(t, m_JanelaHorizontalDaMontagem) +
           subida * Janela(t, m_JanelaVerticalDaMontagem);
}

void LqmBikeDriveSource::EnteredVehicle(Ref<DriveAbility> ability) {
    // A call that comes outside Mounting, or from another ability than the one that began it, must
    // not seat anyone.
    if (m_State != RideState::Mounting || ability != m_DriveAbility) return;
    const bool levantou = m_Lift.handsActive;
    m_AnimatorId = animacao::k_Sentado;
    if (levantou) ConcluirLevantamento();
    m_Queda.downed = false;
    UpdateMountPointPoses();
    if (levantou) {
        ApplyLiftHandIK(1);
        ReporOsPes(m_Lift.pernas, m_Lift.pes);
    }

    bool entregou = false;
    // Runs while the state is still Mounting and the mount still armed, as MontagemEmCurso asks
    // for both. It also comes before BindRider, which captures the pose these limbs are put back
    // into. If it throws, entregou stays false and the rider is bound all the same.
    guarded("[KelsaBike] entregar a montagem", [&] { entregou = EntregarMontagem(); });
    BindRider(Piloto());
    if (levantou) EntregarLevantamento();
    // Measures from m_Piloto.hips, which BindRider has just filled.
    if (entregou) PinoDaEntregaDaMontagem();
    m_Pose.provaMaiorPuxao = 0;
    m_Pose.provaDoBlend = entregou || levantou;
    DesarmarLevantamento();
    DesarmarMontagem();
    m_Pose.weightTarget = 1;

    SetBikeInputEnabled(true);
    SwitchToBikeCamera(Piloto());
    KelsaUI::ConfiguracoesGraficas::Reaplicar(m_BikeCameraRoot);
    KelsaUI::ConfiguracoesControles::Reaplicar(object());
    SetState(RideState::Riding);
    if (const Ref<LqmBikeEngineSound> ignicao = IgnicaoAtiva()) {
        // With an ignition present the input provider is switched off again until
        // AplicarIgnicao(true). This comes before AoMontar, so it cannot undo anything that call
        // switches on.
        SetThrottleEnabled(false);
        ignicao->AoMontar();
    }
}

/// Puts the limbs back where the last frame fitted them, and remembers where this skin's hips really ended.
bool LqmBikeDriveSource::EntregarMontagem() {
    if (!MontagemEmCurso()) return false;
    ReporOsPes(m_Montagem.pernas, m_Montagem.pes);
    for (const int braco : {0, 1}) {
        ReporPoseFinal(m_LiftArmChains[braco], m_Montagem.maoFinal[braco]);
        // A hand counts as already holding on only if it had reached full weight by the end of the
        // clip.
        m_Pose.maoPresaNaEntrada[braco] = m_MaosNaMontada && m_Montagem.pesoDaMao[braco] >= k_PesoCheio;
    }
    const Ref<Animator> animador = m_Montagem.relogio.animador;
    const std::optional<Vec3> quadril = QuadrilVivoDaMontagem();
    // PosturaPara returns early for an animator it already knows, so a newly stored measurement is
    // written to the shared stance here; otherwise the mount points would keep using the old hips.
    if (quadril && MedidasDosClipes::GuardarQuadrilFinalDaMontada(animador, *quadril)) {
        s_AnimadorDaPostura = animador;
        s_QuadrilDaPostura = *quadril;
    }
    return true;
}

// Lets go of any earlier rider first, then gathers the new one's bones and captures his present
// pose as the base to blend from. Without a character, a procedural rider, an animator or a source
// pose handler it stops early, leaving nobody newly bound.
void LqmBikeDriveSource::BindRider(Personagem personagem) {
    ReleaseRider(false);
    m_Apoio = {};
    if (const Ref<BikerAnimationController> boneco = BonecoDaMoto()) boneco->pernasNoEstribo = false;
    if (!personagem || !m_ProceduralRider) return;
    const Ref<Animator> animador = FindRiderAnimator(personagem);
    if (!animador) {
        return Log::warning(
            "[KelsaBike] {} has no humanoid model, so the procedural riding pose cannot be transferred.",
            personagem->name());
    }
    if (!EnsureSourcePoseHandler()) return;

    const Ref<Transform> modelo = animador->transform();
    m_Piloto = {.bound = true,
                .animador = animador,
                .root = personagem->transform(),
                .model = modelo,
                .modelStartLocal = {modelo->localPosition(), modelo->localRotation()},
                .poseHandler = animador->poser(),
                .hips = animador->bone(HumanBone::Hips),
                .spine = animador->bone(HumanBone::Spine),
                .chest = PeitoDe(*animador),
                .bracos = Membro::Bracos(animador),
                .pernas = Membro::Pernas(animador),
                .palmBones = ResolvePalmBones(animador),
                .ajusteDasMaos = MaosNaMotoPorPersonagem::De(modelo->name())};
    // The anchor and the base pose are taken at the same moment and the weight starts at 0, so the
    // riding pose blends in from where the clip left him.
    m_Pose.anchor = modelo->pose();
    m_Piloto.poseHandler.read(m_Pose.base);
    m_Pose.weight = 0;
}

void LqmBikeDriveSource::PinoDaEntregaDaMontagem() {
    // Missing hips count as the worst error, which gives a pin of 0.
    const float erro = m_Piloto.hips ? distance(PinoDoBanco(), m_Piloto.hips->position()) : k_PinoPerdido;
    m_Pose.pinoCheioNaMontada = math::inverseLerp(k_PinoPerdido, k_PinoExato, erro);
}

} // namespace KelsaBikeIntegration
