#pragma once

#include "game/bike/engine/granular/AjustesDoRonco.h"
#include "game/bike/engine/granular/synth/Aleatorio.h"
#include "game/bike/engine/granular/synth/AnaliseDosGraos.h"
#include "game/bike/engine/granular/synth/Leitor.h"

namespace KelsaBikeIntegration {

struct RegistroDoMotor;

/// What all channel players share during one sub-block.
struct Compasso {
    const ConfiguracaoZoz& zoz;
    Aleatorio& rng;
    RegistroDoMotor* registro;
    int64_t amostra; ///< Frames rendered before this sub-block.
    int taxa;
    float taxaHz; ///< How fast the cycle frequency is changing, in Hz a second.
    float tom;
    std::span<const double> fase; ///< The master clock's phase at each frame.
    std::span<const float> giro;  ///< The sound rpm at each frame.
};

/// Plays one channel of a bank: each grain is stretched over exactly one cycle, so its pitch follows the rpm. Reader 0
/// takes grains from the whole recording, and the others walk inside its loops.
class Canal {
public:
    static constexpr int k_Leitores = 4;
    /// A weight at or below this is silence.
    static constexpr float k_Eps = 0.0001f;

    Canal(const BancoGranular& banco, const CanalGranular& dados, int papel, const AjustesDoRonco& ajustes);

    const CanalGranular& D;
    const AjustesDoRonco& Aj;
    const Amostras16 Pcm;
    const MedidasDosGraos& Medidas;
    const int Papel;
    const int Bus;
    const bool Lenta;
    const bool Acel;
    const bool TemLacos;

    int Gpc = 1;               ///< Grains in an engine cycle.
    float K = 1;               ///< Its grains for each cycle of the master clock.
    bool Livre = false;        ///< An idle recorded at another speed, which keeps its own clock.
    std::vector<float> Espaco; ///< Per grain, the distance in Hz to its neighbours in pitch.
    std::vector<float> EspacoLaco;
    float LarguraDosLacos;

    std::array<Leitor, k_Leitores> L;
    float Razao = 1;
    float PesoFinal = 0;
    float Mistura = 0; ///< The loops' share.

    bool Esquisito(int grao) const;
    bool LentaBoa(int grao) const;
    /// The two halves of a cycle must alternate.
    bool Paridade(const Leitor& leitor, int grao) const;
    bool Valido(const Leitor& leitor, int grao) const { return Paridade(leitor, grao) && !Esquisito(grao); }
    /// A position in OrdemPorHz.
    int PosicaoMaisProxima(float hz) const;
    /// A position in the loop; `excluida` may be -1.
    int MaisProximoNoLaco(int laco, float hz, int excluida) const;

    void Zerar();
    /// Sets the weights that the readers reach by the end of the sub-block. `lacos` is 1 at steady rpm, 0 in a sweep.
    void Pesar(float giro, float peso, float ganho, float lacos, const Compasso& compasso);
    void Calar() { m_Alvo = {}; }
    /// These two add to the bus.
    void RenderizarCanal(std::span<float> bus, const Compasso& compasso);
    void RenderizarLaco(std::span<float> bus, const Compasso& compasso);

private:
    void MedirEspacos();
    void MedirLacos();
    float SaidaPorRazao() const;
    float ParteDosLacos(float hz, float lacos) const;
    void PesosDosLacos(float hz);
    void AtribuirLacos(float hz, bool audivel, const Compasso& compasso);
    double FaseLocal(int quadro, const Compasso& compasso);
    void NovoCiclo(int quadro, const Compasso& compasso);
    bool SegueNaGravacao() const;
    bool SegueNoLaco(const Leitor& leitor) const;
    void Trocar(Leitor& leitor, int grao, float hz, int quadro, bool audivel, const Compasso& compasso);
    float Ler(const Leitor& leitor, double fase) const;

    const int m_TaxaFonte;
    float m_Polaridade = 1;
    std::vector<float> m_PesoLaco;
    std::array<float, k_Leitores> m_Peso{}, m_Alvo{};
    double m_FaseLivre = 0;
    double m_LocalAnterior = 2; ///< Above any phase, so that the first frame starts a cycle.
    bool m_Metade = false;

    // The idle played whole, as a plain loop.
    double m_PosDoLaco = 0;
    bool m_LacoDeuVolta = false;
    float m_PesoDoLaco = 0;
};

} // namespace KelsaBikeIntegration
