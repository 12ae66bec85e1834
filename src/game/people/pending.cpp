#include "game/people/GerenteDoUberMoto.h"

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
