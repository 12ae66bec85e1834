#include "game/car/lights/Vekt_Lights.h"

void Vekt_Lights::RegisterLight(Ref<Vekt_Light>) {}
