#pragma once

#include "engine/Prelude.h"

namespace engine {
class Canvas;
class UiRect;
} // namespace engine

namespace KelsaControles {

/// The drawer at the bottom of the screen for a vehicle's lesser buttons: ignition, lights, horn, stereo. Other
/// features build and show them; the drawer finds them by name, moves them into its row and keeps them there.
class GavetaDoVeiculo : public Behaviour {
public:
    static constexpr int kOrder = 31985; // After the buttons' owners, before the HUD's art and layout.
    static constexpr int k_Lugares = 8;

    /// Takes a button that was just built, if it has one of the drawer's names.
    static void Adotar(Ref<UiRect> botao);
    static void CriarSozinho();

    void Alternar() { m_Aberta = !m_Aberta; }

    void onCreate();
    void onUpdate();
    void onLateUpdate();

private:
    struct Planejado {
        Ref<UiRect> Botao;
        Vec2 Tamanho;
        Vec2 Lugar;
    };

    /// A second button for a slot that is taken, such as another bike's ignition. It waits, scaled to nothing.
    struct Reserva {
        Ref<UiRect> Botao;
        int Indice = 0;
    };

    void Montar();
    /// Whether it found any.
    bool Recolher(bool todos);
    void ProcurarOQueFalta();
    void AdotarAgora(Ref<UiRect> botao);
    void PorNaFileira(UiRect& botao) const;
    void TrocarPeloLigado();
    int Assinatura() const;
    void Planejar();
    void Impor();
    float FaixaDoHome() const;
    void Deslizar();

    Ref<Canvas> m_Canvas;
    Ref<UiRect> m_Painel;
    Ref<UiRect> m_Fileira;
    Ref<UiRect> m_Alca;
    Ref<Transform> m_Seta;

    std::array<Ref<UiRect>, k_Lugares> m_PorIndice;
    std::vector<Reserva> m_Reservas;
    std::vector<Planejado> m_Plano;
    int m_Assinatura = 0; ///< Of the buttons when the plan was made.

    bool m_Aberta = false;
    float m_Desloc = 0; ///< 0 closed, 1 open.
    float m_FaixaDoHome = -1;

    bool m_Faltando = true;
    bool m_FaltaNoOutro = false; ///< An empty slot was skipped because it belongs to the other kind of vehicle.
    float m_Proxima = 0;         ///< Unscaled time of the next search.
    float m_Espera = 0;
    bool m_EmVeiculoAntes = false;
    bool m_EmCarroAntes = false;
};

} // namespace KelsaControles
