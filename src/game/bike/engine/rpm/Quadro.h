#pragma once

#include "game/bike/engine/LqmBikeEngineSound.h"

#include <span>

namespace KelsaBikeIntegration {

/// The speeds that one gear covers, in m/s, and the revs at the lowest of them.
struct LqmBikeEngineSound::Faixa {
    float base = 0;
    float topo = 0;
    float rpmNoPe = 0;

    float Parte(float velocidade) const { return (velocidade - base) / math::max(topo - base, 0.01f); }
    float Rpm(float velocidade, float teto) const { return math::lerp(rpmNoPe, teto, Parte(velocidade)); }
};

/// What one frame of the rpm model reads, and what its stages hand to each other.
struct LqmBikeEngineSound::Quadro {
    float agora = Time::now();
    float dt = Time::delta();
    bool granular = false;

    // The bike
    float velocidade = 0;
    float velocidadeDaRoda = 0; ///< Zero while rolling backwards.
    float velocidadeMaxima = 1;
    float gas = 0;
    std::span<const int> marchas;
    int marcha = 1;
    bool noChao = true;
    bool deRe = false;
    bool borrachao = false;
    bool manual = false;
    bool desengatado = false;
    bool semPiloto = false;

    // Who holds the revs
    Ref<IDonoDoGiro> dono; ///< Only while in charge.
    bool comCorte = false; ///< The bike has a working rev limiter.
    bool comZevova = false;
    bool cortando = false;
    bool corteNaLenta = false;
    bool corteNaEstrada = false;

    // Rpm
    float tetoDaMarcha = 0;
    float tetoDoGiro = 0;
    float tetoDaBatida = 0;
    float alcance = 1; ///< From idle to the ceiling.

    bool podeCairNoLimite = false;
    bool podeCairNoAutomatico = false;
    bool somAtrasa = false; ///< The sound's gear may be above the bike's.
    Faixa faixa;            ///< Of the sound's gear.
    float rpmDaRoda = 0;

    // Where the revs are heading, and how fast
    float alvo = 0;
    float subida = 0;
    float queda = 0;

    bool naReduzida = false;
    bool corteDoBlip = false;
    bool cargaDoBlip = false;
    bool batidaCortada = false;
    float cargaNoLimite = 0;

    int Marchas() const { return int(marchas.size()); }
    bool CorteEDono() const { return cortando && comCorte; }
    /// In that gear, the road would turn the engine at this share of the limiter or more.
    bool Estoura(const Faixa& qual, float limiar) const {
        return RazaoDaRoda(qual.rpmNoPe, qual.base, qual.topo, velocidadeDaRoda, tetoDaMarcha, tetoDaBatida) >= limiar;
    }
};

} // namespace KelsaBikeIntegration
