#include "game/police/blitz/policial/PolicialEmRepouso.h"

#include "engine/animation/Animator.h"
#include "game/police/blitz/policial/PolicialDaBlitz.h"
#include "game/vehicles/services/SonoPorDistancia.h"
#include "game/vehicles/services/sleep/MotoEstacionada.h"

namespace KelsaBlitz {

using KelsaVeiculos::MotoEstacionada;

// As the parked police bikes beside him; he looks at a rider within 50 m of the block, so he is awake there anyway.
PolicialEmRepouso::PolicialEmRepouso(Ref<PolicialDaBlitz> policial)
    : Dorminhoco(policial->object(), MotoEstacionada::k_Dorme, MotoEstacionada::k_Acorda), m_Policial(policial) {}

bool PolicialEmRepouso::ChaveLigada() const {
    return KelsaVeiculos::SonoPorDistancia::k_Policiais;
}

bool PolicialEmRepouso::Quieto() const {
    return m_Policial->isActiveAndEnabled() && m_Policial->EmRepouso();
}

bool PolicialEmRepouso::PrecisaAcordar() const {
    return !Quieto() || MudouDeLugar();
}

void PolicialEmRepouso::Dormir() {
    m_Policial->PosarAgora();
    m_Desligadas.Congelar(m_Policial->Animador());
}

void PolicialEmRepouso::Acordar() {
    m_Desligadas.Religar();
}

} // namespace KelsaBlitz
