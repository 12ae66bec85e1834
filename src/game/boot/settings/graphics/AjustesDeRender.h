#pragma once

#include "engine/Prelude.h"

namespace KelsaUI {

/// Switches ambient occlusion directly, past the player's settings, and puts it back afterwards.
class AjustesDeRender : public Resource {
public:
    static constexpr std::string_view Caminho = "AjustesDeRender";

    /// The quality levels that it acts on, by index.
    std::vector<int> m_Oclusao;

    /// Null when the resource is missing.
    static Asset<AjustesDeRender> Instancia();

    bool TemOclusao() const;
    void UsarOclusao(bool ligada) const;
    /// One flag for each entry of `m_Oclusao`, for `Repor`.
    std::vector<bool> Fotografar() const;
    void Repor(const std::vector<bool>& foto) const;
};

} // namespace KelsaUI
