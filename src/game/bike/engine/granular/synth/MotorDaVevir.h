#pragma once

#include "game/bike/engine/granular/AjustesDoRonco.h"
#include "game/bike/engine/granular/ComandosDoMotor.h"
#include "game/bike/engine/granular/EstadoDoMotor.h"
#include "game/bike/engine/granular/synth/CanalDaVevir.h"
#include "game/bike/engine/granular/synth/EstagioDeSaida.h"

namespace KelsaBikeIntegration {

/// A simpler synthesiser that MotorGranular can hand its work to. It plays only the exhaust's channels, with a limiter
/// rhythm of its own, and has no pops, wobble or equaliser.
class MotorDaVevir {
public:
    MotorDaVevir(const BancoGranular& banco, const AjustesDoRonco& ajustes, const ComandosDoMotor& comandos,
                 EstadoDoMotor& estado, int taxa, uint32_t semente);

    const float HzDaLenta;
    const float HzDoTopo;

    int Taxa() const { return m_Taxa; }
    int64_t Amostras() const { return m_Marcha.amostras; }

    void MudarTaxa(int taxa);
    void Reiniciar();
    /// The two are of one length.
    void Renderizar(std::span<float> motor, std::span<float> escape);

private:
    static constexpr int k_CiclosEntreCortes = 4;

    struct Voz {
        Amostras16 som; ///< Empty when free.
        bool loop = false, saindo = false;
        double pos = 0;
        float ganho = 0, envelope = 0;
        Par peso;

        void Ler(Par& soma, float taxaDaFonte, float taxa);
    };
    struct BloqueioDc {
        float x = 0, y = 0;
    };
    /// One block's commands, made safe, and what follows from them.
    struct Alvos {
        bool ligado = false, cortado = false;
        float hz = 0, carga = 0, pesoLenta = 0, pesoRampa = 0;
        Par ganho;
        int maxCortes = 0;
    };
    struct Marcha {
        int64_t amostras = 0, ciclos = 0;
        double fase = 0;
        float hz = 0, carga = 0, envelope = 0;
        float corte = 1, limitador = 1;
        float pesoLenta = 1, pesoRampa = 0;
        Par ganho;
        bool noLimite = false;
        int64_t limiteAte = 0;
        std::array<BloqueioDc, 2> dc;
    };
    struct Episodio {
        bool cortado = false, fimDosCortes = false;
        int graosAteCorte = k_CiclosEntreCortes, cortes = 0;
    };

    void Eventos();
    void Comecar(int voz, const SomAvulso& som, float nivel, Par peso, bool loop = false);
    Alvos LerComandos();
    void SeguirLimitador(bool ligado, bool seguraNoLimite);
    void Avancar(const Alvos& alvos);
    void EscolherGraos();
    void DecidirCorte(const Alvos& alvos);
    float LerGraos() const;
    Par Finalizar(Par soma);
    void PublicarEstado(Par pico);

    const BancoGranular& m_Banco;
    const ComandosDoMotor& m_C;
    EstadoDoMotor& m_E;
    std::array<CanalDaVevir, 3> m_Canais; ///< On load, off load, idle.
    std::array<Voz, 3> m_Vozes;           ///< Starter, click, shut-off.
    const float m_Nivel;
    Aleatorio m_Sorteio;
    int m_Taxa = 0;
    float m_KGiro = 0, m_KAtaque = 0, m_KSoltura = 0, m_KGanho = 0, m_KLimitador = 0, m_Dc = 0;
    int m_Partidas = 0, m_Pegadas = 0, m_Desligamentos = 0, m_Rearmes = 0;
    Marcha m_Marcha;
    Episodio m_Episodio;
};

} // namespace KelsaBikeIntegration
