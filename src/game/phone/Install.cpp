#include "game/phone/Install.h"

#include "game/phone/shell/CelularNq2.h"

namespace KelsaCelular {

void install() {
    Startup::add(StartupStage::AfterFirstScene, CelularNq2::CriarSozinho);
}

} // namespace KelsaCelular
