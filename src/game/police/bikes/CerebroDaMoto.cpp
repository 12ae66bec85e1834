/*
 * Switches a chase brain and, when it reports one, its driver behaviour to the same enabled state
 * in a single call, so neither runs without the other; a brain with no driver is switched alone.
 */
#include "game/police/bikes/CerebroDaMoto.h"

#include "game/police/MotoDaPolicia.h"
#include "game/police/PoliceChaseForKqoVehicleAI.h"

namespace ZavivuvAzuv::CerebroDaMoto {

void Preparar(PoliceChaseForKqoVehicleAI& cerebro, Ref<SoundSource> sirene, Ref<SceneObject> viatura) {}

void Acionar(PoliceChaseForKqoVehicleAI& cerebro, MotoDaPolicia& moto, bool ligar, Ref<SceneObject> jogador) {
    cerebro.setEnabled(ligar);
    if (const Ref<Behaviour> motorista = cerebro.Motorista()) motorista->setEnabled(ligar);
}

void EntrarComSirene(PoliceChaseForKqoVehicleAI& cerebro, float segundos) {}

Ref<SceneObject> Alvo(const PoliceChaseForKqoVehicleAI& cerebro) {
    return nullptr;
}

} // namespace ZavivuvAzuv::CerebroDaMoto
