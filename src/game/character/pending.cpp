#include "game/character/GuardaRoupaDasCasas.h"
#include "game/character/TelaDoGuardaRoupa.h"

namespace KelsaPersonagem {

Vec3 GuardaRoupaDasCasas::PontoNoMapa(KelsaEconomia::CasasDoJogador::Casa casa) {
    return casa == KelsaEconomia::CasasDoJogador::Casa::Padrao ? Vec3(355.8f, 3.21f, 491.6f)
                                                               : Vec3(610.54f, 34.86f, 671.14f);
}

bool TelaDoGuardaRoupa::Aberta() {
    return false;
}

} // namespace KelsaPersonagem
