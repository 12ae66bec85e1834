// The rider's feet on the pegs, and the kickstand that one of them kicks up.

#include "game/bike/rider/Comum.h"
#include "game/bike/stunts/ManobrasDaMoto.h"

namespace KelsaBikeIntegration {
namespace {

// Floor for the kick's length, which also keeps the division in AlvoDoChute away from zero.
constexpr float k_MenorChute = 0.05f;
constexpr float k_ChuteSemDescanso = 0.1f;

} // namespace

/// The foot target's offset from the rig's neutral foot, carried onto its live foot.
Pose LqmBikeDriveSource::PeloAlvoDoPe(int pe) const {
    const Pose vivo = m_Boneco.limbs[MembroDoPe(pe)]->pose();
    const Ref<Transform> alvo = AlvoDoEstribo(pe);
    // With no peg target or no valid neutral pose there is no offset to carry over, so the live
    // foot is returned unchanged.
    if (!alvo || !m_Neutro.atual.valido) return vivo;
    const Pose neutro = ParaOMundo(*m_ProceduralRider->transform(), m_Neutro.atual.ossos[MembroDoPe(pe)]);
    // The offset is taken in the neutral foot's own axes. A target lying exactly on the neutral
    // foot gives identity, and the live foot stays as it is.
    return vivo * (neutro.inverse() * alvo->pose());
}

std::optional<Vec3> LqmBikeDriveSource::PontoDaFaseDoPe(int pe) const {
    const Ref<BikerAnimationController> boneco = BonecoDaMoto();
    const Ref<Transform> alvo = !boneco ? nullptr : pe == 0 ? boneco->leftLegTarget_rig : boneco->rightLegTarget_rig;
    return alvo ? std::optional(alvo->position()) : std::nullopt;
}

std::optional<Pose> LqmBikeDriveSource::TornozeloDoPilotoPara(int pe) const {
    if ((pe != 0 && pe != 1) || !m_Boneco.limbs[MembroDoPe(pe)]) return std::nullopt;
    // A phase point supplies the position alone; the rotation stays that of the rig's foot.
    if (const std::optional<Vec3> daFase = m_PesNosPontosDasFases ? PontoDaFaseDoPe(pe) : std::nullopt)
        return Pose{*daFase, m_Boneco.limbs[MembroDoPe(pe)]->rotation()};
    return PeloAlvoDoPe(pe);
}

std::optional<Vec3> LqmBikeDriveSource::AlvoDoPe(int pe) const {
    const std::optional<Pose> tornozelo = TornozeloDoPilotoPara(pe);
    return tornozelo ? std::optional(tornozelo->position) : std::nullopt;
}

// Builds one ankle goal in layers: peg, ground support, then kick. The leg is solved towards the
// result, and the ankle's rotation is laid on top. Later layers work from what earlier ones left
// in meta, so the order matters.
void LqmBikeDriveSource::ApplyFootFit(int pe, float peso) {
    const Membro& perna = m_Piloto.pernas[pe];
    const Ref<Transform> peDoBoneco = m_Boneco.limbs[MembroDoPe(pe)];
    if (!perna || !peDoBoneco) return;
    Transform& tornozelo = *perna.end;
    // How the character's ankle sits relative to the rig's foot. Taken before the leg moves, since
    // afterwards it would include this frame's own correction.
    const Quat doPersonagem = peDoBoneco->rotation().inverse() * tornozelo.rotation();
    // Recorded even when phase points are in use; MedirAFase reads it and checks the frame stamp
    // to know it is current.
    m_Pes.legado[pe] = PeloAlvoDoPe(pe);
    m_Pes.legadoQuadro[pe] = Time::frameCount();
    Pose meta = m_PesNosPontosDasFases ? TornozeloDoPilotoPara(pe).value() : m_Pes.legado[pe];
    if (pe == 0) SegurarOPeNoEstribo(meta);

    const MetaDoPe chute = AlvoDoChute(pe, perna).value_or(MetaDoPe());
    // AplicarApoio also shifts meta.position towards the road, so it has to run before the goal is
    // blended with the kick.
    const float apoio = AplicarApoio(pe, perna, meta.position) * (1 - chute.peso);
    perna.Levar(lerp(meta.position, chute.ponto, chute.peso), peso);
    tornozelo.setRotation(slerp(tornozelo.rotation(), meta.rotation * doPersonagem, peso));

    if (apoio > k_PesoNulo) {
        const Quat aoChao = Quat::fromTo(m_ProceduralRider->transform()->up(), m_Apoio.pes[pe].normal);
        Girar(tornozelo, slerp(Quat(), aoChao, peso * apoio));
    }
    if (pe == 1 && m_Maos.gestoFreio > 0.0001f) {
        // The brake press fades with whatever else the right foot is doing: a support of 0.25 and
        // no kick leave 75% of it.
        const float pisada = m_Maos.gestoFreio * m_GiroDoPeNoFreio * peso * (1 - apoio) * (1 - chute.peso);
        Girar(tornozelo, Quat::angleAxis(pisada, (LeanTransform() ? LeanTransform() : transform())->right()));
    }
}

/// The left foot stays where it last was on its peg while the hand-on-the-road trick throws the body over.
void LqmBikeDriveSource::SegurarOPeNoEstribo(Pose& meta) {
    const Ref<Transform> quadro = m_LeftFootTarget ? m_LeftFootTarget->parent() : nullptr;
    if (!quadro) return;
    const float manobra = ManobrasDaMoto::PesoMaoNoAsfalto(Ref(this));
    if (manobra > k_PesoNulo) {
        // The stored pose is relative to the target's parent, so the held foot travels with the
        // bike.
        if (m_Pes.esquerdoNoEstribo) meta = Misturar(meta, ParaOMundo(*quadro, *m_Pes.esquerdoNoEstribo), manobra);
    } else if (m_Apoio.pes[0].peso <= k_PesoNulo) {
        // Refreshed only outside the trick and with the foot off the road; otherwise a pose on the
        // ground could be kept as the peg pose.
        m_Pes.esquerdoNoEstribo = ParaOQuadro(*quadro, meta);
    }
}

void LqmBikeDriveSource::UpdateKickstand() {
    if (!m_Kickstand) return;
    const bool recolher =
        Montado() || m_State == RideState::Falling || m_Queda.downed || m_Lift.handsActive || m_Npc.pilotando;
    const bool vaiChutar = Montado() && m_ChutarODescanso && m_Descanso.weight > k_PesoNulo;
    float& comecou = m_Descanso.chuteComecou;
    const float duracao = math::max(m_DuracaoDoChute, k_MenorChute);
    // A negative time means no kick is under way. The kick waits for the riding pose to be fully
    // in, or the foot would swing while the rider is still getting on.
    if (vaiChutar && comecou < 0 && m_Pose.weight >= k_PesoCheio) comecou = Time::now();
    // Cleared once the stand is due down again, which arms the kick for the next mount.
    if (!recolher && comecou >= 0 && Time::now() - comecou >= duracao) comecou = -1;

    // The stand holds still until half the kick has passed, when the foot's weight peaks. A 0.6 s
    // kick starts folding it at 0.3 s.
    const bool esperaOPe = vaiChutar && (comecou < 0 || Time::now() - comecou < duracao / 2);
    if (!esperaOPe)
        m_Descanso.weight = math::moveTowards(m_Descanso.weight, recolher ? 0 : 1, PassoDe(m_KickstandDuration));
    m_Kickstand->setLocalRotation(slerp(Quat::euler(m_KickstandClosedAngles), Quat::euler(m_KickstandOpenAngles),
                                        math::smooth01(m_Descanso.weight)));
}

std::optional<LqmBikeDriveSource::MetaDoPe> LqmBikeDriveSource::AlvoDoChute(int pe, const Membro& perna) const {
    if (!m_ChutarODescanso || m_Descanso.chuteComecou < 0 || pe != (m_ChutaComOPeEsquerdo ? 0 : 1)) return std::nullopt;
    const float progresso = (Time::now() - m_Descanso.chuteComecou) / math::max(m_DuracaoDoChute, k_MenorChute);
    // Half a sine wave: 0.71 at a quarter of the way, 1 at the middle, and about 0 from the end
    // on, so a start time left over from a finished kick has no effect.
    const float peso = std::sin(math::clamp01(progresso) * math::kPi);
    if (peso <= k_PesoNulo) return std::nullopt;

    Vec3 ponto;
    if (m_Kickstand && m_Kickstand->parent()) {
        // Uses the open angle and not the current one, so the aim does not run away from the foot
        // as the stand folds.
        const Quat aberto = m_Kickstand->parent()->rotation() * Quat::euler(m_KickstandOpenAngles);
        ponto = Acima(m_Kickstand->position() + aberto * Vec3(0, 0, -m_AlcanceDoDescanso), -m_AlturaDoChute);
    } else {
        ponto = Acima(MountPointGround(k_Lados[pe]), m_AlturaDoChute + k_ChuteSemDescanso);
    }
    const Vec3 quadril = perna.upper->position();
    // Shortens the reach to what the leg can span, keeping the direction from the hip.
    return MetaDoPe{quadril + clampLength(ponto - quadril, k_MembroEsticado * perna.Comprimento()), peso};
}

} // namespace KelsaBikeIntegration
