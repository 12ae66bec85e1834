// ControlesDeToque does nothing yet: the interface sounds only look for it.
#include "game/controls/ControlesDeToque.h"
