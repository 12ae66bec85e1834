#pragma once

#include "engine/Prelude.h"

namespace engine {
class SoundSource;
}

namespace ZavivuvAzuv {

class MotoDaPolicia;
class PoliceChaseForKqoVehicleAI;

/// What a police motorcycle asks of the chase brain that rides it, in one place.
namespace CerebroDaMoto {

/// Sets a new bike's brain up: no explosion, the car's siren on the bike's own source, and the bike's distances.
void Preparar(PoliceChaseForKqoVehicleAI& cerebro, Ref<SoundSource> sirene, Ref<SceneObject> viatura);
/// Switches the brain and its driver on in the chase, aimed at the player when one is given, and off otherwise.
void Acionar(PoliceChaseForKqoVehicleAI& cerebro, MotoDaPolicia& moto, bool ligar, Ref<SceneObject> jogador);
/// The siren fades in over this many seconds when the chase starts.
void EntrarComSirene(PoliceChaseForKqoVehicleAI& cerebro, float segundos);
/// The player the brain chases, or null.
Ref<SceneObject> Alvo(const PoliceChaseForKqoVehicleAI& cerebro);

} // namespace CerebroDaMoto
} // namespace ZavivuvAzuv
