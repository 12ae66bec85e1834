#include "game/police/Blitz.h"
#include "game/police/Captura.h"

namespace ZavivuvAzuv {

bool Captura::Prendendo() {
    return false;
}

} // namespace ZavivuvAzuv

namespace KelsaBlitz {

bool Blitz::TravaOVeiculo() {
    return false;
}

} // namespace KelsaBlitz
