#pragma once

#include "engine/Prelude.h"
#include "engine/ui/Graphic.h"

namespace KelsaHud {

/// One of the instrument panels' vector symbols, in the graphic's colour.
class SimboloXre : public Graphic {
public:
    enum class Tipo { Abs, FarolAlto, Setas, Motor, Bomba };

    Tipo Desenho = Tipo::Abs;

protected:
    void buildMesh(UiMesh& malha) override;
};

} // namespace KelsaHud
