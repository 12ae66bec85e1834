#include "game/police/Captura.h"

namespace ZavivuvAzuv {

bool Captura::Prendendo() {
    return false;
}

} // namespace ZavivuvAzuv
