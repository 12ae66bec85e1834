#pragma once

#include "engine/Prelude.h"

namespace engine {
class UiGroup;
} // namespace engine

namespace KelsaUI {

/// Tells the player, once a run and over any screen, that his progress could not be written: without it he would
/// believe it kept. The store keeps what changed and tries again at each save, so the card only warns.
class AvisoDeGravacao final : public Behaviour {
public:
    static constexpr const char* k_Titulo = "NÃO FOI POSSÍVEL SALVAR";
    static constexpr const char* k_Texto =
        "Seu progresso não está sendo guardado neste aparelho. Confira o espaço livre: o jogo tenta salvar de novo "
        "sozinho.";
    static constexpr float k_Duracao = 7; ///< Seconds on screen.

    static void NoBoot();
    /// 0 to 1; 0 without a card.
    static float Opacidade();
    /// Cards shown this run: 0 or 1.
    static int Mostrados();

    void onUpdate();

private:
    static void AoSalvar(bool gravou);
    static void Mostrar();
    static Ref<AvisoDeGravacao> Montar();

    Ref<UiGroup> m_Grupo;
    float m_Inicio = 0; ///< Unscaled.
};

} // namespace KelsaUI
