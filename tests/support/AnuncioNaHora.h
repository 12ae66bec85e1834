#pragma once

#include "game/ads/IProvedorDeAnuncio.h"

/// An advert provider whose rewarded advert shows and ends at once, paying or not as told.
struct AnuncioNaHora : KelsaAnuncios::IProvedorDeAnuncio {
    bool Ganha = true;
    bool Pronto() override { return true; }
    void Preparar() override {}
    void MostrarRecompensado(Callback<bool> fim) override { fim(Ganha); }
    bool IntersticialPronto() override { return false; }
    void PrepararIntersticial() override {}
    void MostrarIntersticial(Callback<> fim) override { fim(); }
    bool TemNativo() override { return false; }
    void MostrarNativo(bool, Rect) override {}
};
