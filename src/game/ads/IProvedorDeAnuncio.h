#pragma once

#include "engine/Prelude.h"

namespace KelsaAnuncios {

/// Where adverts come from. Each `fim` is called exactly once.
class IProvedorDeAnuncio {
public:
    virtual ~IProvedorDeAnuncio() = default;

    /// A rewarded advert can be shown now.
    virtual bool Pronto() = 0;
    virtual void Preparar() = 0;
    /// `fim` learns whether the reward was earned.
    virtual void MostrarRecompensado(Callback<bool> fim) = 0;

    virtual bool IntersticialPronto() = 0;
    virtual void PrepararIntersticial() = 0;
    virtual void MostrarIntersticial(Callback<> fim) = 0;

    virtual bool TemNativo() = 0;
    /// `area` is in screen pixels.
    virtual void MostrarNativo(bool mostrar, Rect area) = 0;
};

} // namespace KelsaAnuncios
