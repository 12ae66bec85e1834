// Getting on a bike that lies on the ground: he pushes it up from the side it lies on, or pulls it from the other.

#include "engine/core/Text.h"
#include "game/bike/rider/Comum.h"

namespace KelsaBikeIntegration {
namespace {

// Each mirrored state follows its plain one, the pull pair before the push pair.
constexpr std::array<AnimationId, 4> s_LiftStates{"BikeLiftUp", "BikeLiftUpMirror", "BikePushUp", "BikePushUpMirror"};
// Playing faster shortens the lift: a clip of 2.8 s takes 2 s.
constexpr float k_LiftClipSpeed = 1.4f;

/// What happens when in a lift clip, in its normalised time.
struct TemposDoClipe {
    // The hands start to take hold here.
    float pegaAMoto;
    // The bike goes from lying to upright in this window.
    Vec2 motoSobe;
    // The root travels from the ground to its seated place in this window.
    Vec2 janelaDaRaiz;
    // The foot away from the mounting side goes to its peg in this window.
    Vec2 peDeForaPousa;
    Vec2 peDePertoFim; ///< When the root need not rise.
    // From here the hips count as seated, and their live position starts to replace the predicted
    // one.
    float sentou;
};

constexpr TemposDoClipe k_Puxar{0.1f, {0.444f, 0.63f}, {0.60f, 0.77f}, {0.78f, 0.85f}, {0.85f, 0.91f}, 0.84f};
constexpr TemposDoClipe k_Empurrar{0.294f, {0.444f, 0.667f}, {0.66f, 0.80f}, {0.82f, 0.89f}, {0.89f, 0.93f}, 0.87f};

// In normalised clip time, not seconds: a push takes hold from 0.294 to 0.544.
constexpr float k_TempoParaPegar = 0.25f;
constexpr float k_TempoParaAssentar = 0.05f;
// Distance between live and predicted hips. Up to the first value the live hips are trusted fully,
// from the second not at all.
constexpr Vec2 k_ErroQueDescartaOQuadril{0.2f, 0.35f};
constexpr float k_FolgaDoBraco = 0.35f;
/// Over the rest of its rise the bike comes to its parked height.
constexpr float k_FracaoApoiadaNoCasco = 0.7f;

const TemposDoClipe& Tempos(const estado::Levantamento& levantamento) {
    return levantamento.isPush ? k_Empurrar : k_Puxar;
}

std::string Centimetros(float metros) {
    return text::fixed(metros * 100, 1);
}

std::string Ponto(Vec3 ponto) {
    return fmt::format("({:.3f}, {:.3f}, {:.3f})", ponto.x, ponto.y, ponto.z);
}

} // namespace

// Sides are signs. He pushes when standing on the side the bike lies on and pulls from the other;
// a negative rider side mirrors the clip. With the bike at -1, a rider at -1 pushes mirrored and a
// rider at 1 pulls unmirrored. A bike side of 0 against a rider side of 1 or -1 gives no clip.
std::optional<LqmBikeDriveSource::ClipeDeLevantar> LqmBikeDriveSource::LiftClipFor(int ladoDaMoto, int ladoDoPiloto) {
    if (ladoDaMoto != ladoDoPiloto && ladoDaMoto != -ladoDoPiloto) return std::nullopt;
    return ClipeDeLevantar{.push = ladoDaMoto == ladoDoPiloto, .mirrored = ladoDoPiloto < 0};
}

float LqmBikeDriveSource::LiftDuration() const {
    return m_LiftDuration / k_LiftClipSpeed;
}

// Stands the rider where the clip will end with his hips over the seat, and fills m_Lift for the
// methods that run during the lift. The two sides must have a clip, since value() throws when
// LiftClipFor gives none.
void LqmBikeDriveSource::PlaceLiftRider(CharacterMotor& locomocao) {
    const ClipeDeLevantar clipe = LiftClipFor(DownedFlank(), m_MountSide).value();
    m_AnimatorId = (clipe.push ? animacao::k_Empurrar : animacao::k_Puxar) + (clipe.mirrored ? 1 : 0);

    const Ref<Animator> animador = FindRiderAnimator(locomocao.object());
    const Vec3 quadrilFinal = MedidasDosClipes::PosturaDoLevantamento(animador, clipe.push, clipe.mirrored).final;
    const Vec3 banco = LiftSeatWorld();
    const float alturaDaMoto = transform()->position().y;
    // Works back from the end of the clip: if the hips finish 0.3 ahead of the root, the root
    // starts 0.3 behind the seat. The height comes from the ground, not from the seat.
    const Vec3 raiz = GroundUnder(banco - GiroNoPlano() * quadrilFinal.flat(), alturaDaMoto);
    StartCameraBlend();
    locomocao.place(raiz, GiroNoPlano(), k_SemCortar);
    locomocao.setPlatform(transform());
    // The clip must not move the root as well, because ServoDoLevantamento works out its path.
    locomocao.rootMotionMoves = locomocao.rootMotionTurns = false;

    const std::optional<RayHit> chao = ChaoSobARaiz();
    const float alturaEmPe = chao ? chao->point.y + m_Parada.restHeight : alturaDaMoto;
    // subida is how far the root must rise once the bike stands. With the seat 0.8 above the
    // bike's origin, that origin standing at 0.3, hips 0.9 above the root and ground at 0, it is
    // 0.2. The start is kept in the bike's space so that it follows the bike.
    m_Lift = {.handsActive = true,
              .isPush = clipe.push,
              .mirrored = clipe.mirrored,
              .character = locomocao.transform(),
              .hips = animador ? animador->bone(HumanBone::Hips) : nullptr,
              .rootStartLocal = transform()->inverseTransformPoint(raiz),
              .groundY = raiz.y,
              .endHips = quadrilFinal,
              .subida = banco.y - alturaDaMoto + alturaEmPe - quadrilFinal.y - raiz.y,
              .pernas = Membro::Pernas(animador)};
    // Armed after the assignment above, which replaces the whole of m_Lift and would wipe the
    // clock.
    m_Lift.relogio.Armar(animador);
    ResolverBracosDoLift(animador);
}

// Ends the hold and the clock and lets go of the character. The feet and the measures stay in
// m_Lift.
void LqmBikeDriveSource::DesarmarLevantamento() {
    m_Lift.handsActive = false;
    m_Lift.relogio = {};
    m_Lift.timer = 0;
    m_Lift.character = m_Lift.hips = nullptr;
}

bool LqmBikeDriveSource::LevantamentoEmCurso() const {
    return m_Lift.handsActive && m_State == RideState::Mounting;
}

float LqmBikeDriveSource::TempoDoLevantamento() {
    // The second argument is the pace of one whole clip per LiftDuration(); the floor of 0.01
    // keeps a clip without length from dividing by zero.
    const float t = m_Lift.relogio.Avancar(s_LiftStates, 1 / math::max(LiftDuration(), 0.01f));
    m_Lift.timer = t * LiftDuration();
    return t;
}

// Where the root belongs at this moment of the lift, or nothing when none is under way. It blends
// from the starting spot to the place that puts the hips on the seat.
std::optional<Vec3> LqmBikeDriveSource::ServoDoLevantamento(Quat giroDaRaiz) {
    if (!LevantamentoEmCurso()) return std::nullopt;
    const float t = TempoDoLevantamento();
    const TemposDoClipe& tempos = Tempos(m_Lift);
    Vec3 quadril = m_Lift.endHips;
    if (m_Lift.hips && m_Lift.character) {
        const Vec3 vivo = QuadrilNaRaiz(*m_Lift.hips, *m_Lift.character);
        // The predicted hips hold until he sits. The live ones then come in, unless they are so
        // far off that the pose cannot be believed.
        const float confianca = 1 - Janela(distance(vivo, quadril), k_ErroQueDescartaOQuadril);
        quadril = lerp(quadril, vivo, confianca * Janela(t, tempos.sentou, tempos.sentou + k_TempoParaAssentar));
    }
    const Vec3 fim = RaizSentada(quadril, giroDaRaiz);
    // Refreshed from the latest end point, as the feet's timing and the closing log read it.
    m_Lift.subida = fim.y - m_Lift.groundY;
    // Follows the bike sideways but keeps the recorded ground height, so the rising bike does not
    // lift him before his window opens.
    const Vec3 inicio = transform()->transformPoint(m_Lift.rootStartLocal).withY(m_Lift.groundY);
    return lerp(inicio, fim, Janela(t, tempos.janelaDaRaiz));
}

/// With no weight given, the hands take hold when the clip has them reach.
void LqmBikeDriveSource::ApplyLiftHandIK(std::optional<float> peso) {
    if (!LevantamentoEmCurso()) return;
    const float pega = Tempos(m_Lift).pegaAMoto;
    // The argument of value_or is evaluated even when a weight is given, so the clip clock is
    // asked either way.
    const float pesoDoClipe = peso.value_or(Janela(TempoDoLevantamento(), pega, pega + k_TempoParaPegar));
    if (pesoDoClipe <= k_PesoNulo) return;
    for (const int braco : {0, 1}) {
        const Membro& membro = m_LiftArmChains[braco];
        const Ref<Transform> manopla = AlvoDaMao(braco);
        // Without a grip target the rig's own hand gives the position, and the clip keeps the
        // wrist's rotation.
        if (!membro || (!manopla && !m_Boneco.limbs[braco])) continue;
        const Pose meta =
            manopla ? PulsoParaAPalma(braco, *membro.end, manopla->pose()) : m_Boneco.limbs[braco]->pose();
        // Each arm has its own weight, so one hand can be left to the clip while the other holds
        // the bike.
        const float pesoDoBraco = pesoDoClipe * membro.Alcance(meta.position, k_FolgaDoBraco);
        if (pesoDoBraco <= k_PesoNulo) continue;
        membro.Levar(meta.position, pesoDoBraco);
        if (manopla) membro.end->setRotation(slerp(membro.end->rotation(), meta.rotation, pesoDoBraco));
    }
}

void LqmBikeDriveSource::ApplyLiftFootIK() {
    // With no time passing the feet are left as they are.
    if (!LevantamentoEmCurso() || !m_Lift.character || Time::delta() <= 0) return;
    const float t = TempoDoLevantamento();
    const TemposDoClipe& tempos = Tempos(m_Lift);
    // When the root has to rise, the near foot leaves the ground with it.
    const Vec2 janelaDePerto =
        lerp(tempos.peDePertoFim, tempos.janelaDaRaiz + Vec2(0.02f, 0.03f), QuantoSobe(m_Lift.subida));
    for (const int pe : {0, 1}) {
        const Membro& perna = m_Lift.pernas[pe];
        if (!perna) continue;
        // The foot on the mounting side uses its own window, which shifts with how far the root
        // has to rise; the other keeps the clip's fixed one.
        const float noEstribo = Janela(t, pe == IndiceDoLado(m_MountSide) ? janelaDePerto : tempos.peDeForaPousa);
        LevarOPe(perna, m_Lift.pes[pe], PlantarOPe(perna, m_Lift.pes[pe], *m_Lift.character), Estribo(pe, noEstribo));
    }
    // Keeps the worst distance from hips to seat once settled, for LogDoLevantamento.
    if (m_Lift.hips && t >= tempos.sentou + k_TempoParaAssentar)
        m_Lift.piorSentado = math::max(m_Lift.piorSentado, distance(m_Lift.hips->position(), PinoDoBanco()));
}

// Turns the bike from lying to upright with the clip and holds its height meanwhile. Halfway
// through the push window, at about 0.556, the fraction is 0.5 and so is the smoothed turn.
void LqmBikeDriveSource::ErguerAMoto(Transform& inclinacao) {
    const float t = TempoDoLevantamento();
    const Vec2 janela = Tempos(m_Lift).motoSobe;
    m_Lift.fracao = math::inverseLerp(janela.x, janela.y, t);
    inclinacao.setLocalRotation(slerp(GiroDeitada(), Quat(), math::smooth01(m_Lift.fracao)));

    if (std::optional<float> altura = m_Rigidbody ? AlturaSustentada() : std::nullopt) {
        // Up to 0.7 of the rise the sustained height rules. Beyond it the height blends to ground
        // plus rest height and arrives there at 1, so the bike does not jump when released. If no
        // ground is found, the sustained height stays.
        if (const std::optional<RayHit> chao = m_Lift.fracao > k_FracaoApoiadaNoCasco ? ChaoSobARaiz() : std::nullopt)
            altura = math::lerp(*altura, chao->point.y + m_Parada.restHeight,
                                Janela(m_Lift.fracao, k_FracaoApoiadaNoCasco, 1));
        PorARaizNaAltura(*altura, 0.001f);
    }
    // ConcluirLevantamento clears downed, so this happens once for each lift.
    if (m_Lift.fracao >= 1 && m_Queda.downed) {
        m_Lift.motoEmPeEm = t;
        ConcluirLevantamento();
    }
}

// Sets the bike upright at once and returns it to physics, whatever fraction of the rise was
// reached.
void LqmBikeDriveSource::ConcluirLevantamento() {
    if (const Ref<Transform> inclinacao = LeanTransform()) inclinacao->setLocalRotation({});
    m_Lift.fracao = 1;
    m_Queda.leanWeight = 0;
    m_Queda.downed = false;
    if (!m_Rigidbody) return;
    // Only the vertical freeze is lifted; other frozen axes stay so. The wake matters because a
    // sleeping body would hang where it is.
    m_Rigidbody->setFrozen(m_Rigidbody->frozen() & ~Freeze::PositionY);
    m_Rigidbody->wake();
}

// Hands the lift over to the riding pose. The model is shifted until the hips meet the seat, then
// hands and feet are set again because the shift moved them. The pose is read last, so that the
// base holds all these corrections.
void LqmBikeDriveSource::EntregarLevantamento() {
    if (!m_Piloto.bound || !m_Piloto.hips || !m_Piloto.model) return;
    m_Piloto.model->translate(PinoDoBanco() - m_Piloto.hips->position(), Space::World);
    m_Pose.anchor = m_Piloto.model->pose();
    ApplyLiftHandIK(1);
    ReporOsPes(m_Lift.pernas, m_Lift.pes);
    m_Piloto.poseHandler.read(m_Pose.base);
    m_Pose.pinoCheioNaMontada = 1;
}

void LqmBikeDriveSource::LogDoLevantamento(Vec3 residuo) const {
    // In the bike's level frame the leftover splits into side (x), height (y) and forward (z).
    const Vec3 local = LevelFrame()->inverseTransformDirection(residuo);
    const Vec3 vivo = m_Lift.hips && m_Lift.character ? QuadrilNaRaiz(*m_Lift.hips, *m_Lift.character) : Vec3();
    const Vec2 janela = Tempos(m_Lift).janelaDaRaiz;
    std::string linha =
        fmt::format("[KelsaBike] {}: levantou a moto pela {} ({}{})", name(), m_MountSide < 0 ? "esquerda" : "direita",
                    m_Lift.isPush ? "empurrando" : "puxando", m_Lift.mirrored ? ", espelhado" : "");
    linha +=
        fmt::format(" -- quadril a {} cm do banco na entrega (lado {}, altura {}, frente {}) = o ajuste final",
                    Centimetros(residuo.length()), Centimetros(local.x), Centimetros(local.y), Centimetros(local.z));
    linha +=
        fmt::format("; pior ja sentado antes do evento {} cm; a raiz foi levada {} cm para {} (janela {:.2f}-{:.2f})",
                    Centimetros(m_Lift.piorSentado), Centimetros(m_Lift.subida), m_Lift.subida >= 0 ? "cima" : "baixo",
                    janela.x, janela.y);
    // A negative time means the bike was not seen upright during the lift.
    linha += fmt::format("; moto em pe aos {}; quadril final previsto {}, vivo {}",
                         m_Lift.motoEmPeEm < 0 ? "(nao ficou antes do evento)" : text::fixed(m_Lift.motoEmPeEm, 2),
                         Ponto(m_Lift.endHips), Ponto(vivo));
    Log::info("{}{}{}.", linha, PesNoLugarDePilotar(m_Lift.pernas),
              m_Lift.relogio.viuOEstado ? "" : "; ESTADO DO CLIPE NAO VISTO (valeu o relogio de parede)");
}

std::string LqmBikeDriveSource::PesNoLugarDePilotar(const std::array<Membro, 2>& pernas) const {
    const auto erro = [&](int pe) -> std::string {
        // A foot with no target or no bone is shown as "?" instead of a distance.
        const std::optional<Vec3> alvo = AlvoDoPe(pe);
        return alvo && pernas[pe].end ? Centimetros(distance(*alvo, pernas[pe].end->position())) : "?";
    };
    return fmt::format("; pes a {} / {} cm do lugar de pilotar (E/D)", erro(0), erro(1));
}

} // namespace KelsaBikeIntegration
