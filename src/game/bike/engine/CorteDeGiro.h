#pragma once

#include "engine/audio/SoundClip.h"
#include "engine/input/Key.h"
#include "game/bike/engine/Comum.h"

namespace Brivo_Pro {
class BikeInputProvider;
}

namespace KelsaZevova {
struct ConfigDoZevova;
class EscapeDoZevova;
} // namespace KelsaZevova

namespace KelsaBikeIntegration {

class LqmBikeDriveSource;
class LqmBikeEngineSound;
class RLDaMoto;

/// A bike's rev limiter. While the rider holds the cut, or the bike is flat out, it owns the revs, bounces them and
/// cuts the drive. The Zevova module adds a two-step, a speed limiter and a raised idle. It also pops the exhaust.
class CorteDeGiro : public Behaviour {
public:
    /// After the gearbox, before the controller.
    static constexpr int kOrder = -10;
    /// Seconds that a beat of the module stays at the ceiling.
    static constexpr float PlatoDoCorte = 0.034013f;
    /// How far past the engine's ceiling the module may go.
    static constexpr float FolgaDoZevova = 1.15f;
    static constexpr float k_BatidaMaisLenta = 4;
    static constexpr float k_BatidaMaisRapida = 18;
    static constexpr float k_MaiorParteCortada = 0.75f;
    static constexpr float k_MaiorQueda = 900;

    enum class Situacao { Nenhuma, Segurando, Estrada, TwoStep, Velocidade, Lenta };
    /// What the exhaust does after the throttle shuts: nothing, one burst, or odd pops for a while.
    enum class ModoDePipoco { Desligado, NaReduzida, Rajadao };

    struct Batida {
        float porSegundo;
        float parte; ///< The share of each beat with the spark cut.
    };

    // Rates are in rpm a second.
    Key tecla = Key::LeftCtrl;
    bool botaoNaTela = true;
    float rpmDoCorte = 0; ///< At 0, the engine's ceiling.
    float batidasDoLimitador = 9.5f;
    Vec2 duracaoDoCorte{0.03f, 0.065f}; ///< Seconds without spark in a beat; their mean counts.
    float subidaEmPontoMorto = 24000;
    float quedaEmPontoMorto = 12000;
    float cargaNoCorte = 0.12f;
    float volumeNoCorte = 0.55f;
    bool limitarNaUltimaMarcha = true;
    float quedaEngatada = 3000;
    float subidaEngatada = 4000;
    float freioMotorNoCorte = 2; ///< m/s²
    float calorAndando = 0.6f;   ///< The wind takes the rest of the exhaust's heat.
    float twoStepMinimoParaLargada = 0.25f;
    bool SeguradoPorCodigo = false;
    bool GiroLivre = false; ///< From the gearbox: the throttle is open with no gear engaged.

    bool estouros = true;
    float atrasoDoPipoco = 0.5f;
    float volumeDosEstouros = 0.8f;
    Ref<Transform> ponteira;
    ModoDePipoco pipoco = ModoDePipoco::Desligado;

    // The cut's rpm

    float Limite() const;
    float LimiteDeFabrica() const;
    float FabricaArredondada() const;
    float LimiteMinimoDoZevova() const;
    float LimiteMaximoDoZevova() const;
    float RpmDoTwoStep() const;
    float RpmDaLenta() const;

    // The module

    /// The setting is shared: its owner's changes take effect at once.
    void LigarZevova(std::shared_ptr<KelsaZevova::ConfigDoZevova> ajuste, Ref<KelsaZevova::EscapeDoZevova> escape);
    void DesligarZevova();
    bool ComZevova() const { return m_Zevova != nullptr; }
    const std::shared_ptr<KelsaZevova::ConfigDoZevova>& AjusteDoZevova() const { return m_Zevova; }
    bool TwoStepArmado() const { return m_TwoStepPronto || m_TwoStepTravado; }
    /// m/s; 0 when there is no speed limit.
    float AlvoDaVelocidade() const;

    // What it is doing

    static bool Bloqueado() { return ComandosBloqueados(); }
    bool Ativo() const { return m_Ativo; }
    /// By key, button or script, rather than by the clutch.
    bool CorteSegurado() const { return m_CorteSegurado; }
    /// Held, with the front wheel up.
    bool NoGrau() const;
    bool DonoDoGiro() const { return m_Dono; }
    float Rpm() const { return m_Rpm; }
    Situacao SituacaoAgora() const { return m_Dono ? m_Situacao : Situacao::Nenhuma; }
    bool NoLimitador() const;
    bool FaiscaCortada() const { return m_Dono && m_Cortada; }
    /// A spark that came back and went again within one frame is still heard.
    bool SoaCortada() const { return m_Cortada && m_QuadroQueAcendeu != Time::frameCount(); }
    float CargaDoMotor() const;
    float VolumeDoMotor() const;
    /// How hard the exhaust is being heated, 0..1.
    float CargaNoEscapamento() const { return m_CargaNoEscapamento; }
    Batida BatidaDoCorte() const;
    /// The rpm lost in each cut, falling at that rate.
    static float QuedaPorBatida(Batida batida, float taxaDeQueda, float maior = k_MaiorQueda);

