#pragma once

#include "engine/Prelude.h"
#include "engine/ui/Label.h"

namespace KelsaIdioma {

/// The filter that makes a label show its translation. It attaches itself to every label that has no filter yet.
class TradutorDeTextos : public TextFilter {
public:
    /// For what the player types, which must be shown as typed.
    class SemTraducao : public TextFilter {
    public:
        std::string filter(const std::string& texto) const override { return texto; }
    };

    /// For a label whose word has a meaning of its own there (`Idioma::TraduzirNoContexto`).
    class NoContexto : public TextFilter {
    public:
        std::string Contexto;
        std::string filter(const std::string& texto) const override;
    };

    std::string filter(const std::string& texto) const override;

    static void NoBoot();
    static void Zerar();
};

} // namespace KelsaIdioma
