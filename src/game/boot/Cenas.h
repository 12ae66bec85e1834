#pragma once

namespace KelsaBoot {

inline constexpr const char* k_CenaInicial = "Inicio";
inline constexpr const char* k_CenaDoMenu = "Menu";
inline constexpr const char* k_CenaDaCidade = "Cidade";

} // namespace KelsaBoot
