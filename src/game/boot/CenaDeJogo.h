#pragma once

#include "engine/Prelude.h"

namespace KelsaBoot {

/// The registry through which every system of the city comes to life.
///
/// A system registers a boot that creates it when it is missing. Boots run more than once, so each checks first:
///
///     void Sistema::CriarSozinho() {
///         if (!CenaDeJogo::Ativa()) return CenaDeJogo::AoEntrar(CriarSozinho);
///         if (s_Instancia) return;
///         ...
///     }
class CenaDeJogo {
public:
    using Boot = Callback<>;

    /// Raised once for each entry into the city, before that entry's boots.
    static Static<Event<>> AntesDeEntrar;
    /// Raised when the way in from the menu has ended and the player can move: for work that nothing on the way in
    /// needs, which would otherwise lengthen it.
    static Static<Event<>> AoChegar;

    /// Any named scene but the start screen, the menu and the traffic's demo.
    static bool EhDeJogo(Scene cena);
    /// City systems may create themselves: the city is the active scene, or a boot is being run ahead of it.
    static bool Ativa();
    /// A boot is being run ahead of the city, so its objects and the player are not there yet.
    static bool AntesDaCidade();
    /// Of the spread early run, 0..1.
    static float ProgressoDosBoots();

    /// Runs the boot now when `Ativa`, else at the next entry; and again on every later entry.
    static void AoEntrar(Boot boot);

    /// The early run, while the city loads, to be stepped once a frame. Past the cap the rest runs in one frame.
    static Routine RodarBootsAdiadosEspalhado(double msPorQuadro, float tetoEmSegundos);
    /// The same run in one go.
    static void RodarBootsAdiados();

    static void Reiniciar();

private:
    static void AoCarregarCena(Scene cena, LoadMode modo);
    static void Rodar(std::string_view quando, bool ultimaChance);
    static void RodarUm(const Boot& boot);
    static void RodarLista(const std::vector<Boot>& boots, std::string_view quando);
    static void RodarDeNovoNaVolta();
};

} // namespace KelsaBoot
