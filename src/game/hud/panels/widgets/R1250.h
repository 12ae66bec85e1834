#pragma once

#include "game/hud/panels/kit/Widgets.h"

namespace KelsaPainel {

class FitaRpmR1250 : public FitaDoPainel {
public:
    static constexpr Color Vermelho{0.91, 0.075, 0.065};

    /// From a 400 by 240 picture, measured from its lower left corner, to the screen.
    static constexpr Vec2 Ponto(Vec2 ponto) { return {ponto.x - 200, 0.9f * ponto.y - 108}; }
    /// In that picture.
    static Vec2 PosicaoDoNumero(int i);

protected:
    void buildMesh(UiMesh& vh) override;
};

/// Grows to the left of its origin.
class NumeroR1250 : public NumeroDoPainel {
protected:
    void buildMesh(UiMesh& vh) override;
};

class SimboloR1250 : public Graphic {
public:
    enum class Tipo { SetaEsquerda, SetaDireita, FarolBaixo, FarolAlto, FarolNaTela, Bomba, Modo, Motivo };

    void SetDesenho(Tipo desenho) { change(m_Desenho, desenho); }
    static void Desenhar(const Caneta& caneta, Tipo tipo);

protected:
    void buildMesh(UiMesh& vh) override { Desenhar({vh, rect().size(), color(), MeshR1250::Linha}, m_Desenho); }

private:
    Tipo m_Desenho = Tipo::SetaEsquerda;
};

} // namespace KelsaPainel
