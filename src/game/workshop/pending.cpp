#include "engine/platform/Files.h"
#include "game/workshop/TuningDoCarro.h"
#include "game/workshop/Vadarez.h"

namespace KelsaVadarez {

bool Vadarez::Aberta() {
    return false;
}

} // namespace KelsaVadarez

namespace KelsaVadarez {

bool Vadarez::PontoNoMapa(Vec3& ponto) {
    return false;
}

void Vadarez::AlternarSom(Ref<TuningDoCarro> tuning) {}

} // namespace KelsaVadarez
