#pragma once

#include "engine/Prelude.h"
#include "engine/ui/Graphic.h"

namespace KelsaClima {

/// Draws the sun's glows and rings along the line from it through the middle of the screen.
class FlareGrafico : public Graphic {
public:
    /// The sun is at `x`, `y` in shares of the screen. `leve` draws half of the elements.
    void Configurar(float x, float y, float peso, bool leve);
    float Peso() const { return m_Peso; }

protected:
    void buildMesh(UiMesh& mesh) override;

private:
    Vec2 m_Sol;
    float m_Peso = 0;
    bool m_Leve = false;
};

} // namespace KelsaClima
