#pragma once

#include "engine/Prelude.h"

#include <string_view>

namespace engine {
class Label;
class UiRect;
} // namespace engine

namespace KelsaXJ6 {
class ArcoDoBotao;
class CirculoDoT;
class ToqueDeSegurar;
} // namespace KelsaXJ6

namespace KelsaMissaoMotoca {

/// The bench repair's hold-to-work button: a round CONSERTAR with its progress ring, a hint above and the step below,
/// on a screen of its own under the cut-scene's.
class BotaoDeConserto : public Behaviour {
public:
    static constexpr Color Fundo{0.035f, 0.066f, 0.077f, 0.92f};
    static constexpr Color Teal{0.29f, 0.9f, 0.79f, 1};
    static constexpr Color Verde{0.43f, 0.96f, 0.73f, 1};
    static constexpr Color Cinza{0.67f, 0.76f, 0.77f, 1};

    /// Counts as held.
    bool Forcar = false;

    /// Made inactive.
    static Ref<BotaoDeConserto> Criar();
    /// Every frame while it should be seen.
    void Mostrar(std::string_view passo, float progresso);
    void Esconder();

    bool Aberto() const;
    /// A finger on it, `Forcar`, or E held in keyboard-and-mouse mode.
    bool Segurando() const;

    Ref<UiRect> Grupo() const { return m_Grupo; }
    Ref<KelsaXJ6::CirculoDoT> Botao() const { return m_Botao; }
    Ref<KelsaXJ6::ArcoDoBotao> Arco() const { return m_Arco; }
    Ref<KelsaXJ6::ToqueDeSegurar> Toque() const { return m_Toque; }
    Ref<Label> Peca() const { return m_Peca; }
    Ref<Label> Dica() const { return m_Dica; }

private:
    void Montar();

    Ref<UiRect> m_Grupo;
    Ref<KelsaXJ6::CirculoDoT> m_Botao;
    Ref<KelsaXJ6::ArcoDoBotao> m_Arco;
    Ref<KelsaXJ6::ToqueDeSegurar> m_Toque;
    Ref<Label> m_Rotulo, m_Peca, m_Dica;
    float m_Entrada = 0;
};

} // namespace KelsaMissaoMotoca
