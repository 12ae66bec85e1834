#pragma once

#include "game/jobs/map/PontoDoMapa.h"

namespace KelsaMapa {

/// Finds the city's places: by name, among the scene's roots and two levels into its three root groups, and by asking
/// the services that know their own. Names are compared trimmed.
class VarreduraDoMapa {
public:
    static constexpr const char* NomeDoPontoDasEncomendas = "PointEncomendas";

    /// Every object of the loaded scenes, active or not, with the name it had.
    struct Foto {
        std::vector<Ref<Transform>> Todos;
        std::vector<std::string> Nomes;
    };

    /// Refills `saida` with the fixed places, and `faltaram` with the expected ones that are missing. Returns the
    /// milliseconds it took.
    static double Varrer(PontosDoMapa& saida, std::vector<std::string>* faltaram = nullptr);
    static std::string NomeLegivel(CategoriaDoMapa categoria);

    static Ref<Transform> AcharPorNome(std::string_view alvo);
    /// Ignores case.
    static Ref<Transform> AcharNosGrupos(std::string_view alvo);

    /// One search shared by the many look-ups of the city's start, and dropped when it goes unused for a while.
    /// Empty, but never null, ahead of the city.
    static std::shared_ptr<const Foto> TodosOsTransforms();
    static void Esquecer();

    static void SoltarAFotoNoBoot();
    /// Every frame.
    static void SoltarSemUso();
};

} // namespace KelsaMapa
