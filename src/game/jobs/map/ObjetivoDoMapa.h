#pragma once

#include "engine/Prelude.h"

#include "game/jobs/map/CategoriaDoMapa.h"

namespace KelsaMapa {

/// The two places that the player may be heading for, the job's waypoint and his own mark, as the maps see them.
class ObjetivoDoMapa {
public:
    /// What awaits at a job's waypoint. An unlisted pair is a delivery, with one warning.
    static CategoriaDoMapa Resolver(std::string_view dono, std::string_view nome);
    static CategoriaDoMapa CategoriaDoTrabalho();
    static bool TemTrabalho();
    static Vec3 Trabalho();

    static bool TemMarcado();
    static Vec3 Marcado();

    static bool AgulhaNoTrabalho();
    static CategoriaDoMapa CategoriaDaAgulha();
};

} // namespace KelsaMapa
