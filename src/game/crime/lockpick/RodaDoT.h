#pragma once

#include "engine/Prelude.h"
#include "engine/ui/Graphic.h"

#include <array>

namespace engine {
class Label;
class UiRect;
} // namespace engine

namespace KelsaXJ6 {

class AnelDaMicha;
class DesafioDaMicha;

/// A filled circle, or a pill when its rectangle is not square, with an optional border round it.
class CirculoDoT : public Graphic {
public:
    Color Borda{0, 0, 0, 0};
    float LarguraDaBorda = 0;

protected:
    void buildMesh(UiMesh& mesh) override;
};

/// The lock-pick's panel: the timing ring, the hits out of six, three miss dots, a large tap button, a small give-up
/// button and a hint. It judges nothing: it forwards presses to the mission and shows what the mission tells it.
class RodaDoT : public Behaviour {
public:
    static constexpr Color Fundo{0.035f, 0.066f, 0.077f, 0.92f};
    static constexpr Color Cartao{0.1f, 0.15f, 0.17f, 0.95f};
    static constexpr Color Ambar{0.29f, 0.9f, 0.79f, 1};
    static constexpr Color Vermelho{1, 0.39f, 0.4f, 1};
    static constexpr Color Verde{0.43f, 0.96f, 0.73f, 1};
    static constexpr Color Cinza{0.67f, 0.76f, 0.77f, 1};
    static constexpr float k_Anel = 0.7f;

    /// "Roda do T", built and hidden.
    static Ref<RodaDoT> Criar();

    void Mostrar(Callback<> bater, Callback<> desistir);
    /// Every frame of the lock-pick: the ring, the count, the dots and, outside a flash, the button.
    void Atualizar(const DesafioDaMicha* d, bool pronto);
    /// Flashes the answer to a tap for 0.32 s.
    void Resposta(bool certo, int erros);
    /// The lock is open: presses are ignored and the panel closes itself 0.55 s later.
    void Concluir();
    void Fechar();
    bool Aberta() const;
    /// The wheel last shown, while it is open; null otherwise.
    static Ref<RodaDoT> NaTela();
    /// The left edge, in pixels, of its ring and tap button on the screen.
    float BordaEsquerda() const;
    Ref<UiRect> Anel() const;
    Ref<UiRect> Botao() const;
    /// A press on the ring or the tap button.
    void Tocar();
    void Desistir();

    void onUpdate();

private:
    void Montar();
    void Pintar(const Ref<CirculoDoT>& circulo, Color cor);
    void Rotular(std::string_view texto, Color cor);
    /// On a screen short for its width SAIR would sit on the HUD's strip: the wheel rises clear of it.
    void AfastarDaFaixa();

    static inline Static<Ref<RodaDoT>> s_NaTela;

    Ref<UiRect> m_Grupo;
    Ref<AnelDaMicha> m_Anel;
    Ref<Label> m_Contagem;
    Ref<Label> m_Dica;
    Ref<Label> m_Rotulo;
    Ref<CirculoDoT> m_Botao;
    Ref<CirculoDoT> m_Sair;
    std::array<Ref<CirculoDoT>, 3> m_Erros;
    Transient<Callback<>> m_Bater;
    Transient<Callback<>> m_Desistir;
    float m_FlashAte = 0;
    float m_Entrada = 0;
    float m_FecharEm = -1;
    float m_Socou = -10;
    bool m_UltimoAcerto = false;
    bool m_Concluiu = false;
    int m_AcertosEscritos = -1;
};

} // namespace KelsaXJ6
