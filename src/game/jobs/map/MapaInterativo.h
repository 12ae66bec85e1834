#pragma once

#include "engine/Prelude.h"

namespace engine {
class Sprite;
}

namespace KelsaTrabalhos {

/// The big city map, which the player pans and zooms.
class MapaInterativo : public Behaviour {
public:
    /// Only the first call does anything.
    void Montar(Asset<Sprite> mapa, Bounds mundo, Asset<Sprite> pino, Asset<Sprite> disco, Color corDoDestino);
    void Recentralizar(bool naHora);
    /// From the area's centre.
    Vec2 NaAreaDoMundo(Vec3 mundo, float lado) const;
};

} // namespace KelsaTrabalhos
