#pragma once

#include "engine/Prelude.h"

namespace KelsaBikeIntegration {

/// One exhaust that a bike can carry.
struct OpcaoDeEscapamento {
    std::string Id;
    bool CanoDireto = false;
};

/// Keeps a bike's exhaust tip, glow and sound in step with the exhaust that is mounted.
class EscapamentosDaMoto : public Behaviour {
public:
    std::string idDaPeca = "escapamento";
    std::vector<OpcaoDeEscapamento> opcoes; ///< The first is the factory's.
    Ref<Transform> ponteira;

    /// Null when none is.
    const OpcaoDeEscapamento* Montada() const;
    bool SomDoCanoDireto() const;
};

} // namespace KelsaBikeIntegration
