#pragma once

#include "game/hud/panels/kit/Widgets.h"

namespace KelsaPainel {

class FitaRpmS1000 : public FitaDoPainel {
public:
    static constexpr Color Branco{0.92, 0.97, 0.97};

    static Vec2 PosicaoNumero(int mil);

protected:
    void buildMesh(UiMesh& vh) override;
};

class NumeroS1000 : public NumeroDoPainel {
public:
    bool CrescerParaEsquerda = true; ///< Else it is centred.

protected:
    void buildMesh(UiMesh& vh) override;
};

/// A warning triangle; in an open ring it stands for the traction control.
class AvisoDtcS1000 : public Graphic {
public:
    bool SomenteTriangulo = false;

    static void Desenhar(const Caneta& caneta, bool somenteTriangulo);

protected:
    void buildMesh(UiMesh& vh) override { Desenhar({vh, rect().size(), color()}, SomenteTriangulo); }
};

class MotivoS1000 : public Graphic {
protected:
    void buildMesh(UiMesh& vh) override;
};

} // namespace KelsaPainel
