#include "game/people/passageiro/PassageiroDeMoto.h"

// Stand-ins for the fall, the seated reactions and the limbs: without them he sits still and never falls.

namespace KelsaUber {

void PassageiroDeMoto::Cair() {}

// The fall, the seated reactions and the limbs.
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
void PassageiroDeMoto::LerAManobra(float) {}
void PassageiroDeMoto::Molejo(float) {}
void PassageiroDeMoto::AplicarMolejo(float) {}
void PassageiroDeMoto::Respirar(float) {}
void PassageiroDeMoto::ManobraTronco(float) {}
void PassageiroDeMoto::OlharSentado(float, float) {}
void PassageiroDeMoto::NaoEntrarNoPiloto(float) {}
void PassageiroDeMoto::SuavizarOsMembros(float) {}
void PassageiroDeMoto::PernasEMaos(float) {}
void PassageiroDeMoto::ManobraMembros(float) {}
void PassageiroDeMoto::LimitarOTornozelo(const Ref<Transform>&, const Ref<Transform>&, const Ref<Transform>&) {}
void PassageiroDeMoto::MedirOPePlano() {}
void PassageiroDeMoto::Gestos() {}
void PassageiroDeMoto::LimitarTrancos(float) {}

} // namespace KelsaUber
