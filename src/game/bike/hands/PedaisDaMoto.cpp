/*
 * Eases a braking gesture between 0 and 1 from the bike's inputs, and on each late update turns
 * the pedal and the lever from it and from the hands' gear-change signal. Every turn starts from a
 * stored rest pose, so angles never add up from frame to frame. The rest poses are refreshed
 * before turning, and put back when the component is disabled.
 */
#include "game/bike/hands/PedaisDaMoto.h"

#include "game/bike/hands/ManetesDaMoto.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"

namespace KelsaBikeIntegration {

void PedaisDaMoto::onCreate() {
    m_Ponte = get<LqmBikeDriveSource>();
    m_Lqm = m_Ponte && m_Ponte->Controlador() ? m_Ponte->Controlador() : get<Brivo_Pro::BrivoBikeController>();
    LerRepouso();
}

void PedaisDaMoto::onEnable() {
    // One of the two parts is enough to run; only the first thing lacking is named.
    const char* falta = !m_Ponte                             ? "a ponte (LqmBikeDriveSource)"
                        : !m_Lqm                             ? "a moto (BrivoBikeController)"
                        : !pedalDoFreio && !alavancaDoCambio ? "o pedal do freio e a alavanca do cambio"
                                                             : nullptr;
    if (!falta) return;
    Log::warning("[Pedais] '{}': falta {} -- os pedais ficam parados (componente desligado).", object()->name(), falta);
    setEnabled(false);
}

void PedaisDaMoto::onDisable() {
    Devolver(m_Freio);
    Devolver(m_Cambio);
    m_GestoFreio = 0;
}

void PedaisDaMoto::LerRepouso(Parte& parte, const Ref<Transform>& atual) {
    if (parte.lido == atual) return;
    // The old part goes back to rest before its stored pose is overwritten by the new one's.
    Devolver(parte);
    parte.lido = atual;
    if (atual) {
        parte.posicao = atual->localPosition();
        parte.giro = atual->localRotation();
    }
    parte.graus = std::numeric_limits<float>::quiet_NaN();
}

void PedaisDaMoto::LerRepouso() {
    LerRepouso(m_Freio, pedalDoFreio);
    LerRepouso(m_Cambio, alavancaDoCambio);
}

void PedaisDaMoto::Devolver(Parte& parte) {
    if (parte.lido) parte.lido->setLocalPose(parte.posicao, parte.giro);
    parte.graus = std::numeric_limits<float>::quiet_NaN();
}

void PedaisDaMoto::Girar(Parte& parte, Vec3 pivo, Vec3 eixo, float graus) {
    // NaN marks a part whose angle is unknown, which forces the next write.
    if (!parte.lido || (!std::isnan(parte.graus) && math::abs(parte.graus - graus) <= 0.001f)) return;
    const Pose pose = ManetesDaMoto::PoseDaManete(parte.posicao, parte.giro, pivo, eixo, graus);
    parte.lido->setLocalPose(pose.position, pose.rotation);
    parte.graus = graus;
}

void PedaisDaMoto::onLateUpdate() {
    LerRepouso();
    const float dt = Time::delta();
    if (m_Ponte && m_Ponte->isActiveAndEnabled() && m_Ponte->Montado() && !m_Ponte->Caida() && m_Lqm) {
        const float re = m_Lqm->localBikeVelocity.z > k_VelocidadeDaRe ? m_Lqm->bikeInput.Reverse : 0;
        const float alvo = math::clamp01(math::max(m_Lqm->bikeInput.HandBrake, re));
        // At these rates a full press takes 0.1 s and a full release about 0.083 s.
        m_GestoFreio =
            math::moveTowards(m_GestoFreio, alvo, (alvo > m_GestoFreio ? k_TaxaApertando : k_TaxaSoltando) * dt);
    } else {
        m_GestoFreio = 0;
    }
    // Looked for until found: on a bike whose model carries none, the hands arrive later in the first frame.
    if (!m_Manetes) m_Manetes = ManetesDaMoto::De(m_Lqm);
    const float cambio = m_Manetes && m_Manetes->isActiveAndEnabled() ? m_Manetes->PeNoCambio : 0;
    Girar(m_Freio, pivoDoFreio, eixoDoFreio, cursoDoFreio * m_GestoFreio);
    // The sign is reversed: a signal of 0.5 with a travel of 10 gives -5 degrees.
    Girar(m_Cambio, pivoDoCambio, eixoDoCambio, -(cursoDoCambio * math::clamp(cambio, -1, 1)));
}

} // namespace KelsaBikeIntegration
