#pragma once

#include "engine/Prelude.h"

#include "engine/ui/Graphic.h"

namespace KelsaCelular {

/// The player's heading on a map: an arrow in the graphic's colour, pointing up, inside a larger one.
class SetaDoJogador : public Graphic {
public:
    Color Borda() const { return m_Borda; }
    void SetBorda(Color cor) { change(m_Borda, cor); }

protected:
    void buildMesh(UiMesh& malha) override;

private:
    Color m_Borda = Color::white();
};

} // namespace KelsaCelular
