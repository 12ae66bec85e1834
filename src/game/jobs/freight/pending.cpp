#include "game/jobs/freight/CarretoTransportadora.h"

namespace KelsaCarreto {

const std::vector<Ref<CarretoTransportadora>>& CarretoTransportadora::Todas() {
    static const std::vector<Ref<CarretoTransportadora>> vazia;
    return vazia;
}

std::string CarretoTransportadora::Nome() const {
    return name();
}

Vec3 CarretoTransportadora::Posicao() const {
    return transform()->position();
}

} // namespace KelsaCarreto