    // Pops

    /// Adds pops to the burst; one already running keeps its pace. `trava` is the least gap, in seconds.
    void Pipocar(int quantos, float forca, Vec2 intervalo, float trava, bool curtos);
    /// 0..4.
    int NivelDosPops() const;
    /// Forgets that the throttle is shut.
    void Rearmar();

    void onCreate();
    void onUpdate();
    void onPhysicsStep();
    void onDisable();

private:
    struct Estouro {
        float forca = 0;
        float fogo = 1;
        bool tiro = false; ///< A shot on every beat, which may follow the last one closely.
    };
    struct Rajada {
        int restante = 0;
        float proximo = 0;
        Vec2 forca{0.55f, 0.9f};
        Vec2 intervalo{0.07f, 0.16f};
        float trava = 0.09f;
        bool curta = false;
    };

    // CorteDeGiro.cpp
    bool MotorVivo() const;
    bool PonteViva() const;
    bool Montado() const;
    bool PodeCortar() const { return MotorVivo() && (!PonteViva() || Montado()); }
    bool EstacionadaLigada() const;
    bool FrenteNoAr() const;
    float Velocidade() const;
    bool DonoDoBotao() const;
    void LargarOBotao();
    void EsquecerOModulo();
    void MostrarBotao(bool montado);
    void ConferirTwoStep(bool montado);
    bool LerPedido(bool montado);
    void Ativar(bool ativo);
    float MedirCalor() const;

    // limiter/Beats.cpp
    static bool DoZevova(Situacao situacao);
    Situacao EscolherSituacao();
    Situacao SituacaoDoZevova();
    bool ParadaNaLenta();
    bool VelocidadeLimitada() const;
    bool NaVelocidadeMaxima() const;
    bool VoltouAMaxima() const;
    float LimiteDaSituacao() const;
    float TaxaDeSubida() const;
    float TaxaDeQueda() const;
    Batida BatidaDaSituacao(Situacao situacao) const;
    float ParteVisivel(Batida batida) const;
    void Assumir();
    void Soltar();
    void SubirAoTeto(float teto);
    void ComecarABater(float teto);
    void Bater(float teto);
    void CortarATracao();

    // limiter/Pops.cpp
    void AtualizarPipocos(bool montado);
    void SortearPipocoDoCorte(Situacao situacao);
    Estouro CandidatoDoCorte(Situacao situacao) const;
    void EstourarNoCorte();
    void TiroDeLargada(bool montado);
    void TiroNaTroca(bool montado);
    bool GasFechadoParaPipocos(bool montado) const;
    void PipocosDoJogador(bool montado);
    void SortearRajadao(float giro);
    void Estouros();
    bool Estourar(Estouro estouro, bool curto, float travaDoCorte);
    void ProcurarClipes();
    void CriarFonte();

    Ref<Brivo_Pro::BrivoBikeController> m_Moto;
    Ref<Brivo_Pro::BikeInputProvider> m_Entrada;
    Ref<LqmBikeDriveSource> m_Ponte;
    Ref<LqmBikeEngineSound> m_Som;
    Ref<RLDaMoto> m_Rl;
    Ref<RigidBody> m_Corpo;

    bool m_CorteSegurado = false;
    bool m_Ativo = false;
    float m_AtivoDesde = 0;
    Situacao m_Situacao = Situacao::Nenhuma;
    bool m_Dono = false;
    bool m_NaEstrada = false;
    bool m_NoTeto = false;
    bool m_Cortada = false;
    float m_Fase = 0;
    float m_Rpm = 0;
    float m_UltimaBatida = k_HaMuito;
    int m_QuadroQueAcendeu = -1;
    float m_CargaNoEscapamento = 0;

    Transient<std::shared_ptr<KelsaZevova::ConfigDoZevova>> m_Zevova;
    Ref<KelsaZevova::EscapeDoZevova> m_Escape;
    bool m_TwoStepPronto = false;
    bool m_TwoStepTravado = false; ///< This hold began with the two-step ready.
    bool m_EmVelocidade = false;
    float m_ParadoDesde = k_Nunca;
    float m_RpmTravado = 0;
    float m_LargadaAte = k_Nunca;
    int m_QuadroDaLargada = 0;

    Estouro m_PipocoPendente; ///< Drawn in a physics step, played in the frame.
    Rajada m_Rajada;
    int m_MarchaVista = 0;
    float m_UltimoEstouro = k_HaMuito;
    float m_GasFechadoDesde = k_Nunca;
    bool m_RajadaDaSoltadaSaiu = false;
    float m_ProximoPipoco = 0;
    Ref<SoundSource> m_FonteDosEstouros;
    std::vector<Asset<SoundClip>> m_ClipesDosEstouros;
    std::vector<Asset<SoundClip>> m_ClipesCurtos;
    bool m_ProcurouClipes = false;
    bool m_ClipesProprios = false; ///< The game's pops, not the clip engine's crackle.
};

} // namespace KelsaBikeIntegration
