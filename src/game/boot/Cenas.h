#pragma once

namespace KelsaBoot {

inline constexpr const char* k_CenaInicial = "Inicio";
inline constexpr const char* k_CenaDoMenu = "Menu";
inline constexpr const char* k_CenaDaCidade = "Cidade";
/// The traffic on a ring road by itself. It brings its own systems, so it is not the city.
inline constexpr const char* k_CenaDemoDoTrafego = "DemoDoTrafego";

} // namespace KelsaBoot
