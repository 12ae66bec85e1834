#pragma once

#include "engine/Prelude.h"

class Qzt_Waypoint;

namespace KelsaMapa {

/// Takes the lanes under "Qzt_LanesMap" away from traffic, and remembers them for the road graph.
class FaixasSoDoGps {
public:
    static constexpr const char* NomeDaRaiz = "Qzt_LanesMap";

    /// Empty unless the cut was made in that scene.
    static std::span<const Ref<Qzt_Waypoint>> WaypointsSoDoGps(Scene cena);
    /// Replaces each of the two links that was cut from the waypoint with what it was.
    static void LigacoesOriginais(Scene cena, Ref<Qzt_Waypoint> waypoint, Ref<Qzt_Waypoint>& proximo,
                                  Ref<Qzt_Waypoint>& conversao);

    /// Doing it again in the same scene changes nothing.
    static void Isolar();
    static void Esquecer();
    static std::string CaminhoDe(const SceneEntity& objeto);

    static void AoIniciar();
};

} // namespace KelsaMapa
