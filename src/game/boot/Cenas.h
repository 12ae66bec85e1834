#pragma once

namespace KelsaBoot {

inline constexpr const char* k_CenaInicial = "Inicio";
inline constexpr const char* k_CenaDoMenu = "Menu";
inline constexpr const char* k_CenaDaCidade = "Cidade";
/// In place of the start, when another game holds the profile.
inline constexpr const char* k_CenaDoPerfilEmUso = "PerfilEmUso";
/// The traffic on a ring road by itself. It brings its own systems, so it is not the city.
inline constexpr const char* k_CenaDemoDoTrafego = "DemoDoTrafego";
/// The road-block officer walking, riding and driving on a yard of his own; it is not the city either.
inline constexpr const char* k_CenaDoEnsaioDosPoliciais = "EnsaioDosPoliciais";
/// The chop shop's walled yard, the player's bike and a bike to steal, for the partner's errand; not the city.
inline constexpr const char* k_CenaDoEnsaioDoDesmanche = "EnsaioDoDesmanche";

/// The car package's demo scenes are named with this first: none of them is the city.
inline constexpr const char* k_PrefixoDasCenasDeDemo = "Vekt_Demo/";
/// The spare kits' demo scenes are named with this first: none of them is the city either.
inline constexpr const char* k_PrefixoDasCenasDosKits = "Kits/";

} // namespace KelsaBoot
