/*
 * Gives the interactive map's calls bodies that do nothing: building and recentring change no
 * state, and positions come back as a default Vec2.
 */
#include "engine/ui/Sprite.h"
#include "game/jobs/map/MapaInterativo.h"

namespace KelsaTrabalhos {

void MapaInterativo::Montar(Asset<Sprite> mapa, Bounds mundo, Asset<Sprite> pino, Asset<Sprite> disco,
                            Color corDoDestino) {}

void MapaInterativo::Recentralizar(bool naHora) {}

Vec2 MapaInterativo::NaAreaDoMundo(Vec3 mundo, float lado) const {
    return {};
}

} // namespace KelsaTrabalhos
