#pragma once

#include "game/ads/IProvedorDeAnuncio.h"

namespace engine {
class Font;
}

namespace KelsaAnuncios {

/// A provider that needs no ad service: its rewarded advert is always ready, and it has no other kind.
class AnuncioDeTeste : public IProvedorDeAnuncio {
public:
    /// Seconds until the reward can be claimed.
    static constexpr float Duracao = 5;
    /// None is the default font.
    static Static<Asset<Font>> Fonte;

    bool Pronto() override { return true; }
    void Preparar() override {}
    void MostrarRecompensado(Callback<bool> fim) override;
    bool IntersticialPronto() override { return false; }
    void PrepararIntersticial() override {}
    void MostrarIntersticial(Callback<> fim) override { fim(); }
    bool TemNativo() override { return false; }
    void MostrarNativo(bool, Rect) override {}
};

} // namespace KelsaAnuncios
