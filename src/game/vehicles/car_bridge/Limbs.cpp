// Pins the driver's hands to the wheel or his lap, and his feet to the pedals.

#include "game/vehicles/car_bridge/Comum.h"

namespace KelsaCarIntegration {
namespace {

// In the driver's local space; the right hand uses its mirror image.
constexpr Vec3 k_ColoEsquerdo{-0.18f, 0.5f, 0.32f};

/// Weights are only raised, and speeds only set when they would never get there.
void EscreverOsPesosDasMaos(CharacterIk& ik) {
    ik.leftHandWeight = math::max(ik.leftHandWeight, 1);
    ik.rightHandWeight = math::max(ik.rightHandWeight, 1);
    if (ik.handAdjustSpeed < 0.01f) ik.handAdjustSpeed = 10;
}

} // namespace

Ref<Animator> VektDriveSource::Humanoide() const {
    return JogadorAtivo::AnimadorHumanoide(m_Piloto);
}

// Looks the IK up again on each call and stores it, null included. The weight and hook methods
// dereference m_Encaixe.ik unchecked, so this has to succeed before them.
Ref<CharacterIk> VektDriveSource::ResolverIK() {
    const Ref<Animator> animador = Humanoide();
    m_Encaixe.ik = animador ? animador->get<CharacterIk>() : nullptr;
    if (m_Encaixe.ik && !m_Encaixe.ik->enabled()) JogadorAtivo::AcordarOIK(m_Piloto);
    return m_Encaixe.ik;
}

// One bit per slot. A set bit means that Prender gave the slot its target, which is also how the
// door grip learns that its hand was taken.
bool VektDriveSource::Preso(IkSlot goal) const {
    return m_Encaixe.goalsPresos & (1u << int(goal));
}

// A missing target leaves the slot and its bit untouched, and a negative time counts as zero.
void VektDriveSource::Prender(Ref<Transform> alvo, IkSlot goal, float segundos) {
    if (!alvo || !m_Encaixe.ik) return;
    m_Encaixe.ik->setTarget(goal, alvo, math::max(segundos, 0));
    m_Encaixe.goalsPresos |= 1u << int(goal);
    // Only the hands restart this clock, which drives their rotation blend in CorrigirRotacao;
    // pinning a foot must not set it back.
    if (goal <= IkSlot::RightHand) m_Encaixe.inicio = Time::now();
}

// Ignores slots that Prender did not claim, so a target set by the door grip is left alone.
void VektDriveSource::Soltar(IkSlot goal, float segundos) {
    if (!Preso(goal) || !m_Encaixe.ik) return;
    m_Encaixe.ik->setTarget(goal, nullptr, math::max(segundos, 0));
    m_Encaixe.goalsPresos &= ~(1u << int(goal));
}

void VektDriveSource::GuardarOsPesos() {
    const CharacterIk& ik = *m_Encaixe.ik;
    // Saved once: a later call would record the weights already raised here and lose the
    // character's own.
    if (!m_Encaixe.pesosAntes)
        m_Encaixe.pesosAntes = estado::PesosDoIK{ik.footWeightOverride, ik.leftHandWeight, ik.rightHandWeight,
                                                 ik.handAdjustSpeed, ik.footAdjustSpeed};
}

void VektDriveSource::DevolverOsPesosDosPes() {
    m_Encaixe.ik->footWeightOverride = m_Encaixe.pesosAntes->pe;
    m_Encaixe.ik->footAdjustSpeed = m_Encaixe.pesosAntes->velocidadeDoPe;
}

void VektDriveSource::EscreverOsPesos() {
    CharacterIk& ik = *m_Encaixe.ik;
    EscreverOsPesosDasMaos(ik);
    // On the lap the feet are released, so raising their weight here would undo
    // DevolverOsPesosDosPes.
    if (!m_Encaixe.noColo) ik.footWeightOverride = math::max(ik.footWeightOverride, 1);
    if (ik.footAdjustSpeed < 0.01f) ik.footAdjustSpeed = 10;
}

void VektDriveSource::InstalarOCorretor() {
    m_Encaixe.ik->rotationHook = [ponte = Ref<VektDriveSource>(this)](Limb membro, Quat rotacao) {
        return ponte ? ponte->CorrigirRotacao(membro, rotacao) : rotacao;
    };
    m_Encaixe.corretorInstalado = true;
}

/// Blends a hand between the clip's rotation and its target's.
Quat VektDriveSource::CorrigirRotacao(Limb membro, Quat rotacao) {
    // Others write the hand's weight within the frame too, so the grip's is written again last.
    if (m_Pegada) EscreverOPesoDaMacaneta();
    // Feet keep the rotation they came with; what follows treats the limb's index as a hand, 0 or
    // 1.
    if (!isArm(membro) || !m_Encaixe.ik) return rotacao;
    const int mao = indexOf(membro);
    const Quat animada = m_Encaixe.ik->get<Animator>()->ik().goal(membro).rotation;
    // Progress of a blend since its start: at a speed of 4 it is complete after 0.25 seconds.
    const auto desde = [&](float inicio) { return math::smooth01((Time::now() - inicio) * VelocidadeDaSoltura()); };

    // The order sets who decides: a pinned slot first, then the door grip, then the fade after a
    // release, and the clip when none applies.
    if (Preso(IkSlot(mao))) {
        // On the way to the wheel the targets steer the position alone, and the clip still turns
        // the hand.
        if (m_Encaixe.maosSoNaPosicao) return animada;
        const Ref<Transform> alvo = AlvoDaMao(mao);
        return alvo ? slerp(animada, alvo->rotation(), desde(m_Encaixe.inicio)) : rotacao;
    }
    if (m_Pegada && m_Pegada->mao == mao && m_Pegada->peso > 0 && m_Pegada->dedosNoOsso != Vec3())
        return GirarAPalmaNaMacaneta(animada);
    const std::optional<Quat>& solta = m_Encaixe.rotacaoNaSoltura[mao];
    return m_Encaixe.soltando && solta ? slerp(*solta, animada, desde(m_Encaixe.inicioDaSoltura)) : animada;
}

/// The wheel's targets keep the hands as the seated pose has them, and turn them with the rim.
void VektDriveSource::CapturarARotacaoDasMaos() {
    const std::array<Membro, 2> bracos = Membro::Bracos(Humanoide());
    // The arms are tested before the flag is set, so a call without them does not use up the one
    // capture.
    if (!bracos[0] || !bracos[1] || std::exchange(m_Encaixe.poseDaMaoCapturada, true)) return;
    for (int mao = 0; mao < 2; ++mao)
        if (const Ref<Transform> alvo = AlvoNoVolante(mao)) alvo->setRotation(bracos[mao].end->rotation());
}

/// For a slide across the seats.
void VektDriveSource::PrenderNoColo() {
    const std::array<Membro, 2> bracos = Membro::Bracos(Humanoide());
    if (!ResolverIK() || !bracos[0] || !bracos[1]) return;
    // The weights must be saved before anything below changes them, and DevolverOsPesosDosPes
    // reads that saved copy.
    GuardarOsPesos();
    InstalarOCorretor();
    CapturarARotacaoDasMaos();
    // Set before EscreverOsPesos, which would otherwise raise the foot weight again.
    m_Encaixe.noColo = true;
    for (const IkSlot goal : {IkSlot::LeftFoot, IkSlot::RightFoot, IkSlot::LeftKnee, IkSlot::RightKnee})
        Soltar(goal, m_TempoDoEncaixe);
    DevolverOsPesosDosPes();
    EscreverOsPesos();
    for (int mao = 0; mao < 2; ++mao) {
        Ref<Transform>& colo = m_Encaixe.colo[mao];
        if (!colo) colo = SceneObject::create(mao == 0 ? "Colo Esquerdo" : "Colo Direito", m_Piloto)->transform();
        colo->setLocalPosition(Espelhado(k_ColoEsquerdo, mao == 1));
        // The lap target takes the hand's present rotation, so blending towards it does not twist
        // the wrist.
        colo->setRotation(bracos[mao].end->rotation());
        Prender(colo, IkSlot(mao), m_TempoDoEncaixe);
    }
}

void VektDriveSource::PrenderOsMembros() {
    // Cleared first, so that EscreverOsPesos raises the feet again and CorrigirRotacao follows the
    // wheel targets' rotation.
    m_Encaixe.noColo = m_Encaixe.maosSoNaPosicao = false;
    if (!ResolverIK())
        return Avisar(
            fmt::format("o personagem {} nao tem ZividizarED no modelo ativo. Sem maos no volante nem pes nos pedais.",
                        m_Piloto ? m_Piloto->name() : "(nulo)"));
    AvisarDosAlvosQueFaltam();
    GuardarOsPesos();
    EscreverOsPesos();
    InstalarOCorretor();
    // Has to come before the hands are pinned, as it copies their rotation from the bones into the
    // wheel targets.
    CapturarARotacaoDasMaos();
    Prender(m_AlvoDaMaoEsquerda, IkSlot::LeftHand, m_TempoDoEncaixe);
    Prender(m_AlvoDaMaoDireita, IkSlot::RightHand, m_TempoDoEncaixe);
    // Comes after the hands have moved on to the wheel targets, because until then the IK may
    // still be aiming at these objects.
    ApagarAIdaDasMaos();
    Prender(m_AlvoDoPeEsquerdo, IkSlot::LeftFoot, m_TempoDoEncaixe);
    Prender(m_AlvoDoPeDireito, IkSlot::RightFoot, m_TempoDoEncaixe);
    Prender(m_DicaDoJoelhoEsquerdo, IkSlot::LeftKnee, m_TempoDoEncaixe);
    Prender(m_DicaDoJoelhoDireito, IkSlot::RightKnee, m_TempoDoEncaixe);
}

void VektDriveSource::AvisarDosAlvosQueFaltam() const {
    std::string faltam;
    for (const auto& [alvo, nome] : {std::pair{m_AlvoDaMaoEsquerda, "mao esquerda"},
                                     {m_AlvoDaMaoDireita, "mao direita"},
                                     {m_AlvoDoPeEsquerdo, "pe esquerdo"},
                                     {m_AlvoDoPeDireito, "pe direito"}})
        if (!alvo) faltam.append(faltam.empty() ? "" : ", ").append(nome);
    if (!faltam.empty())
        Avisar("faltam alvos do encaixe (" + faltam + "). Rode Tools/Carro/Consertar carro selecionado NESTE carro.");
}

// Repeated while seated, to raise the weights again if something else has lowered them. It does
// nothing when no slot is pinned.
void VektDriveSource::ManterOEncaixe() {
    if (!m_Encaixe.ik || !m_Piloto || m_Encaixe.goalsPresos == 0) return;
    // During the entry the feet still belong to the clip, so only the hands are kept up.
    if (m_Encaixe.maosSoNaPosicao) return EscreverOsPesosDasMaos(*m_Encaixe.ik);
    EscreverOsPesos();

    // The ankles stay as the seated pose first showed them.
    const Quat raiz = m_Piloto->transform()->rotation();
    if (const auto& neutros = m_Encaixe.tornozelosNeutros) {
        if (m_AlvoDoPeEsquerdo) m_AlvoDoPeEsquerdo->setRotation(raiz * (*neutros)[0]);
        if (m_AlvoDoPeDireito) m_AlvoDoPeDireito->setRotation(raiz * (*neutros)[1]);
        MedirOVolanteUmaVez();
    } else if (const std::array<Membro, 2> pernas = Membro::Pernas(Humanoide()); pernas[0] && pernas[1]) {
        // Stored relative to the driver's root, so the ankles keep their angle to him when the car
        // turns or tilts. Later calls take the branch above and write them to the pedal targets.
        m_Encaixe.tornozelosNeutros =
            std::array{raiz.inverse() * pernas[0].end->rotation(), raiz.inverse() * pernas[1].end->rotation()};
    }
}

// The hands' way to the wheel, late in the entry

void VektDriveSource::MaosNoVolanteDuranteAEntrada() {
    if (m_Entrada.espelhada || !m_Piloto) return;
    if (m_Entrada.maosPresas) {
        if (m_Encaixe.maosSoNaPosicao && m_Encaixe.ik) EscreverOsPesosDasMaos(*m_Encaixe.ik);
        AndarAsMaosAteOVolante();
    } else if (TempoDaEntrada() >= m_MaosNoVolanteNaEntrada) {
        // Set before the attempt, so a failure is not retried in the next frame. It also brings
        // the door grip's weight to zero.
        m_Entrada.maosPresas = true;
        if (!guarded("[KelsaCar]", [&] { PrenderAsMaosNaEntrada(); })) m_Encaixe.maosSoNaPosicao = false;
    }
}

void VektDriveSource::PrenderAsMaosNaEntrada() {
    const std::array<Membro, 2> bracos = Membro::Bracos(Humanoide());
    if (!ResolverIK() || !m_AlvoDaMaoEsquerda || !m_AlvoDaMaoDireita || !bracos[0] || !bracos[1]) return;
    GuardarOsPesos();
    m_Encaixe.noColo = false;
    m_Encaixe.maosSoNaPosicao = true;
    EscreverOsPesosDasMaos(*m_Encaixe.ik);
    InstalarOCorretor();
    for (int mao = 0; mao < 2; ++mao) {
        const Vec3 onde = bracos[mao].end->position();
        Ref<Transform>& ida = m_Encaixe.ida[mao];
        if (!ida) ida = SceneObject::create(mao == 0 ? "Ida da Mao Esquerda" : "Ida da Mao Direita", this)->transform();
        ida->setPosition(onde);
        // Kept in the driver's space, so the starting point travels with him while the hands move.
        m_Encaixe.idaDe[mao] = m_Piloto->transform()->inverseTransformPoint(onde);
        // No fade time is needed, as the target starts at the hand and AndarAsMaosAteOVolante does
        // the moving.
        Prender(ida, IkSlot(mao), 0);
    }
    m_Encaixe.idaComecou = Time::now();
}

void VektDriveSource::AndarAsMaosAteOVolante() {
    if (!m_Encaixe.maosSoNaPosicao || m_Encaixe.idaComecou < 0 || !m_Piloto) return;
    // The floor of 0.05 avoids dividing by zero. With a time of 0.4, the hands arrive 0.4 seconds
    // after idaComecou.
    const float andado =
        math::smooth01((Time::now() - m_Encaixe.idaComecou) / math::max(m_TempoDasMaosNaEntrada, 0.05f));
    for (int mao = 0; mao < 2; ++mao) {
        if (!m_Encaixe.ida[mao] || !AlvoNoVolante(mao)) continue;
        const Vec3 de = m_Piloto->transform()->transformPoint(m_Encaixe.idaDe[mao]);
        // Reads the wheel target anew on each call, so the hands still arrive on the rim if it
        // moves meanwhile.
        m_Encaixe.ida[mao]->setPosition(lerp(de, AlvoNoVolante(mao)->position(), andado));
    }
}

void VektDriveSource::ApagarAIdaDasMaos() {
    // A negative start means that no travel is under way, and AndarAsMaosAteOVolante then returns
    // at once.
    m_Encaixe.idaComecou = -1;
    for (Ref<Transform>& ida : m_Encaixe.ida) Apagar(ida);
}

} // namespace KelsaCarIntegration
