// Getting off: which side, where he lands, and the path his root takes there.

#include "game/bike/rider/Comum.h"
#include "game/character/PrimeiraPessoa.h"

namespace KelsaBikeIntegration {
namespace {

constexpr std::array<AnimationId, 2> s_EstadosDeDescer{"Bike Exit", "Exit Mirror"};
// For the clip's clock: at this rate the whole clip lasts about 1.1 s.
constexpr float k_DismountNormalizedPerSecond = 0.9f;
/// The exit clip's own root motion, for when the servo is not used.
constexpr Vec3 k_DismountRootDeltaLeft{-0.2957f, 0, 0.7178f};
constexpr Vec3 k_DismountRootDeltaRight{0.1675f, 0, 0.7239f};

// The moment at which the clip's landing is compared with the arrival.
constexpr float k_FimDoClipe = 0.95f;
constexpr Vec2 k_JanelaDaCorrecao{0.25f, 0.55f};
constexpr Vec2 k_JanelaDaAltura{0.2f, 0.5f};
/// Until then he is still on the seat, which may move as the bike settles.
constexpr float k_MiraAte = 0.3f;
// In metres. A larger correction would visibly drag him, so the corrected exit is given up.
constexpr float k_MaiorCorrecao = 0.6f;

constexpr float k_SaidaPerto = 0.5f;
constexpr float k_DescidaNoMaximo = 8;
constexpr float k_DesnivelDoFlanco = 0.05f;
constexpr float k_AindaNoBanco = 0.1f;
constexpr float k_QuaseNaChegada = 0.3f;
constexpr float k_Afundado = 0.02f;

/// How far the clip has carried the root by then.
Vec3 CaminhoDoClipe(const estado::Descida& descida, Vec3 frente, Vec3 direita, float t) {
    // The curve goes to the left, which is negative. An exit to the left has a sign of +1 and ends
    // 0.476 m to the left at scale 1; an exit to the right has -1 and ends as far to the right.
    const float deLado = MedidasDosClipes::Curva(LqmBikeDriveSource::k_RaizDaDescidaX, t) * descida.sinal;
    const float deFrente = MedidasDosClipes::Curva(LqmBikeDriveSource::k_RaizDaDescidaZ, t);
    return (direita * deLado + frente * deFrente) * descida.escala;
}

// Keeps only the heading. A rotation that faces almost straight up or down has none, so the
// fallback is used.
Quat GiroEmPe(Quat giro, Quat seNaoDer) {
    const Vec3 frente = giro.forward().flat();
    return frente.lengthSquared() > 1e-4f ? Quat::look(frente) : seNaoDer;
}

} // namespace

const std::array<float, 41> LqmBikeDriveSource::k_RaizDaDescidaX{
    0,      0,      0.001,  0.004,  0.003,  -0.013, -0.036, -0.057, -0.073, -0.088, -0.111, -0.147, -0.196, -0.244,
    -0.287, -0.323, -0.346, -0.363, -0.378, -0.390, -0.397, -0.398, -0.391, -0.380, -0.367, -0.354, -0.342, -0.339,
    -0.350, -0.377, -0.414, -0.447, -0.459, -0.466, -0.469, -0.472, -0.474, -0.475, -0.476, -0.476, -0.476};
const std::array<float, 41> LqmBikeDriveSource::k_RaizDaDescidaZ{
    0,      0,      0,      0.001,  0.003,  0.008,  0.011,  0.017,  0.025,  0.021,  0.017,  0.011,  -0.001, -0.012,
    -0.021, -0.022, -0.020, -0.019, -0.016, -0.013, -0.013, -0.016, -0.022, -0.029, -0.032, -0.034, -0.031, -0.028,
    -0.027, -0.030, -0.035, -0.037, -0.038, -0.040, -0.041, -0.043, -0.044, -0.044, -0.044, -0.043, -0.042};

// The side is chosen first, because the animator id, the arrival and the arming all read it. If
// the arming fails, he is placed so that the clip's own root motion takes him to the arrival.
void LqmBikeDriveSource::ExitVehicle(Ref<DriveAbility> ability) {
    SetBikeInputEnabled(false);
    if (m_KeepParkedSteering && BikeSteering()) m_Parada.steering = BikeSteering()->localRotation();
    m_Pose.weightTarget = 0;
    m_Pose.anchor.reset();
    EscolherSaidaSegura(ability ? ability->object() : nullptr);
    m_AnimatorId = animacao::DoLado(m_ExitSide);

    // Leaves nothing armed from an earlier exit, whatever becomes of the attempt below.
    DesarmarDescida();
    if (ability) {
        guarded("[KelsaBike] armar a descida", [&] { m_Descida.armada = ArmarDescida(ability->motor()); });
        if (!m_Descida.armada) PlaceDismountedRider(ability->motor(), false);
    }
    SetState(RideState::Dismounting);
    // In first person the character's camera returns as the exit starts; the same call in
    // `ExitedVehicle` then finds nothing to restore.
    if (KelsaPersonagem::PrimeiraPessoa::Ligada()) RestoreCharacterCamera();
}

// Changes sides only when the mount side is blocked and the other is clear. With both blocked it
// keeps the mount side.
int LqmBikeDriveSource::ChooseExitSide(Personagem personagem) const {
    const bool trocar = !MountSideClear(m_MountSide, personagem) && MountSideClear(-m_MountSide, personagem);
    return trocar ? -m_MountSide : m_MountSide;
}

// Tries the chosen flank, then the opposite one, then a free point nearby, and last the latest
// safe point. The mount points are updated first because the flanks are measured from them.
void LqmBikeDriveSource::EscolherSaidaSegura(Personagem personagem) {
    UpdateMountPointPoses();
    m_ExitSide = ChooseExitSide(personagem);
    LimparSaidaSegura();
    if (!personagem || SaidaDaCarretinha(personagem)) return;

    for (const int lado : {m_ExitSide, -m_ExitSide}) {
        const std::optional<Vec3> chao = FlancoSeguro(lado, personagem);
        if (!chao) continue;
        m_ExitSide = lado;
        // Ground within 5 cm of the mount point's needs no bending of the clip, as
        // `ChegadaDaDescida` already answers with that point.
        if (math::abs(chao->y - MountPointGround(lado).y) > k_DesnivelDoFlanco) ArmarSaidaPerto(*chao);
        return;
    }
    const std::optional<PontoDeLado> livre = PontoLivrePerto(personagem, m_ExitSide);
    if (!livre) {
        // The clip still plays on the chosen side; this place is used once it has ended.
        m_Saida.longeMundo = UltimoPontoSeguro(personagem, std::nullopt, k_DescidaNoMaximo);
    } else if (DistanciaNoPlano(livre->ponto, FlancoNominal(livre->lado)) <= k_SaidaPerto) {
        // Up to half a metre from the nominal flank the clip can be bent to end there. Farther
        // than that, he is moved after it.
        m_ExitSide = livre->lado;
        ArmarSaidaPerto(livre->ponto);
    } else {
        ArmarSaidaLonge(*livre);
    }
}

Vec3 LqmBikeDriveSource::ChegadaDaDescida() const {
    return m_Saida.pertoLocal ? transform()->transformPoint(*m_Saida.pertoLocal) : MountPointGround(m_ExitSide);
}

bool LqmBikeDriveSource::ArmarDescida(CharacterMotor& locomocao) {
    const Ref<Animator> animador = FindRiderAnimator(locomocao.object());
    if (!m_CorrigirDescida || m_Queda.downed || MedidasDosClipes::CamadaDoCorpoInteiro(animador) < 0) return false;
    const Transform& moto = *transform();
    const Eixos eixos = EixosNoPlano();
    const Vec3 chegada = ChegadaDaDescida();
    // Replaces the whole record, so no value of an earlier exit survives. It must come before the
    // aiming, which reads the scale, the sign and the hips.
    m_Descida = {.chegadaLocal = moto.inverseTransformPoint(chegada),
                 .frenteLocal = moto.inverseTransformDirection(eixos.frente),
                 .direitaLocal = moto.inverseTransformDirection(eixos.direita),
                 .escala = MedidasDosClipes::Proporcao(animador),
                 .sinal = float(-m_ExitSide),
                 .quadril = NoLado(MedidasDosClipes::QuadrilInicialDaDescida(animador), m_ExitSide),
                 .pernas = Membro::Pernas(animador)};
    // A gap of 0.7 m is logged as 70 cm and refused. The root used below is written only when the
    // aim is accepted.
    if (const float correcao = MirarADescida(chegada, eixos).length(); correcao > k_MaiorCorrecao) {
        Log::warning(
            "[KelsaBike] {}: a animacao de descer terminaria a {:.0f} cm do ponto do flanco -- descida corrigida desligada nesta vez.",
            name(), correcao * 100);
        return false;
    }
    m_Descida.relogio.Armar(animador);
    ResolverBracosDoLift(animador);
    locomocao.place(moto.transformPoint(m_Descida.raizLocal), Quat::look(eixos.frente), k_SemCortar);
    return true;
}

/// Starts the clip under the seated hips. Answers how far it would end from the arrival; too far, and nothing changes.
Vec3 LqmBikeDriveSource::MirarADescida(Vec3 chegada, const Eixos& eixos) {
    // Forward crossed with right gives up: +z and +x give +y.
    const Vec3 cima = cross(eixos.frente, eixos.direita);
    // Steps back from the seat by the hips' offset, so the clip begins with the hips where they
    // already are.
    const Vec3 raiz = PinoDoBanco() - Quat::look(eixos.frente, cima) * m_Descida.quadril;
    const Vec3 fim = raiz + CaminhoDoClipe(m_Descida, eixos.frente, eixos.direita, k_FimDoClipe);
    // Height is left out, since the servo blends it separately. If the clip would end 0.48 m out
    // and the arrival is at 0.80 m, the correction is 0.32 m.
    const Vec3 correcao = projectOnPlane(chegada - fim, cima);
    if (correcao.length() <= k_MaiorCorrecao) {
        m_Descida.raizLocal = transform()->inverseTransformPoint(raiz);
        m_Descida.extraLocal = transform()->inverseTransformVector(correcao);
    }
    return correcao;
}

void LqmBikeDriveSource::DesarmarDescida() {
    m_Descida = {};
}

float LqmBikeDriveSource::TempoDaDescida() {
    return m_Descida.relogio.Avancar(s_EstadosDeDescer, k_DismountNormalizedPerSecond);
}

float LqmBikeDriveSource::ExtraDaDescida(float t) {
    return Janela(t, k_JanelaDaCorrecao);
}

// Answers where the root belongs this frame, or nothing when no corrected exit is under way.
std::optional<Vec3> LqmBikeDriveSource::ServoDaDescida() {
    if (!DescidaEmCurso()) return std::nullopt;
    const float t = TempoDaDescida();
    const Transform& moto = *transform();
    const Vec3 chegada = moto.transformPoint(m_Descida.chegadaLocal);
    const Eixos eixos{moto.transformDirection(m_Descida.frenteLocal), moto.transformDirection(m_Descida.direitaLocal)};
    // Aims again while he is still held to the seat, to follow the bike as it settles. An aim that
    // falls too far keeps the last good one.
    if (m_Pose.weight > 0 && t < k_MiraAte) MirarADescida(chegada, eixos);

    const Vec3 raiz = moto.transformPoint(m_Descida.raizLocal);
    // The clip's own path plus a growing share of the correction, spread over 0.25 to 0.55 of the
    // clip.
    const Vec3 lugar = raiz + CaminhoDoClipe(m_Descida, eixos.frente, eixos.direita, t) +
                       moto.transformVector(m_Descida.extraLocal) * ExtraDaDescida(t);
    // Height runs from the starting root to the arrival in its own window, which closes at 0.5,
    // before the sideways correction does.
    return lugar.withY(math::lerp(raiz.y, chegada.y, Janela(t, k_JanelaDaAltura)));
}

/// On the arrival; or, for one still on the seat, where the clip's own root motion will end on it.
bool LqmBikeDriveSource::PlaceDismountedRider(CharacterMotor& locomocao, bool naChegada) {
    if (!m_DriverLocation) return false;
    Vec3 lugar = ChegadaDaDescida();
    if (!naChegada) {
        // More than 10 cm from the seat, something has already moved him, and he is not pulled
        // back.
        if (distance(locomocao.position(), m_DriverLocation->position()) > k_AindaNoBanco) return false;
        const Vec3 doClipe = m_ExitSide < 0 ? k_DismountRootDeltaLeft : k_DismountRootDeltaRight;
        // Starts him short by the clip's travel: for the left, 0.30 m to the right of the arrival
        // and 0.72 m behind it. The ground is looked up again there, as it may differ from the
        // arrival's.
        lugar = GroundUnder(lugar - GiroNoPlano() * doClipe, lugar.y);
    }
    locomocao.place(lugar, GiroNoPlano(), k_SemCortar);
    return true;
}

// Closes a small gap at the end of the clip. Beyond 0.3 m he stays put, and the safe place check
// that follows decides.
void LqmBikeDriveSource::FinishDismount(CharacterMotor& locomocao) {
    const Vec3 chegada = ChegadaDaDescida();
    if (DistanciaNoPlano(locomocao.position(), chegada) <= k_QuaseNaChegada)
        locomocao.place(chegada, GiroNoPlano(), k_SemCortar);
}

// Also ends a ride that was cut short. He is put down before the exit data is cleared and the
// state becomes on foot, because the placing reads both.
void LqmBikeDriveSource::ExitedVehicle(Ref<DriveAbility> ability) {
    PararDeDeslizar();
    SetBikeInputEnabled(false);
    m_AnimatorId = animacao::k_Sentado;
    m_Pose.weightTarget = 0;
    m_Pose.anchor.reset();
    SoltarAEntrada();
    ResetWheelieIfPinned();

    if (ability) {
        PorOPilotoNoChao(*ability);
        // Includes inactive colliders, which would otherwise still be ignored when switched on
        // later.
        for (const Ref<Collider>& colisor : getAllInChildren<Collider>(Inactive::Include))
            ability->motor().setIgnored(colisor, false);
    }
    LimparSaidaSegura();
    if (m_Queda.downed) m_Queda.leanWeight = 0;
    IgnoreCharacterCollisions(ability ? ability->object() : nullptr);
    RestoreCharacterCamera();
    DesarmarDescida();
    SetState(RideState::OnFoot);
}

void LqmBikeDriveSource::PorOPilotoNoChao(DriveAbility& ability) {
    CharacterMotor& locomocao = ability.motor();
    // Given back before the early returns, so he can move by himself again whatever state the ride
    // ended in.
    locomocao.rootMotionMoves = locomocao.rootMotionTurns = true;
    locomocao.setCarrier(nullptr);
    if (m_State == RideState::OnFoot) return;
    if (m_State == RideState::Falling) return PlaceFallenRider(locomocao);

    // A ride that ends without the exit clip has had no side chosen yet.
    if (m_State != RideState::Dismounting) EscolherSaidaSegura(locomocao.object());
    // With the ability over, no clip is left to carry him, so he goes straight to the arrival.
    const bool interrompida = m_State != RideState::Dismounting || !ability.isActive();
    // After a full exit, the first call acts only if he is still on the seat; otherwise the second
    // closes the last gap.
    if (!PlaceDismountedRider(locomocao, interrompida) && !interrompida) FinishDismount(locomocao);
    FecharSaidaSegura(locomocao);
}

// The net is armed even when no safe place was found, then with where he stands, turned upright.
void LqmBikeDriveSource::FecharSaidaSegura(CharacterMotor& locomocao) {
    const std::optional<Pose> seguro = LugarSeguroDaSaida(locomocao);
    const Pose lugar = seguro.value_or(Pose{locomocao.position(), GiroEmPe(locomocao.rotation(), GiroNoPlano())});
    ArmarRedeDaSaida(locomocao, lugar, seguro.has_value());
}

std::optional<Pose> LqmBikeDriveSource::LugarSeguroDaSaida(CharacterMotor& locomocao) {
    const Personagem personagem = locomocao.object();
    std::optional<Vec3> ponto;
    // A far exit overrides where the clip left him. Without one, his present place is kept if it
    // passes the test.
    if (m_Saida.longeMundo) {
        ponto = PontoDeSaidaSeguro(*m_Saida.longeMundo, personagem, false);
    } else if (const std::optional<Vec3> chao = PontoDeSaidaSeguro(locomocao.position(), personagem, true)) {
        const Vec3 onde = locomocao.position();
        // Lifts him only if the ground is more than 2 cm above his root: with the root at 1.00,
        // ground at 1.05 raises him and ground at 1.01 does not.
        return Pose{chao->y > onde.y + k_Afundado ? onde.withY(chao->y) : onde,
                    GiroEmPe(locomocao.rotation(), GiroNoPlano())};
    }
    // From here each choice is tried only if the one before gave nothing: the arrival, a free
    // point nearby, the last safe point.
    if (!ponto) ponto = PontoDeSaidaSeguro(ChegadaDaDescida(), personagem, true);
    if (!ponto) {
        const std::optional<PontoDeLado> livre = PontoLivrePerto(personagem, m_ExitSide);
        ponto = livre ? livre->ponto : UltimoPontoSeguro(personagem, std::nullopt, k_DescidaNoMaximo);
    }
    return ponto ? std::optional(Pose{*ponto, GiroNoPlano()}) : std::nullopt;
}

void LqmBikeDriveSource::ResetWheelieIfPinned() {
    if (Grau() > 1) ReiniciarOControlador();
}

} // namespace KelsaBikeIntegration
