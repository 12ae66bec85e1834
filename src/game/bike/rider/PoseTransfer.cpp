// Copies the hidden rig's pose onto the character, and sits his hips on the seat.

#include "game/bike/rider/Comum.h"
#include "game/bike/stunts/ManobrasDaMoto.h"

namespace KelsaBikeIntegration {
namespace {

constexpr float k_VelocidadeDoRetrato = 0.5f;
/// The hips are pinned to the seat by this pose weight, long before the rest of the body follows.
constexpr float k_PesoQuePrendeOQuadril = 0.15f;

void PorEm(Ref<Transform> alvo, const Pose& pose) {
    if (alvo) alvo->setPose(pose.position, pose.rotation);
}

} // namespace

// CaptureFitNeutral reads the saved neutral when the targets are authored, so it has to be in
// place before that runs.
void LqmBikeDriveSource::AplicarNeutroSalvo(const NeutroDoPiloto& neutro) {
    if (neutro.valido) m_Neutro.salvo = neutro;
}

/// Once, when the bike first stands still on the ground.
void LqmBikeDriveSource::CaptureFitNeutral() {
    // Leaves without capturing anything until the rig has its hips and the bike is on the ground
    // and slow.
    if (!m_ProceduralRider || !m_Boneco.hips || (m_BikeController && !NoChao())) return;
    if (m_Rigidbody && m_Rigidbody->velocity().length() > k_VelocidadeDoRetrato) return;
    if (const std::optional<RayHit> chao = ChaoSobARaiz())
        m_Parada.restHeight = transform()->position().y - chao->point.y;

    // The hips and limbs are kept relative to the rig, so the neutral still holds when the bike
    // has moved or turned.
    const Transform& boneco = *m_ProceduralRider->transform();
    NeutroDoPiloto& neutro = m_Neutro.atual;
    neutro = {.valido = true,
              .hips = boneco.inverseTransformPoint(m_Boneco.hips->position()),
              .jogado = InclinacaoDoTronco()};
    for (int membro = 0; membro < kLimbCount; ++membro)
        neutro.ossos[membro] = ParaOQuadro(boneco, m_Boneco.limbs[membro]->pose());
    // The palms are kept relative to the frame that carries the hand target, not to the rig. That
    // frame is stored first, as the palm is converted into it.
    for (const int braco : {0, 1}) {
        m_Neutro.palmFrame[braco] = PalmNeutralFrame(braco);
        const Pose palma = PalmFrame(braco, *m_Boneco.limbs[braco], m_Boneco.palmBones);
        neutro.palmas[braco] = ParaOQuadro(*m_Neutro.palmFrame[braco], palma);
    }
    // Targets that nobody authored are put where the rig already is, so they start out agreeing
    // with the neutral just taken. For authored ones, a saved neutral replaces the whole of the
    // captured one.
    if (!m_TargetsAuthored)
        PorOsAlvosNoBoneco();
    else if (TemNeutroSalvo())
        neutro = m_Neutro.salvo;

    if (const Ref<Transform> empinada = WheelieTransform())
        m_Neutro.wheelieRestLocalPosition = empinada->localPosition();
    m_Neutro.hipsInRotator = LevelFrame()->inverseTransformPoint(SeatWorldUpright());
    CreateSafetyColliders();
}

void LqmBikeDriveSource::PorOsAlvosNoBoneco() {
    PorEm(m_SeatTarget, m_Boneco.hips->pose());
    for (const int lado : {0, 1}) {
        PorEm(AlvoDaMao(lado), PalmFrame(lado, *m_Boneco.limbs[lado], m_Boneco.palmBones));
        PorEm(AlvoDoEstribo(lado), m_Boneco.limbs[MembroDoPe(lado)]->pose());
    }
}

// The target's parent, not the target itself: PorOsAlvosNoBoneco may move the target after the
// palms are captured, and a neutral kept relative to it would move along.
Ref<Transform> LqmBikeDriveSource::PalmNeutralFrame(int braco) const {
    const Ref<Transform> alvo = AlvoDaMao(braco);
    return alvo && alvo->parent() ? alvo->parent() : m_ProceduralRider->transform();
}

// Degrees of sideways lean, positive to the rig's right. A trunk 0.5 m long with the chest 0.25 m
// to the right of the hips gives a sine of 0.5, so 30 degrees.
float LqmBikeDriveSource::InclinacaoDoTronco() const {
    if (!m_ProceduralRider || !m_Boneco.hips || !m_Boneco.chest) return 0;
    const Vec3 tronco = m_Boneco.chest->position() - m_Boneco.hips->position();
    if (tronco.length() < 0.0001f) return 0;
    return math::asinDeg(dot(tronco.normalized(), m_ProceduralRider->transform()->right()));
}

void LqmBikeDriveSource::AvancarOPesoDaPose() {
    float passo = PassoDe(m_PoseBlendDuration);
    if (DescidaEmCurso()) {
        TempoDaDescida();
        // Until the exit clip shows, there is nothing to blend out to.
        if (m_Descida.relogio.Esperando()) passo = 0;
    }
    m_Pose.weight = math::moveTowards(m_Pose.weight, m_Pose.weightTarget, passo);
    // What was held for the mount is let go once the pose is full, or as soon as it is asked to
    // blend out.
    if (m_Pose.weightTarget < 1 || m_Pose.weight >= 1) {
        m_Pose.maoPresaNaEntrada = {};
        m_Pose.pinoCheioNaMontada = 0;
    }
}

// Each frame the model is placed between its start and the driver's place, the blended muscles are
// written, the hips are seated and then the limbs are fitted. Each step moves what the next one
// measures, so the order matters.
void LqmBikeDriveSource::UpdatePoseTransfer() {
    if (m_Pose.weight <= 0 && m_Pose.weightTarget <= 0) {
        if (m_Piloto.bound) ReleaseRider(false);
        return;
    }
    AvancarOPesoDaPose();
    if (!m_Piloto.bound || !m_Boneco.poseHandler || !m_Piloto.poseHandler || !m_Piloto.root || !m_DriverLocation)
        return;

    Transform& modelo = *m_Piloto.model;
    // Without an anchor the start is worked out again from the root every frame, so it follows the
    // root if that moves.
    const Pose inicio = m_Pose.anchor.value_or(ParaOMundo(*m_Piloto.root, m_Piloto.modelStartLocal));
    std::optional<Vec3> inicioDaDescida;
    if (m_Pose.anchor) {
        // An anchored blend starts from a stored pose; otherwise it starts from the pose the
        // character has in this frame.
        m_Pose.blended = m_Pose.base;
    } else {
        m_Piloto.poseHandler.read(m_Pose.blended);
        // Taken before the model is moved and the pose overwritten, while the hips still sit as
        // the character's own animation has them.
        if (DescidaEmCurso()) inicioDaDescida = inicio.transformPoint(QuadrilNaRaiz(*m_Piloto.hips, modelo));
    }

    const float peso = math::smooth01(m_Pose.weight);
    PorEm(&modelo, Misturar(inicio, m_DriverLocation->pose(), peso));
    m_Boneco.poseHandler.read(m_Pose.source);
    m_Pose.blended.blendTowards(m_Pose.source, peso);
    m_Piloto.poseHandler.write(m_Pose.blended);
    SentarOQuadril(peso, inicioDaDescida);

    // Read between seating and fitting, so that AnotarBlendDaSubida sees only the pull of the fit.
    const Vec3 quadril = m_Piloto.hips->position();
    ApplyRiderFit(peso);
    if (m_Pose.provaDoBlend) AnotarBlendDaSubida(quadril);
}

Vec3 LqmBikeDriveSource::MetaDoQuadril() {
    Vec3 meta = m_Boneco.hips->position();
    if (m_SeatTarget && m_Neutro.atual.valido) {
        const Transform& boneco = *m_ProceduralRider->transform();
        const Vec3 banco = m_SeatTarget->position();
        // How far the rig's hips have strayed from their neutral, carried over to the seat target.
        // With the rig 5 cm behind its neutral and m_RiderFitWeight at 1, the hips go 5 cm behind
        // the target.
        Vec3 desvio = SegurarNoBanco(meta - boneco.transformPoint(m_Neutro.atual.hips));
        // With a hand on the road, the hips slide over to the line that the bike leans about.
        if (const float manobra = ManobrasDaMoto::PesoMaoNoAsfalto(Ref(this)); manobra > 0) {
            const Vec3 ateOPivo = LeanTransform() ? LeanTransform()->position() - banco : Vec3();
            // Changes the sideways part alone; at full weight it matches the pivot's, and the
            // height and the forward part stay as they were.
            desvio += project(ateOPivo - desvio, boneco.right()) * manobra;
        }
        meta = lerp(meta, banco + desvio, m_RiderFitWeight);
    }
    return meta - AlcancarOChao(true);
}

/// Moves the whole model, so that his hips land on their goal.
void LqmBikeDriveSource::SentarOQuadril(float peso, std::optional<Vec3> inicioDaDescida) {
    const Vec3 meta = MetaDoQuadril();
    const Vec3 quadril = m_Piloto.hips->position();
    Vec3 destino;
    if (inicioDaDescida && m_Descida.relogio.viuOEstado) {
        // Once the exit clip has been seen, the hips travel from the clip's own place, which they
        // reach as the weight runs out.
        destino = lerp(*inicioDaDescida, meta, peso);
    } else {
        // Before the exit clip shows, the hips stay pinned in full; on an anchored mount, by as
        // much as pinoCheioNaMontada says. A full pin is half on at a pose weight of 0.075 and
        // complete at 0.15.
        const float pino = inicioDaDescida ? 1 : m_Pose.anchor ? m_Pose.pinoCheioNaMontada : 0;
        destino = lerp(quadril, meta, math::max(peso, pino * math::clamp01(m_Pose.weight / k_PesoQuePrendeOQuadril)));
    }
    m_Piloto.model->translate(destino - quadril, Space::World);
}

/// Measures how hard the fit tugs the hips while the mount blends in.
void LqmBikeDriveSource::AnotarBlendDaSubida(Vec3 quadrilAntes) {
    const bool subindo = Montado() && m_Pose.weightTarget >= 1;
    if (subindo)
        m_Pose.provaMaiorPuxao = math::max(m_Pose.provaMaiorPuxao, distance(quadrilAntes, m_Piloto.hips->position()));
    // Switches itself off when the blend is full or broken off, so the line below is logged once,
    // and only for a completed mount.
    m_Pose.provaDoBlend = subindo && m_Pose.weight < 1;
    if (subindo && !m_Pose.provaDoBlend && m_LogStateChanges)
        Prova(
            fmt::format("[KelsaBike] {}: maior puxao do quadril na subida, {:.3f} m", name(), m_Pose.provaMaiorPuxao));
}

void LqmBikeDriveSource::ApplyRiderFit(float peso) {
    const float encaixe = m_RiderFitWeight * peso;
    // A grip held since the mount began still needs its hand fitted, even while the fit has no
    // weight.
    if (encaixe <= k_PesoNulo && !m_Pose.maoPresaNaEntrada[0] && !m_Pose.maoPresaNaEntrada[1]) {
        m_Maos.pesoDoGrau = 0;
        return;
    }
    AtualizarGestosDosComandos();
    {
        m_Maos.guardarPalmas = true;
        // Drops the last frame's palms before anything in this block can store new ones.
        for (estado::Mao& mao : m_Maos.lado) mao.palmaGuardada.valida = false;
        const Finally fim([this] { m_Maos.guardarPalmas = false; });
        // The body goes before the hands, because bending or shifting it moves the shoulders that
        // the arms reach from.
        LevarOCorpoAsManoplas(encaixe);
        for (const int braco : {0, 1}) ApplyHandFit(braco, encaixe);
    }
    if (encaixe <= k_PesoNulo) return;
    for (const int pe : {0, 1}) ApplyFootFit(pe, encaixe);
}

/// From where the hips sit at rest to where they sit on the move.
std::optional<Vec3> LqmBikeDriveSource::ReferenciaDoBanco() const {
    const Ref<BikerAnimationController> boneco = BonecoDaMoto();
    if (!boneco || !boneco->hipIdleTarget || !boneco->hipNormalSpeedTarget) return std::nullopt;
    return boneco->hipNormalSpeedTarget->position() - boneco->hipIdleTarget->position();
}

/// While a foot props the bike up, the hips stay over the seat and do not slide forward of the riding position.
Vec3 LqmBikeDriveSource::SegurarNoBanco(Vec3 desvio) const {
    const float apoio = math::max(m_Apoio.pes[0].peso, m_Apoio.pes[1].peso);
    const std::optional<Vec3> referencia = apoio > k_PesoNulo ? ReferenciaDoBanco() : std::nullopt;
    if (!referencia) return desvio;
    const Vec3 direita = m_ProceduralRider->transform()->right(), frente = m_ProceduralRider->transform()->forward();
    // The sideways correction goes both ways, to the riding position or to the middle of the seat.
    const float deLado = (m_QuadrilNoCentroDoBanco ? 0 : dot(*referencia, direita)) - dot(desvio, direita);
    // Only the excess forward is taken back. With the hips 0.10 m forward and the reference at
    // 0.04, the excess is 0.06; a foot at half weight removes 0.03 and leaves them at 0.07.
    const float adiante = math::max(0, dot(desvio - *referencia, frente));
    return desvio + (direita * deLado - frente * adiante) * apoio;
}

} // namespace KelsaBikeIntegration
