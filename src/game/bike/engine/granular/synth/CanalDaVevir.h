#pragma once

#include "game/bike/engine/granular/BancoGranular.h"
#include "game/bike/engine/granular/synth/Aleatorio.h"
#include "game/bike/engine/granular/synth/Sinal.h"

namespace KelsaBikeIntegration {

/// One channel of the simpler engine: a single reader, with every grain pulled towards unit level.
class CanalDaVevir {
public:
    CanalDaVevir(const BancoGranular& banco, int papel);

    /// Each grain's gain, measured the first time a channel is asked for and kept with it. Safe on any thread.
    static const std::vector<float>& Ganhos(const BancoGranular& banco, const CanalGranular& canal);

    const CanalGranular& D;
    const int Papel;
    int Atual = -1;

    void Reiniciar();
    void Escolher(float hz, Aleatorio& sorteio);
    float Ler(double fase, float hz) const;

private:
    /// Where to look for a grain.
    struct Busca {
        float hz;
        float tolerancia;
        int evitar; ///< A grain rests for this many choices.
        bool devagar = false;
        int candidatos = 0; ///< Counted only when `devagar`.
    };

    Busca Preparar(float hz) const;
    int Contar(const Busca& busca) const;
    void AdaptarTolerancia(Busca& busca);
    int Sortear(const Busca& busca, Aleatorio& sorteio) const;
    int NovoTrecho(const Busca& busca, Aleatorio& sorteio) const;
    float Distancia(int grao, const Busca& busca) const { return std::abs(D.GraoHz[grao] - busca.hz); }
    int Idade(int grao) const { return m_Escolhas - m_UltimoUso[grao]; }

    const Amostras16 m_Pcm;
    const bool m_Lenta;
    const std::vector<float>& m_Ganhos;
    std::vector<int> m_UltimoUso;
    int m_Escolhas = 0;
    int m_RestantesNoTrecho = 0;
    float m_FracaoDoTrecho = 0;
    int m_Anterior = -1;
    bool m_Emenda = false;
};

} // namespace KelsaBikeIntegration
