#pragma once

#include "engine/Prelude.h"

#include <optional>
#include <string>
#include <string_view>

namespace KelsaMissaoMotoca {

/// The mission's objective bar at the top of the screen: "VOZOZU ROVO  ·  " and the text, clear of the HUD.
class ObjetivoNaTela : public Behaviour {
public:
    static constexpr float k_DoTopo = 14;
    static constexpr float k_Altura = 44;
    static constexpr float k_LarguraMax = 760;
    static constexpr float k_LarguraMin = 380;
    static constexpr float k_Folga = 8;

    /// Makes "Objetivo da missao do Motoca" under `pai`.
    static Ref<ObjetivoNaTela> Criar(Ref<Transform> pai);
    /// None or empty hides the bar; an unchanged text is ignored.
    void Mostrar(std::optional<std::string_view> texto);
    const std::optional<std::string>& Atual() const;
    bool NoLivre() const;
    const std::string& Lugar() const;

    void onEnable();
    void onDisable();
    void onLateUpdate();
};

} // namespace KelsaMissaoMotoca
