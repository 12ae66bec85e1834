#pragma once

#include "game/hud/panels/kit/Widgets.h"

namespace KelsaPainel {

namespace CoresDaVevir {
inline constexpr Color Branco{0.82, 0.9, 0.94};
inline constexpr Color Fantasma{0.42, 0.6, 0.9, 0.045};
} // namespace CoresDaVevir

class NumeroVevir : public NumeroDoPainel {
protected:
    void buildMesh(UiMesh& vh) override { TresCasas(vh, 0.61f, CoresDaVevir::Fantasma); }
};

class DigitosVevir : public DigitosDoPainel {
public:
    bool PrimeiroEhUm = false; ///< The first place is half a digit.

protected:
    void buildMesh(UiMesh& vh) override;
};

class FitaRpmVevir : public FitaDoPainel {
public:
    static Vec2 PosicaoNumero(int i);

protected:
    void buildMesh(UiMesh& vh) override;
};

/// The printed frames of the fuel and gear fields.
class AcabamentoVevir : public Graphic {
protected:
    void buildMesh(UiMesh& vh) override;
};

/// The dark, finely ribbed lens of a warning light.
class TampaVevir : public Graphic {
public:
    float LimiteSuperior = math::kMaxFloat; ///< Where the cluster's edge cuts it, in the parent's space.

protected:
    void buildMesh(UiMesh& vh) override;
};

class BotaoVevirGraphic : public Graphic {
public:
    bool Moldura = false; ///< A bezel rather than a key.
    float Chanfro = 1.5f;

protected:
    void buildMesh(UiMesh& vh) override;

private:
    void Desenhar(UiMesh& vh, float escala, Color cor) const;
};

} // namespace KelsaPainel
