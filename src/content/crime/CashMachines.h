#pragma once

#include "engine/Prelude.h"

#include <vector>

namespace KelsaXJ6 {
class CaixaEletronico;
}

namespace content {

/// The cash machines' models, charge, bundles, blast effects and sounds.
void installCashMachines();

/// The town's three cash machines, by the petrol station, the bank and the church square.
std::vector<Ref<KelsaXJ6::CaixaEletronico>> addCashMachines(SceneObject& world);

} // namespace content
