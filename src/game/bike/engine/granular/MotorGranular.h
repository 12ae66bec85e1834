#pragma once

#include "game/bike/engine/granular/ComandosDoMotor.h"
#include "game/bike/engine/granular/EstadoDoMotor.h"
#include "game/bike/engine/granular/synth/Calibracao.h"
#include "game/bike/engine/granular/synth/EstagioDeSaida.h"
#include "game/bike/engine/granular/synth/VozAvulsa.h"

namespace KelsaBikeIntegration {

class MotorDaVevir;

/// Turns a grain bank and the posted commands into two mono streams, the engine bus and the exhaust bus. It has no
/// lock of its own, and allocates nothing after construction.
class MotorGranular {
public:
    /// Commands are read, and gains worked out, once in so many frames.
    static constexpr int k_Sub = 256;
    static constexpr int k_Vozes = 8;
    static constexpr int k_MenorTaxa = 8000;

    /// Throws std::invalid_argument for a bank that is missing or not valid.
    MotorGranular(std::shared_ptr<const BancoGranular> banco, AjustesDoRonco ajustes, int taxaDeSaida, uint32_t semente,
                  bool somenteOMotor = false);
    ~MotorGranular();

    ComandosDoMotor Comandos;
    EstadoDoMotor Estado;
    RegistroDoMotor* Registro = nullptr;
    /// For analysis: the only role to be heard, or -1 for all.
    int SoloDoCanal = -1;

    /// Fills as many frames as the shorter of the two holds.
    void Renderizar(std::span<float> motor, std::span<float> escape);
    void MudarTaxaDeSaida(int taxa);
    /// Back to silence. Events posted before are never played.
    void Reiniciar();
    /// Stops the starter with its click, and begins the start-up boost.
    void Pegou();

    float GiroSomDaLenta() const;
    float GiroSomDoTopo() const;
    int TaxaDeSaida() const { return m_Taxa; }
    const BancoGranular& Banco() const { return *m_Banco; }
    int64_t AmostrasRenderizadas() const;
    int GraosPorCicloDoCanal(int papel) const { return m_Vevir ? 1 : m_Canais[papel].Gpc; }
    float ReforcoDosPipocosDb() const { return m_Cal.CompPipocoDb; }
    float CompensacaoDaLentaDb() const { return m_Cal.CompLentaDb[1]; }
    float CompensacaoDaLentaDoBarramentoDb(int barramento) const { return m_Cal.CompLentaDb[barramento != 0]; }
    float NivelDoArranqueDb() const { return m_Cal.NivelArranqueDb; }
    float NivelDoEstaloDb() const { return m_Cal.NivelEstaloDb; }
    float NivelDoDesligamentoDb() const { return m_Cal.NivelDesligamentoDb; }

private:
    /// The engine voice.
    struct Marcha {
        bool ativo = false;
        float env = 0;
        float reforco = 0; ///< 1 as the engine catches, falling to 0.
        float s = 0;       ///< The smoothed sound rpm.
        float carga = 0, cargaAnterior = 0;
        float taxaHz = 0;
        float pesoLenta = 1, pesoAcel = 0, pesoDesacel = 0;
        float tom = 1;
        double fase = 0;
        float jitter = 0;
        int64_t ciclos = 0;
        int64_t suavizarAte = 0; ///< The frame at which a gear change's longer smoothing ends.
    };
    struct Corte {
        bool pedido = false;
        bool noCiclo = false;
        float ganho = 1;
        bool noLimitador = false;
        int maxCortes = 0;
    };
    /// One stay at the rev limiter.
    struct Episodio {
        int ciclo = 0;
        bool cortando = true;
        int resta = 0;
        int cortes = 0;
        bool encerrado = false;
    };
    /// The limiter's rhythm, in cycles.
    struct Padrao {
        int tocando, cortados;
    };
    struct Tremido {
        bool ativo = false;
        float t = 0, duracao = 0, hz = 0, profundidade = 0, volume = 0;
        float fator = 1, ganho = 1;
    };
    struct VariacaoDaLenta {
        float t = 0, de = 0, para = 0, fator = 1;
    };
    /// The pitch factors at one end of a sub-block.
    struct Fatores {
        float tremido, lenta;
    };
    struct Ganhos {
        Par graos, avulsos;
        float volume = 0;
    };
    struct Contadores {
        int partidas = 0, pegadas = 0, desligamentos = 0, trocas = 0, pipocos = 0, rearmes = 0;
    };
    struct Pipocos {
        int naFila = 0;
        int64_t proximo = 0;
        float espacoMin = 0, espacoMax = 0; ///< Seconds.
        float volumeDb = 0;
        int64_t ultimo = -1'000'000;
        std::array<int, 2> recentes{-1, -1};
        int tocados = 0;
    };

