#pragma once

#include "engine/Prelude.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvent.h"

namespace engine {
class Label;
class UiRect;
} // namespace engine

namespace KelsaXJ6 {

class CirculoDoT;

/// A progress ring drawn into its own mesh: the whole track, then the part done, clockwise from the top.
class ArcoDoBotao : public Graphic {
public:
    float Progresso = 0;
    float Largura = 9;
    Color Trilho{0, 0, 0, 0.35f};

    /// How many quads an arc of that sweep is cut into.
    static int Pedacos(float graus);

protected:
    void buildMesh(UiMesh& mesh) override;
};

/// Tells whether a finger holds the button it sits on. A second finger takes the hold over from the first.
class ToqueDeSegurar : public Behaviour, public PressListener {
public:
    static constexpr int k_Nenhum = std::numeric_limits<int32_t>::min();

    bool Segurando() const { return m_Dedo != k_Nenhum; }

    void onPress(PointerEvent& e) override;
    void onRelease(PointerEvent& e) override;
    void onDisable() { m_Dedo = k_Nenhum; }

private:
    int m_Dedo = k_Nenhum;
};

/// The chop shop's hold-to-work button: a round DESMANCHAR with its progress ring, a hint above and the current
/// part below, on a screen of its own.
class BotaoDeSegurar : public Behaviour {
public:
    static constexpr Color Fundo{0.035f, 0.066f, 0.077f, 0.92f};
    static constexpr Color Ambar{0.29f, 0.9f, 0.79f, 1};
    static constexpr Color Verde{0.43f, 0.96f, 0.73f, 1};
    static constexpr Color Cinza{0.67f, 0.76f, 0.77f, 1};

    /// Counts as held: the bench's E key sets it while held.
    bool Forcar = false;

    static Ref<BotaoDeSegurar> Criar();
    void Montar();
    /// Called every frame while the button should be seen.
    void Mostrar(std::string_view peca, float progresso);
    void Esconder();

    bool Segurando() const;
    bool Aberto() const;
    Ref<UiRect> Botao() const;
    Ref<ArcoDoBotao> Arco() const { return m_Arco; }
    Ref<UiRect> Grupo() const { return m_Grupo; }
    Ref<Label> Peca() const { return m_Peca; }
    Ref<Label> Dica() const { return m_Dica; }
    Ref<CirculoDoT> Circulo() const { return m_Botao; }

    static Ref<UiRect> Ret(std::string nome, const SceneEntity* pai, Vec2 posicao, Vec2 tamanho);
    static Ref<Label> Texto(std::string nome, std::string_view texto, const SceneEntity* pai, Vec2 posicao,
                            Vec2 tamanho, float corpo, Color cor);

private:
    Ref<UiRect> m_Grupo;
    Ref<CirculoDoT> m_Botao;
    Ref<ArcoDoBotao> m_Arco;
    Ref<ToqueDeSegurar> m_Toque;
    Ref<Label> m_Rotulo;
    Ref<Label> m_Peca;
    Ref<Label> m_Dica;
    float m_Entrada = 0;
};

} // namespace KelsaXJ6
