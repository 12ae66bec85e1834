#pragma once

#include "engine/Prelude.h"
#include "engine/audio/SoundSource.h"
#include "game/bike/engine/granular/AjustesDoRonco.h"
#include "game/bike/engine/granular/EstadoDoMotor.h"
#include "game/bike/engine/granular/PacoteDeRonco.h"

namespace engine {
class ReverbEffect;
}

namespace KelsaBikeIntegration {

class EscapamentosDaMoto;
class MotorGranular;
class Renderizador;
class VozDoRonco;

/// A vehicle's synthesised engine sound. The engine logic posts rpm, load and events; this adds what depends on the
/// listener, follows the mounted exhaust, and keeps a source playing at the engine and another at the exhaust.
/// Without a usable pack it is not Pronto(), and posting does nothing.
class RoncoGranular : public Behaviour {
public:
    /// How the vehicle sounds with one of its exhaust options.
    struct PacotePorEscapamento {
        std::string idDoEscapamento; ///< Compared ignoring case.
        Asset<PacoteDeRonco> pacote;
        bool usarEqDoCanoDireto = false;
        bool somenteOMotor = false; ///< The engine channels play in place of the exhaust's, at their level.
        float ganhoDb = 0;
        float escapeAbaixoDoMotorDb = 120; ///< With somenteOMotor; 100 or more is silent.
        bool somenteOEscapamento = false;
    };

    Asset<PacoteDeRonco> pacote;
    AjustesDoRonco ajustes; ///< Read when a synthesiser is built.
    std::vector<PacotePorEscapamento> pacotesPorEscapamento;
    Ref<Transform> pontoDoMotor;
    Ref<Transform> pontoDoEscape; ///< When unset, the exhaust's tip.
    float distanciaMinimaDoMotor = 8;
    float distanciaMaximaDoMotor = 150;
    float distanciaMinimaDoEscape = 8;
    float distanciaMaximaDoEscape = 150;
    Rolloff atenuacao = Rolloff::Logarithmic;
    Asset<SoundGroup> saidaMotor;
    Asset<SoundGroup> saidaEscape;
    int prioridade = 16;
    float fatorDoSilencioLonge = 1.1f; ///< Synthesis stops beyond this many maximum distances; 0 never.
    float pertoDaProximidade = 3;      ///< Metres within which the exhaust has its whole proximity boost.
    float longeDaProximidade = 10;     ///< Metres from which it has none.
    float duracaoDaPartida = 0.7f;     ///< Seconds.
    /// Nothing is made until Acordar(): a vehicle that nobody drives holds neither its bank nor its voices.
    bool criarAoAcordar = false;

    bool Pronto() const;
    /// Made on demand and not yet asked for.
    bool Adormecido() const { return criarAoAcordar && !m_Som.acordou; }
    /// Makes the synthesiser and its voices now, waiting for a bank being made ahead.
    void Acordar();
    /// Back to how it was made, once silent: the synthesiser and its voices go, and with the last of them the
    /// bank, until the next Acordar(). Only for one made on demand.
    void Adormecer();
    /// Its voices play, the shut-off's tail included.
    bool Tocando() const { return m_Som.tocando; }
    /// Starts making the factory exhaust's bank ahead, which its creation would otherwise wait for.
    void PrepararOPacote() {
        if (pacote) pacote->Preparar();
    }
    /// Whether waking now would wait for the factory exhaust's bank; one not made yet starts on a worker.
    bool EsperariaOPacote() {
        PrepararOPacote();
        return pacote && !pacote->Pronto();
    }
    float DuracaoDaPartida() const { return math::max(0.15f, duracaoDaPartida); }
    /// Null without a synthesiser.
    const EstadoDoMotor* Estado() const;
    Ref<VozDoRonco> VozDoMotor() const;
    Ref<VozDoRonco> VozDoEscape() const;
    float PertoDaProximidade() const { return pertoDaProximidade; }
    float LongeDaProximidade() const { return longeDaProximidade; }

