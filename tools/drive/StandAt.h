#pragma once

namespace KelsaBlitz {
class LugarDaBlitz;
}
namespace KelsaVeiculos {
class VeiculoDaGaragem;
}

namespace drive {

/// Stands the vehicle he rides still at that point of a road-block place's frame, facing along the watched lane.
void standAt(const KelsaVeiculos::VeiculoDaGaragem& vehicle, const KelsaBlitz::LugarDaBlitz& lugar, float along,
             float lateral);

} // namespace drive
