#include "game/people/GerenteDoUberMoto.h"
#include "game/people/ParceiroDoJogador.h"

namespace KelsaUber {

bool GerenteDoUberMoto::TravaAMoto() {
    return false;
}

bool GerenteDoUberMoto::BloqueiaMontar(Ref<KelsaBikeIntegration::LqmBikeDriveSource> moto) {
    return false;
}

bool GerenteDoUberMoto::SeguraADescida(Ref<KelsaBikeIntegration::LqmBikeDriveSource> moto) {
    return false;
}

} // namespace KelsaUber

namespace KelsaParceiro {

Ref<Behaviour> ParceiroDoJogador::Corpo() {
    return nullptr;
}

} // namespace KelsaParceiro
