#include "game/police/bikes/MotoPolicialParada.h"

#include "engine/animation/Animator.h"
#include "engine/physics/RigidBody.h"
#include "game/police/MotoDaPolicia.h"
#include "game/police/bikes/PilotoDaMotoPolicial.h"
#include "game/vehicles/services/SonoPorDistancia.h"
#include "game/vehicles/services/sleep/MotoEstacionada.h"

namespace ZavivuvAzuv {

using KelsaVeiculos::MotoEstacionada;

MotoPolicialParada::MotoPolicialParada(Ref<MotoDaPolicia> moto)
    : Dorminhoco(moto->object(), MotoEstacionada::k_Dorme, MotoEstacionada::k_Acorda), m_Moto(moto),
      m_Piloto(moto->Piloto()) {}

bool MotoPolicialParada::ChaveLigada() const {
    return KelsaVeiculos::SonoPorDistancia::k_Motos;
}

bool MotoPolicialParada::Parada() const {
    const Ref<RigidBody> corpo = m_Moto->Corpo();
    return m_Moto->isActiveAndEnabled() && m_Moto->ModoAtual() == MotoDaPolicia::Modo::Parada &&
           (!corpo || corpo->isKinematic());
}

bool MotoPolicialParada::Quieto() const {
    return Parada() && m_Piloto && m_Piloto->Cacete() == PilotoDaMotoPolicial::EstadoDoCacetete::Guardado;
}

bool MotoPolicialParada::PodeDormir(float) const {
    // His bones are measured on his second frame; before that there is no seated pose to keep.
    return m_Piloto->Medido() || m_Piloto->Desistiu();
}

bool MotoPolicialParada::PrecisaAcordar() const {
    return !Parada() || MudouDeLugar();
}

void MotoPolicialParada::Dormir() {
    const Ref<Animator> animador = m_Piloto->animador;
    // Out of sight he may never have been posed on the seat: the pose kept is the whole one.
    if (animador) animador->evaluate(0);
    if (m_Piloto->enabled()) m_Piloto->Assentar();
    m_Desligadas.Desligar(m_Piloto);
    m_Desligadas.Congelar(animador);
}

void MotoPolicialParada::Acordar() {
    m_Desligadas.Religar();
}

} // namespace ZavivuvAzuv
