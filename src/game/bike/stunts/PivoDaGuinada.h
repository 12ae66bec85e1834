#pragma once

#include "engine/Prelude.h"

namespace Brivo_Pro {
class BrivoBikeController;
}

namespace KelsaBikeIntegration {

/// One stunt's claim on the point that a bike yaws about, which all stunts share.
class PivoDaGuinada {
public:
    /// False, changing nothing, while another stunt holds it.
    bool Tomar(Brivo_Pro::BrivoBikeController& moto, Ref<Transform> ponto);
    void Soltar(Brivo_Pro::BrivoBikeController& moto);

private:
    Ref<Transform> m_Meu;
};

} // namespace KelsaBikeIntegration
