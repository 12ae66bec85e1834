#pragma once

#include "engine/Prelude.h"

namespace KelsaTrabalhos {

enum class CategoriaDoMapa { DestinoMarcado = 46 };

struct IconeDoMapa {
    Color CorDoFundo = Color::bytes(255, 135, 11);
};

/// The look of each kind of place on the map.
class CatalogoDeIconesDoMapa : public Resource {
public:
    static const CatalogoDeIconesDoMapa& Atual();
    const IconeDoMapa& Pegar(CategoriaDoMapa categoria) const;
};

} // namespace KelsaTrabalhos
