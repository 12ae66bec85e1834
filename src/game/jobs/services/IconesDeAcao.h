#pragma once

#include "engine/Prelude.h"

#include "engine/ui/Sprite.h"

namespace KelsaTrabalhos {

/// The small pictures at the left end of the action banner.
class IconesDeAcao {
public:
    /// Null when there is no such picture.
    static Asset<Sprite> Carregar(std::string_view nome);

    static Asset<Sprite> Moto() { return Carregar("moto"); }
    static Asset<Sprite> Carro() { return Carregar("carro"); }
    static Asset<Sprite> Cavalo() { return Carregar("cavalo"); }
    static Asset<Sprite> Portao() { return Carregar("portao"); }
    static Asset<Sprite> Garagem() { return Carregar("garagem"); }
    static Asset<Sprite> Vadarez() { return Carregar("vadarez"); }
    static Asset<Sprite> Viatura() { return Carregar("viatura"); }
    static Asset<Sprite> Trabalho() { return Carregar("trabalho"); }
};

} // namespace KelsaTrabalhos
