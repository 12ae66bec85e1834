#pragma once

#include "engine/Prelude.h"

namespace KelsaVadarez {

/// One model that a part can be swapped for.
struct OpcaoDaPeca {
    std::string Id;
};

struct PecaDaMoto {
    std::string Id;
    std::vector<OpcaoDaPeca> Opcoes; ///< The first is the factory's.
};

/// A bike's list of workshop parts, on its root object.
class PecasDaMoto : public Behaviour {
public:
    bool SemCustomizacao() const;
    /// The key under which its customisation is saved.
    std::string Id() const;
    const PecaDaMoto* Peca(std::string_view idDaPeca) const;
    const OpcaoDaPeca* OpcaoAtual(std::string_view idDaPeca) const;
};

} // namespace KelsaVadarez
