/*
 * Answers that no blitz is under way: the queries return false, the GPS marking does nothing, and
 * Instancia gives null, which callers must handle.
 */
#include "engine/render/Camera.h"
#include "game/police/Blitz.h"
#include "game/police/GerenteDaBlitz.h"
#include "game/police/PainelDaBlitz.h"

namespace KelsaBlitz {

bool Blitz::TravaOVeiculo() {
    return false;
}

bool Blitz::JogadorNaAbordagem() {
    return false;
}

Ref<GerenteDaBlitz> GerenteDaBlitz::Instancia() {
    return nullptr;
}

void GerenteDaBlitz::MarcarAutoescolaNoGps() {}

} // namespace KelsaBlitz

namespace ZavivuvAzuv {

bool PainelDaBlitz::Aberto() {
    return false;
}

} // namespace ZavivuvAzuv
