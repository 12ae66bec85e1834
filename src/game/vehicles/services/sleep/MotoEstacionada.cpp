/*
 * Puts the hidden rider rig of a parked bike to sleep, and its fenders once their trails have had
 * time to fade. The bike's body is not switched off, so PrecisaAcordar can still watch its speed
 * and place. The constructor finds the parts and works out the delay for the fenders, which Dormir
 * and each later scan test through DormindoA4Hz. Rider and fenders are recorded apart because they
 * can go off at different times; Acordar brings both back.
 */
#include "game/vehicles/services/sleep/MotoEstacionada.h"

#include "game/vehicles/services/SonoPorDistancia.h"

#include "engine/animation/Animator.h"
#include "engine/animation/constraints/ConstraintRig.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Renderer.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/bike/falls/ParaBarroDanificavel.h"
#include "game/bike/physics/BikerAnimationController.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"

namespace KelsaVeiculos {
namespace {

using KelsaBikeIntegration::LqmBikeDriveSource;
using KelsaBikeIntegration::ParaBarroDanificavel;

constexpr float k_TempoParaAssentar = 3;
constexpr float k_AlemDoRastro = 5;
// m/s
constexpr float k_Parada = 0.05f;
// Higher than k_Parada, so that small shakes of the running body do not wake it: at 0.1 m/s an
// awake bike does not fall asleep and a sleeping one does not wake.
constexpr float k_Andando = 0.2f;

/// Not those of a bike that it carries.
template <class T> bool DaMoto(const T& peca, const Ref<LqmBikeDriveSource>& moto) {
    return peca.template getInParent<LqmBikeDriveSource>(Inactive::Include) == moto;
}

// Skips the animators of an on-foot character below the bike. Null if no other humanoid one is
// found; the sleep then covers just m_Animacao and the fenders.
Ref<Animator> AnimadorDoRig(const LqmBikeDriveSource& moto) {
    for (const Ref<Animator>& animador : moto.getAllInChildren<Animator>(Inactive::Include))
        if (animador->isHumanoid() && !animador->getInParent<onfoot::CharacterMotor>(Inactive::Include))
            return animador;
    return nullptr;
}

} // namespace

MotoEstacionada::MotoEstacionada(Ref<LqmBikeDriveSource> moto, float agora)
    : Dorminhoco(moto->object(), k_Dorme, k_Acorda), m_Moto(moto), m_Piloto(AnimadorDoRig(*moto)),
      m_RegistradaEm(agora), m_ParaBarroDormeApos(k_AlemDoRastro) {
    if (m_Piloto) m_RenderersDoPiloto = m_Piloto->getAllInChildren<Renderer>(Inactive::Include);
    for (const Ref<Brivo_Pro::BikerAnimationController>& animacao :
         moto->getAllInChildren<Brivo_Pro::BikerAnimationController>(Inactive::Include))
        if (!m_Animacao && DaMoto(*animacao, moto)) m_Animacao = animacao;
    for (const Ref<ParaBarroDanificavel>& paraBarro : moto->getAllInChildren<ParaBarroDanificavel>(Inactive::Include)) {
        if (!DaMoto(*paraBarro, moto)) continue;
        m_ParaBarros.push_back(paraBarro);
        // The longest trail decides for all fenders: with trails of 8 and 20 s they wait 25 s,
        // with none 5 s.
        if (paraBarro->deixarRastro)
            m_ParaBarroDormeApos = math::max(m_ParaBarroDormeApos, k_AlemDoRastro + paraBarro->segundosDoRastro);
    }
}

/// Upright, with nobody on it.
bool MotoEstacionada::Largada() const {
    return m_Moto->isActiveAndEnabled() && m_Moto->State() == LqmBikeDriveSource::RideState::OnFoot &&
           !m_Moto->PilotadaPorNpc() && !m_Moto->Caida() && m_Moto->PesoDoPiloto() <= 0;
}

// A bike without any body counts as still.
float MotoEstacionada::Rapidez() const {
    Ref<RigidBody> corpo = m_Moto->Controlador() ? m_Moto->Controlador()->bikeReferences.BikeRb : nullptr;
    if (!corpo) corpo = m_Moto->get<RigidBody>();
    return corpo ? corpo->velocity().length() : 0;
}

bool MotoEstacionada::Quieto() const {
    return Largada() && !m_Moto->DescidaArmada() && m_Moto->Controlador() && m_Moto->Controlador()->bikeIsGrounded &&
           Rapidez() < k_Parada;
}

bool MotoEstacionada::PodeDormir(float agora) const {
    const bool pilotoAMostra = std::ranges::any_of(
        m_RenderersDoPiloto, [](const Ref<Renderer>& desenho) { return desenho && desenho->isActiveAndEnabled(); });
    // A bike registered at 100 s sleeps at 103 s at the earliest. A refusal leaves the quiet timer
    // running, so the next scan asks again.
    return agora - m_RegistradaEm >= k_TempoParaAssentar && !pilotoAMostra;
}

bool MotoEstacionada::PrecisaAcordar() const {
    return !Largada() || Rapidez() > k_Andando || MudouDeLugar();
}

void MotoEstacionada::Dormir() {
    // Religar goes backwards, so on waking the animator is on before the animation and the
    // constraints.
    if (m_Piloto) m_PilotoDesligado.Desligar(m_Piloto->get<ConstraintRig>());
    m_PilotoDesligado.Desligar(m_Animacao);
    m_PilotoDesligado.Congelar(m_Piloto);
    // Asked at once, since the bike may already have stood long enough for its fenders to go off
    // too.
    DormindoA4Hz();
}

void MotoEstacionada::DormindoA4Hz() {
    if (m_ParaBarroDormindo || m_ParaBarros.empty() || m_Moto->ParadaHa() < m_ParaBarroDormeApos) return;
    m_ParaBarroDormindo = true;
    for (const Ref<Component>& paraBarro : m_ParaBarros) m_ParaBarroDesligado.Desligar(paraBarro);
}

void MotoEstacionada::Acordar() {
    m_PilotoDesligado.Religar();
    m_ParaBarroDesligado.Religar();
    m_ParaBarroDormindo = false;
}

bool MotoEstacionada::ChaveLigada() const {
    return SonoPorDistancia::k_Motos;
}

} // namespace KelsaVeiculos