    /// This frame's commands. `cortesNoLimitador` is the cuts allowed in one stay at the limiter; 0 is no limit.
    void Alimentar(float rpm, float idleRpm, float tetoRpm, float carga, bool cortado, float volumeExterno = 1,
                   bool pipocosNoCorte = true, bool noLimitador = false, bool pipocosNaTroca = true,
                   int cortesNoLimitador = 0);
    void Partida();
    void Pegou();
    void Desligou(bool comSom);
    /// Running at once, with no starter.
    void LigarDireto();
    void AoTrocarMarcha(bool subiu, bool seca);
    void RearmarLimitador();
    /// After time in the background, when the last health check says nothing about the present.
    void VoltouDoFundo();

    void onCreate();
    void onEnable();
    void onLateUpdate();
    void onDisable();
    void onDestroy();
    void onPause(bool pausado);
    void onFocus(bool focado);

private:
    struct Saida {
        Ref<SoundSource> fonte;
        Ref<VozDoRonco> voz;
        Ref<ReverbEffect> eco;
    };
    struct Saude {
        double proximaConferencia = 0;
        double ultimaConferencia = -1;
        int64_t chamadas = -1;
        bool zerada = false;
        int conferenciasSemChamada = 0;
        double ultimaReanimacao = -100;
        int reanimacoes = 0;
    };
    struct Execucao {
        std::shared_ptr<MotorGranular> motor;
        std::shared_ptr<Renderizador> renderizador;
        Asset<PacoteDeRonco> pacoteAtual;
        std::optional<PacotePorEscapamento> entradaAtual;
        bool soMotorAtual = false;
        std::optional<std::string> opcaoVista; ///< Unset until the exhaust has been looked at.
        bool tocando = false;
        bool ligado = false;
        float pararEm = -1; ///< Unscaled time; -1 is never.
        float fatorMotor = 1;
        float volumeExterno = 1;
        bool avisouErro = false;
        bool acordou = false;
        Saude saude;
    };
    /// Millibels.
    struct TermosDoOuvinte {
        float motor = 0, escape = 0;
        bool longe = false;
    };

    std::string Mensagem(std::string_view texto) const;
    void RelatarErro();
    void Adotar(const Asset<PacoteDeRonco>& novo, std::shared_ptr<const BancoGranular> banco, bool somenteOMotor);
    bool AdotarOuRelatar(const Asset<PacoteDeRonco>& novo, std::shared_ptr<const BancoGranular> banco,
                         bool somenteOMotor, std::string_view senao);
    bool CriarMotor();
    void Criar();
    std::optional<PacotePorEscapamento> EntradaDoEscapamentoSalvo() const;
    std::optional<PacotePorEscapamento> EntradaDoEscapamento(std::string_view opcao) const;
    void ConferirEscapamento();
    void TrocarPacote(const Asset<PacoteDeRonco>& novo, bool somenteOMotor);
    void PostarGanhos();
    TermosDoOuvinte OuvirDeOndeEsta() const;

    // FontesDoRonco.cpp
    void CriarVozes();
    Saida CriarVoz(std::string nome, Ref<Transform> ponto, Vec3 semPonto, int barramento);
    Ref<Transform> PontoDoEscape() const;
    void RetomarFontes();
    void GarantirAjustesDasFontes();
    void Acertar(Ref<SoundSource> fonte, float minima, float maxima, const Asset<SoundGroup>& grupo) const;
    void TocarVozes();
    void PararVozes();
    bool ManterTocando();
    void AtualizarEcoDoTunel();
    void ConferirSaude();
    const char* FalhaDasVozes(int64_t chamadas, bool zerada);
    void EsquecerConferencia();
    void Reanimar(const std::string& motivo);
    void AoMudarOVolume();
    void AoMudarOAudio(bool outroAparelho);

    Ref<EscapamentosDaMoto> m_Escapamentos;
    std::array<Saida, 2> m_Saidas; ///< By bus.
    Transient<Execucao> m_Som;
};

} // namespace KelsaBikeIntegration
