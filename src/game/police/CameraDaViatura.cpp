#include "game/police/CameraDaViatura.h"

#include "engine/render/Camera.h"

namespace ZavivuvAzuv {

Ref<Camera> CameraDaViatura::DaTela() {
    const Ref<Camera> naTela = CameraNaTela();
    return naTela ? naTela : Camera::main();
}

} // namespace ZavivuvAzuv