    // MotorGranular.cpp
    void PublicarEstado();

    // synth/Bloco.cpp
    void SubBloco(std::span<float> motor, std::span<float> escape);
    void Acordar(float giro);
    void AvancarEnvelope(bool ligado, float dt);
    float Mapear(float rpm, float rpmLenta, float rpmTeto) const;
    float RazaoDoGiro(float topo) const;
    void CalcularPesos(float razao, const Compasso& compasso);
    float NivelDoCanalMb(const Canal& canal, float razao) const;
    Ganhos AlvosDosGanhos(float razao) const;
    Ganhos AvancarGanhos(float razao, float dt);
    void RenderizarCanais(std::span<float> motor, std::span<float> escape, const Compasso& compasso);
    void Misturar(std::span<float> motor, std::span<float> escape, const Ganhos& antes);

    // synth/Relogio.cpp
    void LerCorte(bool ligado);
    void AvancarGiro(int n, float alvo, float dt);
    void AvancarLenta(float dt);
    void LacoMestre(int n, float alvo, Fatores antes, Fatores depois);
    bool PadraoAtivo() const { return m_Corte.noLimitador && !m_Episodio.encerrado; }
    Padrao PadraoDoLimitador(float alvo) const;
    bool CortarNoLimitador(Padrao padrao);
    void ComecarCiclo(int quadro, Padrao padrao);

    // synth/Eventos.cpp
    void ProcessarEventos();
    void ProcessarIgnicao();
    void ComecarArranque();
    void PararArranque(bool comEstalo);
    void Desligou(bool comSom, bool comEstalo);
    VozAvulsa* VozLivre();
    VozAvulsa* Arranque();
    bool HaVozes() const;
    float GanhoDoAvulso(const SomAvulso& som, float nivelAutomaticoDb, float ganhoDb) const;
    void Tocar(VozAvulsa::Especie tipo, const SomAvulso& som, Par ganho, float razao = 1, int atraso = 0);
    void Trocou(bool subiu, bool seca);
    void ComecarTremido(bool subiu);
    void AvancarTremido(float dt);
    void AgendarPipocosDaTroca(bool subiu);
    void Enfileirar(int quantos, float primeiro, float espacoMin, float espacoMax, float volumeDb);
    void EstalarAoSoltar(int n, float carga, float razao, float dt);
    void TocarFila(int n);
    void PipocoDoCorte(int quadro);
    int EscolherPipoco();
    void TocarPipoco(int atraso, float volumeDb);
    int64_t Quadros(float segundos) const { return engine::math::toInt64(segundos * float(m_Taxa)); }

    const std::shared_ptr<const BancoGranular> m_Banco;
    const AjustesDoRonco m_Aj;
    const bool m_SoMotor;
    Aleatorio m_Rng;
    std::unique_ptr<MotorDaVevir> m_Vevir; ///< When set, it does all the work.
    std::vector<CanalGranular> m_Cruzados;
    std::vector<Canal> m_Canais;
    Calibracao m_Cal;
    std::array<VozAvulsa, k_Vozes> m_Vozes;
    EstagioDeSaida m_Saida;

    int m_Taxa = k_MenorTaxa;
    int64_t m_Amostra = 0;
    bool m_CanoAtivo = false;
    Marcha m_Marcha;
    Corte m_Corte;
    Episodio m_Episodio;
    Tremido m_Tremido;
    VariacaoDaLenta m_Lenta;
    std::optional<Ganhos> m_Ganhos; ///< Smoothed; unset until the first sub-block that sounds.
    Ganhos m_Fim;                   ///< As applied at the end of the last sub-block.
    Contadores m_Vistos;
    Pipocos m_Pipocos;

    // One value for each frame of the sub-block.
    std::array<double, k_Sub> m_Fase{};
    std::array<float, k_Sub> m_SAmostra{}, m_GanhoCorte{}, m_AvM{}, m_AvE{};
};

} // namespace KelsaBikeIntegration
