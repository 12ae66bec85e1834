#include "game/bike/tuning/AppMolejo.h"
#include "game/bike/tuning/BarraDoMolejo.h"
#include "game/bike/tuning/Dinamometro.h"
#include "game/bike/tuning/ModuloZevova.h"

#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/phone/apps/music/AppSpotfile.h"

namespace KelsaBikeIntegration {

bool Dinamometro::NoDinamometro() {
    return false;
}

} // namespace KelsaBikeIntegration

namespace KelsaCelular {

// AppMolejo: until the body spring's app is built, it only installs the apps before it.
void AppMolejo::Instalar() {
    AppSpotfile::Instalar();
}

// BarraDoMolejo: no bar is ever made until it is built.
Ref<BarraDoMolejo> BarraDoMolejo::Instancia() {
    return nullptr;
}

bool BarraDoMolejo::Ativa() const {
    return false;
}

void BarraDoMolejo::Esconder() {}

} // namespace KelsaCelular
