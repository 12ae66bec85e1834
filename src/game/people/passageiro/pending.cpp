#include "game/people/passageiro/PassageiroDeMoto.h"

// Stand-ins for the fall, the seated reactions and the limbs: without them he sits still and never falls.

namespace KelsaUber {

void PassageiroDeMoto::Cair() {}

// The fall.
void PassageiroDeMoto::ZerarQueda() {}
std::span<const Vec3> PassageiroDeMoto::OssosDoPilotoCaido() const {
    return {};
}
int PassageiroDeMoto::AtualizarAQueda(float) {
    return k_Parado;
}
void PassageiroDeMoto::PorOCorpoNaQueda(float) {}
void PassageiroDeMoto::SegurarAPoseDaMoto() {}
void PassageiroDeMoto::CorrigirNoChao(float) {}

} // namespace KelsaUber
