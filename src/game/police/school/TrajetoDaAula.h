#pragma once

#include "engine/Prelude.h"
#include "game/police/Habilitacao.h"

namespace KelsaAutoEscola {

struct Parada;

/// A lesson's route, read from named objects of the scene: the start first, the finish last; point i ends leg i.
class TrajetoDaAula {
public:
    static constexpr std::string_view PrefixoMoto = "PointTrajetoMoto";
    static constexpr std::string_view PrefixoCarro = "PointTrajetoCarro";
    static constexpr std::string_view PointLargadaMoto = "InicioAulaMoto";
    static constexpr std::string_view PointChegadaMoto = "Fim";
    /// The car's route is a loop: this is its start and its finish.
    static constexpr std::string_view PointLargadaCarro = "Inicio/Chegada";

    /// A route whose points all lie within reach of its start has only its start: it is not set up.
    static std::vector<Vec3> Ler(TipoDeAula tipo);
    /// One scan for both, which the lesson then takes with `PegarDoPainel`.
    static void LerAmbos(std::vector<Vec3>& carro, std::vector<Vec3>& moto);
    /// The route read by the choice screen; empty when there is none. Both are forgotten.
    static std::vector<Vec3> PegarDoPainel(TipoDeAula tipo);
    static float Comprimento(const std::vector<Vec3>& rota);
    /// The first run of digits as a number; -1 without one.
    static int NumeroNoNome(std::string_view nome);
    /// The leg that runs over the plank, or -1.
    static int PernaDaPrancha(const std::vector<Vec3>& rota);
    /// The leg that a stop line belongs to, or -1.
    static int PernaDaParada(const std::vector<Vec3>& rota, const Parada& parada);
    /// How near a point of this kind of route must be come to count.
    static float Raio(TipoDeAula tipo);
    /// The squared distance by which a point is reached: its height counts half.
    static float AoQuadrado(Vec3 a, Vec3 b);

private:
    struct Varredura;
    static std::vector<Vec3> Montar(TipoDeAula tipo, const Varredura& varredura);
};

} // namespace KelsaAutoEscola
