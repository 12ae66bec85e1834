#pragma once

#include "engine/Prelude.h"

namespace KelsaCarreto {

/// A freight depot.
class CarretoTransportadora : public Behaviour {
public:
    std::string m_Endereco;

    static const std::vector<Ref<CarretoTransportadora>>& Todas();
    std::string Nome() const;
    Vec3 Posicao() const;
};

} // namespace KelsaCarreto
