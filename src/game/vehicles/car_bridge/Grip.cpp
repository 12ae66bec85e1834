// Early in the entry, the hand on the door's side takes the handle and follows the door open.

#include "game/vehicles/car_bridge/Comum.h"

namespace KelsaCarIntegration {
namespace {

// The grip writes this into handAdjustSpeed, and SoltarAMacaneta compares against it later to tell
// whether the speed there is still the grip's own.
constexpr float k_VelocidadeDoPesoNaMacaneta = 30;
// Share of the arm's length that the wrist target may lie from the shoulder, so the elbow keeps a
// slight bend: an arm of 0.6 reaches 0.582.
constexpr float k_TravaDoBraco = 0.97f;
constexpr float k_AlemDaBorda = 0.05f;
/// Clip times, from the moment when the hands go to the wheel, over which the grip must have faded.
constexpr Vec2 k_AntesDoVolante{-0.15f, -0.1f};
constexpr float k_EsperaParaSoltar = 0.1f;

IkSlot Cotovelo(int mao) {
    return mao == 0 ? IkSlot::LeftElbow : IkSlot::RightElbow;
}

// Keeps the finger and palm directions in the hand bone's own space, so that GirarAPalmaNaMacaneta
// can turn them by whatever rotation the clip gives. CorrigirRotacao skips the palm roll while
// dedosNoOsso is zero.
void MedirAMao(estado::Pegada& pegada, const Animator& animador) {
    const auto junta = [&](HumanBone esquerda) { return animador.bone(onSide(esquerda, pegada.mao)); };
    const Ref<Transform> indicador = junta(HumanBone::LeftIndexProximal), medio = junta(HumanBone::LeftMiddleProximal),
                         minimo = junta(HumanBone::LeftLittleProximal);
    // Set before the check below, since one knuckle is enough to place the wrist even where the
    // palm cannot be measured.
    pegada.nos = medio ? medio : indicador;
    if (!indicador || !medio || !minimo) return;
    const Transform& mao = *pegada.braco.end;
    const Vec3 dedos = medio->position() - mao.position(), linha = indicador->position() - minimo->position();
    // The index-to-little line runs the opposite way across the other hand, so the operands swap
    // to keep the vector on the same side of both hands.
    const Vec3 palma = pegada.mao == 0 ? cross(linha, dedos) : cross(dedos, linha);
    if (dedos.lengthSquared() <= 1e-6f || palma.lengthSquared() <= 1e-8f) return;
    pegada.dedosNoOsso = mao.inverseTransformDirection(dedos.normalized());
    pegada.palmaNoOsso = mao.inverseTransformDirection(palma.normalized());
}

} // namespace

void VektDriveSource::AtualizarAMaoNaMacaneta() {
    if (!m_Entrada.armada || !m_Piloto) return SoltarAMacaneta("a entrada acabou antes de largar");
    if (Time::delta() <= 0) return;
    const float t = TempoDaEntrada();
    if (!m_Pegada) TentarPegarAMacaneta(t);
    if (!m_Pegada) return;
    // Prender has claimed the hand's slot, so the grip must end before it writes another target or
    // weight.
    if (MaoDaMacanetaPresaPorOutro()) return SoltarAMacaneta("o volante pegou a mao");

    estado::Pegada& pegada = *m_Pegada;
    pegada.tempo = t;
    // The lowest of the three windows wins. With m_MaosNoVolanteNaEntrada at 2, the last one fades
    // the grip between 1.85 and 1.9, before the wheel takes the hand.
    pegada.peso = m_Entrada.maosPresas ? 0
                                       : std::min({Janela(t, m_MaoVaiAMacaneta), 1 - Janela(t, m_MaoLargaAMacaneta),
                                                   1 - Janela(t - m_MaosNoVolanteNaEntrada, k_AntesDoVolante)});
    if (!PosicionarOAlvoDaMacaneta()) return SoltarAMacaneta("a macaneta ou o braco sumiram");
    EscreverOPesoDaMacaneta();

    // Until the reach window has ended, a zero weight may mean that the hand has not set off yet,
    // so the countdown to release is held back.
    if (pegada.peso > 0 || t <= m_MaoVaiAMacaneta.y)
        pegada.zerouEm = -1;
    else if (pegada.zerouEm < 0)
        pegada.zerouEm = Time::now();
    else if (Time::now() - pegada.zerouEm >= k_EsperaParaSoltar)
        SoltarAMacaneta(nullptr);
}

/// Once an entry.
void VektDriveSource::TentarPegarAMacaneta(float t) {
    if (m_Entrada.tentouAMacaneta || !m_MaoNaMacaneta || t < m_MaoVaiAMacaneta.x) return;
    // Raised before the remaining checks, so a refused or failed attempt is not repeated in the
    // next frame.
    m_Entrada.tentouAMacaneta = true;
    if (t >= m_MaoLargaAMacaneta.y || t >= m_MaosNoVolanteNaEntrada + k_AntesDoVolante.x || m_Entrada.maosPresas)
        return;
    if (!guarded("[KelsaCar]", [&] { ComecarAPegarAMacaneta(t); })) SoltarAMacaneta("erro ao pegar");
}

// Gathers the grip in a local value and stores it in m_Pegada near the end, so a refusal on the
// way leaves no half-made grip for the update to use.
void VektDriveSource::ComecarAPegarAMacaneta(float t) {
    if (PortaAnimada() || m_Portas.segurar || m_Portas.aberta || m_Portas.giro.isRunning()) return;
    const Ref<Transform> pivo = EscolherPorta();
    const estado::Folha& folha = m_Portas.folhas[PortaEmUso()];
    // A mirrored entry needs the leaf whose outward sign is positive, and a plain entry the other
    // one. The same flag then picks the hand: 0 is left, 1 is right.
    if (!pivo || !folha.macaneta || m_Entrada.espelhada != (ForaDaFolha(*pivo) > 0)) return;

    estado::Pegada pegada{
        .ik = ResolverIK(), .porta = PortaEmUso(), .mao = m_Entrada.espelhada, .fora = ForaDaFolha(*pivo)};
    pegada.braco = Membro::Bracos(Humanoide())[pegada.mao];
    if (!pegada.ik || !pegada.braco) return;
    if (!approximately(m_AjusteDaMacaneta, m_Portas.ajusteAplicado)) PorAsMacanetasNoLugar();

    pegada.comprimento = pegada.braco.Comprimento();
    pegada.tempo = t;
    // The edge may lie either way along z, hence the absolute distance: a handle at -0.9 and an
    // edge at -1.1 give 0.2 plus 0.05, or 0.25.
    if (folha.bordaSoltaZ)
        pegada.ateABorda = math::abs(NoCarro(folha.macaneta->position()).z - *folha.bordaSoltaZ) + k_AlemDaBorda;
    MedirAMao(pegada, *Humanoide());
    pegada.alvo = SceneObject::create("Mao na Macaneta", folha.macaneta)->transform();
    // Starting at the wrist's present place, with weight 0, keeps the hand from jumping when the
    // target is set.
    pegada.alvo->setPosition(pegada.braco.end->position());
    pegada.pesoAntes = PesoDaMao(*pegada.ik, pegada.mao);
    pegada.velocidadeAntes = pegada.ik->handAdjustSpeed;
    pegada.ik->setTarget(IkSlot(pegada.mao), pegada.alvo, 0);
    if (m_CotoveloNaMacaneta > 0) {
        pegada.dicaDoCotovelo = SceneObject::create("Cotovelo na Macaneta", m_Piloto)->transform();
        pegada.dicaDoCotovelo->setPosition(pegada.braco.lower->position());
        pegada.ik->setTarget(Cotovelo(pegada.mao), pegada.dicaDoCotovelo, 0);
    }
    InstalarOCorretor();
    // Must come before the weight is written, because EscreverOPesoDaMacaneta does nothing without
    // a stored grip.
    m_Pegada = pegada;
    EscreverOPesoDaMacaneta();
}

// The offset that turns a knuckle position into a wrist position. It is read from the live bones
// where a knuckle exists, else from a constant mirrored for the right hand and scaled to the
// character.
Vec3 VektDriveSource::PunhoMenosNos() const {
    if (m_Pegada->nos) return m_Pegada->braco.end->position() - m_Pegada->nos->position();
    const Quat rumo = m_Entrada.frenteLocal != Vec3() ? transform()->rotation() * Quat::look(m_Entrada.frenteLocal)
                                                      : m_Piloto->transform()->rotation();
    return rumo * Espelhado(k_PunhoMenosNosNaPega, m_Pegada->mao == 1) * (m_Entrada.escala / k_EscalaDaSkinBase);
}

bool VektDriveSource::PosicionarOAlvoDaMacaneta() {
    const estado::Pegada& pegada = *m_Pegada;
    const estado::Folha& folha = m_Portas.folhas[pegada.porta];
    if (!folha.macaneta || !pegada.alvo || !pegada.braco) return false;

    Vec3 nos = folha.macaneta->position() - transform()->up() * k_NosAbaixoDaMacaneta;
    // Both directions are stored in the leaf's space, so the hand's offsets turn with the door as
    // it opens.
    if (const Ref<Transform> pivo = Pivo(pegada.porta))
        nos +=
            pivo->transformDirection(folha.foraLocal * NosParaFora(folha.rasa) +
                                     folha.paraABordaLocal * pegada.ateABorda * Janela(pegada.tempo, m_MaoVaiABorda));
    const Vec3 ombro = pegada.braco.upper->position();
    // Clamped from the shoulder, so a door that swings out of reach leaves the hand short of the
    // handle instead of overstretching the arm.
    const Vec3 punho = ombro + clampLength(nos + PunhoMenosNos() - ombro, k_TravaDoBraco * pegada.comprimento);
    pegada.alvo->setPose(punho, pegada.braco.end->rotation());

    if (pegada.dicaDoCotovelo) {
        const Vec3 paraFora = (transform()->forward() + transform()->right() * (pegada.fora * 0.4f)).normalized();
        const Vec3 dica = (punho + ombro) / 2 + paraFora * (0.3f * pegada.comprimento);
        // The IK has no weight for an elbow, so a weaker hint is one nearer to where the elbow is.
        pegada.dicaDoCotovelo->setPosition(lerp(pegada.braco.lower->position(), dica, m_CotoveloNaMacaneta));
    }
    return true;
}

bool VektDriveSource::MaoDaMacanetaPresaPorOutro() const {
    return Preso(IkSlot(m_Pegada->mao));
}

// Also called from CorrigirRotacao, so it must check for itself that the grip exists and that the
// hand has not been claimed.
void VektDriveSource::EscreverOPesoDaMacaneta() {
    if (!m_Pegada || !m_Pegada->ik || MaoDaMacanetaPresaPorOutro()) return;
    PesoDaMao(*m_Pegada->ik, m_Pegada->mao) = m_Pegada->peso;
    m_Pegada->ik->handAdjustSpeed = k_VelocidadeDoPesoNaMacaneta;
}

/// What something else has written to the IK meanwhile stays. Only the grip's own end gives the hand its speed
/// back: any other reason means that something is about to take the hand over.
void VektDriveSource::SoltarAMacaneta(const char* motivo, bool devolverOsPesos) {
    if (!m_Pegada) return;
    estado::Pegada& pegada = *m_Pegada;
    if (pegada.ik && pegada.dicaDoCotovelo) pegada.ik->setTarget(Cotovelo(pegada.mao), nullptr, 0);
    if (pegada.ik && !MaoDaMacanetaPresaPorOutro()) {
        CharacterIk& ik = *pegada.ik;
        ik.setTarget(IkSlot(pegada.mao), nullptr, 0);
        // The old weight returns if the present one still equals what the grip wrote; a different
        // number came from elsewhere and is kept.
        if (float& peso = PesoDaMao(ik, pegada.mao); devolverOsPesos && math::approximately(peso, pegada.peso))
            peso = pegada.pesoAntes;
        if (!motivo && math::approximately(ik.handAdjustSpeed, k_VelocidadeDoPesoNaMacaneta))
            ik.handAdjustSpeed = pegada.velocidadeAntes;
    }
    Apagar(pegada.dicaDoCotovelo);
    Apagar(pegada.alvo);
    m_Pegada.reset();
}

/// Rolls the hand about its fingers, so that the palm comes up under the handle.
Quat VektDriveSource::GirarAPalmaNaMacaneta(Quat animada) {
    // With the fingers within about 37 degrees of vertical, up has little length left across them
    // and the angle would jitter, so the last roll is kept.
    constexpr float k_DedosQuaseEmPe = 0.8f;
    estado::Pegada& pegada = *m_Pegada;
    const Vec3 dedos = animada * pegada.dedosNoOsso, cima = transform()->up();
    const Vec3 palma = projectOnPlane(animada * pegada.palmaNoOsso, dedos);
    if (math::abs(dot(dedos, cima)) < k_DedosQuaseEmPe && palma.lengthSquared() > 1e-6f) {
        const float limite = math::clamp(m_GiroDaPalmaNaMacaneta, 0, 180);
        // With a limit of 60, a palm that needs 85 degrees to face up is rolled by 60.
        pegada.giroDaPalma = math::clamp(signedAngle(palma, projectOnPlane(cima, dedos), dedos), -limite, limite);
    }
    return slerp(animada, Quat::angleAxis(pegada.giroDaPalma, dedos) * animada, pegada.peso);
}

} // namespace KelsaCarIntegration
