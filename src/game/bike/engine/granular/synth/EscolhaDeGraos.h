#pragma once

#include "game/bike/engine/granular/synth/Canal.h"

namespace KelsaBikeIntegration {

/// Keeps the first of the cheapest offers.
struct MenorCusto {
    int escolhido = -1;
    float custo = engine::math::kInfinity;

    void Oferecer(int candidato, float custoDele) {
        if (custoDele < custo) *this = {candidato, custoDele};
    }
};

/// One reader's choice of its next grain. It weighs pitch against continuity (the recording's next grain needs no
/// splice), variety and the recording's defects. The order of its random draws shapes the sound: keep it.
class EscolhaDeGraos {
public:
    EscolhaDeGraos(const Canal& canal, Leitor& leitor, float hz, const Compasso& compasso);

    /// From the whole channel.
    int EscolherPuro();
    /// From the reader's loop; moves its position there.
    int EscolherNoLaco();

private:
    /// Positions in pitch order, both ends included.
    struct Faixa {
        int de, ate;
    };

    // The rules, in the order they are tried. Each gives k_SemGrao when it has nothing to offer.
    int LentaEmSequencia();
    int ForaDoComum();
    int EmSequencia(bool comAtalho, bool puloSorteado);
    int VoltaNoGiroParado();
    int Contiguo(int sentido) const;
    int MaisProximo(int posicao) const;
    int EmVarredura(int posicao, int sentido, float alvoAnterior);
    int NoGiroParado(int posicao);

    int PasseioCorrido(float banda);
    int SortearNaJanela(int posicao);
    int Volta();
    float AlargarBanda(float banda) const;
    int VoltaAcimaDoTopo();
    int SortearAcimaDoTopo(int de, int sentido, float piso, bool comLimite);
    void ComecarVolta(int grao, int resto, int sentido);
    int SentidoSorteado(float chanceDeInverter);
    int PularPara(float hz, int raio, float custoPorPosicao, int semRepetir) const;
    template <class Cabe> int SeguirVolta(Cabe cabe);
    template <class Serve> int Contar(Faixa faixa, Serve serve) const;
    template <class Serve> int Sortear(Faixa faixa, Serve serve);

    int SentidoDoAlvo() const;
    float SentidoDaGravacao() const;
    float EspacoLocal() const;
    float BandaDoGiroParado() const;
    Faixa AoRedor(float banda) const;
    int VoltaMinima() const { return std::max(2, m_Aj.graosPorVoltaMin); }
    int VoltaMaxima() const { return std::max(VoltaMinima(), m_Aj.graosPorVoltaMax); }
    int SemRepetir() const { return std::clamp(m_Aj.semRepetirUltimos, 0, 4); }
    bool Varrendo() const { return m_Compasso.taxaHz > m_Aj.taxaParaSoGraos; }

    float Hz(int grao) const { return m_D.GraoHz[grao]; }
    bool Existe(int grao) const { return grao >= 0 && grao < m_D.Graos(); }
    bool Perto(int grao, float hz, float banda) const { return Existe(grao) && std::abs(Hz(grao) - hz) <= banda; }
    bool Valido(int grao) const { return m_Canal.Valido(m_Leitor, grao); }
    bool TemQualidade(int grao) const;
    bool PodeAbrirVolta(int grao, bool comLimite) const;
    float SaltoDeNivel(int grao) const;
    bool DentroDoSalto(int grao) const;

    const Canal& m_Canal;
    const CanalGranular& m_D;
    const AjustesDoRonco& m_Aj;
    const Compasso& m_Compasso;
    Aleatorio& m_Rng;
    Leitor& m_Leitor;
    const float m_Hz;
    const int m_Atual;
};

} // namespace KelsaBikeIntegration
