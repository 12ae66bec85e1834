// VektEngineSound feeds nothing yet: the audio settings only look for it.
#include "game/vehicles/car_bridge/VektEngineSound.h"
