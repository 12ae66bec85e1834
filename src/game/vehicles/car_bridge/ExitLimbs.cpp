// Hands the limbs from the wheel and pedals over to the exit clip, and stands the feet on the ground outside.

#include "game/vehicles/car_bridge/Comum.h"
#include "game/vehicles/car_bridge/Sondas.h"

namespace KelsaCarIntegration {
namespace {

// Moves the limbs from the car to the clip in two stages. SoltarParaASaida stores their end poses
// in the car's space and frees the IK; AplicarOsMembrosNaSaida then adds the difference back over
// the animated pose, less and less as the clip runs. PlantarOsPesNaSaida takes over the feet after
// that, using the clock and forward push that ServoDaSaida updates. SoltarOsMembros restores the
// IK and clears m_Encaixe, while SoltarOsMembrosAosPoucos starts a fade where it can.
constexpr float k_VelocidadeInstantanea = 1000;

// Clip times. The limbs by the door let go first, and the far hand stays up on the wheel a little longer.
constexpr Vec2 k_BracoDaPorta{0.02f, 0.12f}, k_BracoDeDentro{0.1f, 0.35f}, k_AlturaDoBracoDeDentro{0.275f, 0.42f};
constexpr Vec2 k_PernaDaPorta{0.08f, 0.24f}, k_PernaDeDentro{0.2f, 0.34f};
// Planting starts at 0.34, where the inner leg's release ends, so the car pose and the ground do
// not pull at a foot together.
constexpr Vec2 k_PesDescem{0.34f, 0.4f}, k_PesSeSoltam{0.75f, 0.83f};

Vec2 JanelaDe(Limb membro, bool daPorta) {
    if (isArm(membro)) return daPorta ? k_BracoDaPorta : k_BracoDeDentro;
    return daPorta ? k_PernaDaPorta : k_PernaDeDentro;
}

} // namespace

/// Remembers the pose in the car before the IK lets go of it.
void VektDriveSource::SoltarParaASaida() {
    for (const Limb membro : kLimbs) {
        const Membro ossos = Membro::De(Humanoide(), membro);
        m_Saida.membros[indexOf(membro)] = {ossos, ossos ? transform()->pose().inverse() * ossos.end->pose() : Pose()};
    }
    m_Encaixe.soltando = false;
    if (!ResolverIK()) return;
    for (int goal = 0; goal < int(IkSlot::Count); ++goal) Soltar(IkSlot(goal), 0);
    // Must come before the next call, which zeroes the hand weights.
    GuardarOsPesos();
    PassarAsMaosAoClipe(k_VelocidadeInstantanea);
}

void VektDriveSource::PassarAsMaosAoClipe(float velocidade) {
    CharacterIk& ik = *m_Encaixe.ik;
    DevolverOsPesosDosPes();
    ik.leftHandWeight = ik.rightHandWeight = 0;
    ik.handAdjustSpeed = velocidade;
    InstalarOCorretor();
    m_Encaixe.noColo = m_Encaixe.maosSoNaPosicao = m_Encaixe.poseDaMaoCapturada = false;
    ApagarAIdaDasMaos();
}

void VektDriveSource::AplicarOsMembrosNaSaida() {
    const float t = TempoDaSaida();
    const Quat raiz = m_Piloto->transform()->rotation();
    for (const Limb qual : kLimbs) {
        estado::MembroNaSaida& membro = m_Saida.membros[indexOf(qual)];
        if (!membro.ossos) continue;
        const Pose animada = membro.ossos.end->pose();
        // Measured once, on the first frame applied, and in his root's axes, so the offset then
        // turns with him and not with the car. On that frame a full hold gives back the car pose
        // exactly.
        if (!membro.delta) {
            const Pose presa = transform()->pose() * membro.noCarro;
            membro.delta = Pose{raiz.inverse() * (presa.position - animada.position),
                                raiz.inverse() * presa.rotation * animada.rotation.inverse() * raiz};
        }
        // Left limbs have even indices and right ones odd, so the remainder matches paraADireita
        // on the side by the door.
        const bool daPorta = indexOf(qual) % 2 == m_Saida.paraADireita;
        const float segura = 1 - Janela(t, JanelaDe(qual, daPorta));
        const float seguraAAltura = isArm(qual) && !daPorta ? 1 - Janela(t, k_AlturaDoBracoDeDentro) : segura;
        if (segura <= k_PesoNulo && seguraAAltura <= k_PesoNulo) continue;

        const Vec3 desvio = raiz * membro.delta->position;
        // The offset is already in world axes, so its y is height and can fade by its own window:
        // at 0.37 the far hand follows the clip sideways but is still partly held up.
        membro.ossos.Levar(animada.position + desvio * Vec3(segura, seguraAAltura, segura), 1);
        membro.ossos.end->setRotation(raiz * slerp(Quat(), membro.delta->rotation, segura) * raiz.inverse() *
                                      animada.rotation);
    }
}

/// A planted foot does not slide with the push past the door frame.
void VektDriveSource::PlantarOsPesNaSaida() {
    const float t = m_Saida.relogio.tempo, avanco = m_Saida.avancoAplicado;
    const float plantar = Janela(t, k_PesDescem) * (1 - Janela(t, k_PesSeSoltam));
    const Transform& raiz = *m_Piloto->transform();
    const Vec3 frente = transform()->forward().flat().normalized();
    const Sondas sondas(*transform(), m_Piloto);
    for (int lado = 0; lado < 2; ++lado) {
        const Membro& perna = m_Saida.membros[indexOf(Limb::LeftFoot) + lado].ossos;
        if (!perna) continue;
        estado::PeNaSaida& pe = m_Saida.pes[lado];
        const Vec3 onde = perna.end->position();
        const float altura = dot(raiz.up(), onde - raiz.position());
        // Until its release window ends, the foot's height still comes from the car pose and would
        // spoil the minimum.
        if (t >= JanelaDe(Limb::LeftFoot, lado == m_Saida.paraADireita).y) pe.parado = math::min(pe.parado, altura);
        const float apoiado = PeApoiado(altura, pe.parado);
        // In the air this follows the push; planted, it freezes. A foot planted at 0.12 m of push
        // gets a target 0.08 m further back once the push is 0.20. From 0.75 on the fading weight
        // is left out, or the held value would drift.
        pe.avancoNoApoio = math::lerp(pe.avancoNoApoio, avanco, 1 - apoiado * (t >= k_PesSeSoltam.x ? 1 : pe.peso));

        std::optional<Vec3> alvo;
        if (const std::optional<Vec3> chao = plantar > k_PesoNulo ? sondas.ChaoForaDoCarro(onde) : std::nullopt)
            alvo = PeSobreOChao(onde, raiz, chao->y) - frente * (avanco - pe.avancoNoApoio);
        if (!FixarOPe(perna, alvo, plantar * apoiado, pe.peso)) pe.avancoNoApoio = avanco;
    }
}

/// For an exit that is not corrected: the IK fades out by itself.
void VektDriveSource::SoltarOsMembrosAosPoucos() {
    // Without IK or saved weights there is nothing to fade, and a second call during the fade ends
    // it.
    if (!m_Encaixe.ik || !m_Encaixe.pesosAntes || m_Encaixe.soltando) return SoltarOsMembros();
    for (int mao = 0; mao < 2; ++mao) {
        const bool presa = AlvoDaMao(mao) && Preso(IkSlot(mao)) && !m_Encaixe.maosSoNaPosicao;
        // Read before PassarAsMaosAoClipe clears maosSoNaPosicao, which is tested here.
        m_Encaixe.rotacaoNaSoltura[mao] = presa ? std::optional(AlvoDaMao(mao)->rotation()) : std::nullopt;
    }
    for (int goal = 0; goal < int(IkSlot::Count); ++goal) Soltar(IkSlot(goal), m_TempoDoEncaixe);
    PassarAsMaosAoClipe(VelocidadeDaSoltura());
    m_Encaixe.inicioDaSoltura = Time::now();
    m_Encaixe.soltando = true;
}

/// Leaves the IK as it was found, also after a ride that was cut short.
void VektDriveSource::SoltarOsMembros() {
    for (int goal = 0; goal < int(IkSlot::Count); ++goal) Soltar(IkSlot(goal), m_TempoDoEncaixe);
    if (const Ref<CharacterIk> ik = m_Encaixe.ik) {
        if (const std::optional<estado::PesosDoIK>& antes = m_Encaixe.pesosAntes) {
            DevolverOsPesosDosPes();
            ik->leftHandWeight = antes->maoEsquerda;
            ik->rightHandWeight = antes->maoDireita;
            ik->handAdjustSpeed = antes->velocidadeDaMao;
        }
        // A hook that was not installed by the ride is left in place.
        if (m_Encaixe.corretorInstalado) ik->rotationHook = CharacterIk::RotationHook();
    }
    ApagarAIdaDasMaos();
    for (Ref<Transform>& colo : m_Encaixe.colo) Apagar(colo);
    // Comes last, because it drops the references that the steps above still use.
    m_Encaixe = {};
}

} // namespace KelsaCarIntegration
