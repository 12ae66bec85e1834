#pragma once

#include "engine/Prelude.h"

namespace KelsaVadarez {

class PecasDaMoto;
struct OpcaoDaPeca;
struct PecaDaMoto;

/// A component of a bike that hears when another option of one of its parts is fitted.
class IOuvinteDaVadarez {
public:
    virtual ~IOuvinteDaVadarez() = default;
    virtual void AoMudarOpcao(Ref<PecasDaMoto> pecas, const PecaDaMoto* peca, const OpcaoDaPeca* opcao) = 0;
};

} // namespace KelsaVadarez
