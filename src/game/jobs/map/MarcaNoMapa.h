#pragma once

#include "engine/Prelude.h"

#include "game/jobs/map/CategoriaDoMapa.h"

namespace KelsaMapa {

/// Puts its object on the maps while it is enabled.
class MarcaNoMapa : public Behaviour {
public:
    CategoriaDoMapa m_Categoria = CategoriaDoMapa::Personalizado1;
    std::string m_Nome;   ///< Empty for the object's name.
    bool m_Segue = false; ///< Otherwise the icon stays where the object was.

    static const std::vector<Ref<MarcaNoMapa>>& Todas();
    /// Grows with every change to them.
    static int Versao();

    CategoriaDoMapa Categoria() const { return m_Categoria; }
    const std::string& Nome() const { return m_Nome.empty() ? name() : m_Nome; }
    bool Segue() const { return m_Segue; }
    void DefinirCategoria(CategoriaDoMapa categoria);

    void onEnable();
    void onDisable();
};

} // namespace KelsaMapa
