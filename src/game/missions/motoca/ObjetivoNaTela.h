#pragma once

#include "engine/Prelude.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Label;
class Picture;
class UiGroup;
} // namespace engine

namespace KelsaMissaoMotoca {

/// The mission's objective bar at the top of the screen: "VOZOZU ROVO  ·  " and the text, clear of the HUD.
class ObjetivoNaTela : public Behaviour {
public:
    static constexpr float k_DoTopo = 14;
    static constexpr float k_Altura = 44;
    static constexpr float k_LarguraMax = 760;
    static constexpr float k_LarguraMin = 380;
    static constexpr float k_Folga = 8;
    static constexpr int k_Ordem = 240;
    static constexpr float k_Deslize = 0.35f;
    static constexpr float k_Acima = 30;

    /// Makes "Objetivo da missao do Motoca" under `pai`.
    static Ref<ObjetivoNaTela> Criar(Ref<Transform> pai);
    /// None or empty hides the bar; an unchanged text is ignored.
    void Mostrar(std::optional<std::string_view> texto);
    const std::optional<std::string>& Atual() const { return m_Atual; }
    Ref<Picture> Faixa() const { return m_Faixa; }
    /// The last placement found a free spot.
    bool NoLivre() const { return m_NoLivre; }
    /// The last placement, for the log.
    const std::string& Lugar() const { return m_Lugar; }
    /// It has an objective and nothing hides it: it is shown, or on its way in.
    bool Visivel() const { return m_Quer; }
    /// Below the top of the safe area, in canvas units.
    float Descida() const { return m_Descida; }

    void onEnable();
    void onDisable();
    void onLateUpdate();

private:
    void Montar();
    void Checar(float agora);
    void Medir();
    void Por(float descida, float largura, bool livre, int retangulos);
    void AoMudarOHud() { m_HudMudou = true; }

    Ref<Picture> m_Faixa;
    Ref<Label> m_Texto;
    Ref<UiGroup> m_Grupo;
    std::optional<std::string> m_Atual;
    float m_Desde = 0;
    bool m_NoLivre = true;
    std::string m_Lugar;
    float m_Descida = k_DoTopo;
    int32_t m_Assinatura = std::numeric_limits<int32_t>::min();
    float m_MedirEm = -1;
    bool m_HudMudou = false;
    bool m_Quer = false;
    /// Of the objective shown, for the layout's signature, so that no frame copies the text.
    size_t m_HashDoTexto = 0;
};

} // namespace KelsaMissaoMotoca
