#pragma once

#include "game/bike/engine/Comum.h"
#include "game/bike/engine/rpm/AjustesDoMotor.h"
#include "game/bike/engine/rpm/EmprestimoDoFnx.h"

namespace Brivo_Pro {
class BikeInputProvider;
}

namespace KelsaVeiculos {
class BotaoDeIgnicao;
}

namespace KelsaBikeIntegration {

class CambioDaMoto;
class CorteDeGiro;
class LqmBikeDriveSource;
class RoncoGranular;

/// A bike's engine: off, cranking or running. Each frame it turns speed, gear and throttle into revs, and feeds them
/// to the granular sound or, where there is none, to the clip engine. See docs/bike-engine.md.
class LqmBikeEngineSound : public Behaviour, public AjustesDoMotor {
public:
    /// Dictates the revs from outside, as the dyno does.
    class IDonoDoGiro {
    public:
        virtual ~IDonoDoGiro() = default;
        /// In charge now.
        virtual bool DonoDoGiro() const = 0;
        virtual float Rpm() const = 0;
        virtual float CargaDoMotor() const = 0;
        virtual float VolumeDoMotor() const = 0;
        virtual bool TrocandoMarcha() const = 0;
        virtual bool AceleradorApertado() const = 0;
    };

    Ref<IDonoDoGiro> donoDoGiro;

    /// The clip engine and the starter's source are found among the children when left out.
    void ConfigurarPecas(Ref<clip_engine::FnxEngineSound> fnx, Ref<SoundSource> starter, Asset<SoundClip> partida,
                         Asset<SoundClip> desligamento);
    void DefinirClipesDeIgnicao(Asset<SoundClip> partida, Asset<SoundClip> desligamento);
    bool PecasCompletas() const { return m_Fnx && m_StarterSource && m_StartupClip && m_StopClip; }
    Ref<clip_engine::FnxEngineSound> Fnx() const { return m_Fnx; }
    bool UsaGranular() const;

    // Ignition

    bool Ligada() const { return m_Ligada; }
    bool Partindo() const { return m_Partindo; }
    /// It cranks, but never catches.
    bool NaoPega() const { return m_NaoPega; }
    void SetNaoPega(bool naoPega) { m_NaoPega = naoPega; }
    bool PonteViva() const;
    bool PodeLigar() const { return Parada() && PilotoEmPe(); }
    bool PodeDesligar() const { return m_Ligada && PilotoEmPe(); }

    /// A rider has sat down; starts the engine unless it needs the key.
    void AoMontar();
    void Ligar();
    void LigarSemPiloto();
    /// Running at once, with no starter, for a rider who is not the player.
    void LigarPeloParceiro();
    /// The rider reaches for the key, and turns it whichever way it can go.
    void GirarChave();
    void Desligar(bool comSom) { DesligarMotor(comSom, false); }

    // Revs

    float Rpm() const { return m_Rpm; }
    float IdleRpm() const { return m_IdleRpm; }
    float Teto() const;
    /// Just under the ceiling when the recordings have a limiter of their own.
    float TetoDoSom() const { return LimitadorGravadoLigado() ? Teto() * k_AntesDoLimitadorGravado : Teto(); }
    bool LimitadorGravadoLigado() const { return m_Fnx && m_Fnx->useLimiter; }
    bool LimitadorGravadoDeFabrica() const { return m_Fnx && m_LimitadorGravadoDeFabrica; }
    /// The throttle blip of a downshift, 0..1.
    float Acelerada() const { return m_Acelerada; }
    /// What the road speed alone would turn the engine at.
    float RpmDaRoda() const { return m_RpmDaRoda; }
    bool ReduzindoNoLimite() const { return m_NoLimite.desde >= 0; }
    bool AgulhaDeFora() const { return donoDoGiro && donoDoGiro->DonoDoGiro(); }
    bool AceleradorDeFora() const { return AgulhaDeFora() && donoDoGiro->AceleradorApertado(); }
    /// The revs that a speed gives in a gear's band, as a share of `limite`; above 1 it over-revs.
    static float RazaoDaRoda(float rpmNoPe, float base, float topo, float velocidade, float tetoDaMarcha, float limite);

    static constexpr float k_AntesDoLimitadorGravado = 0.98f;

    void onCreate();
    void onEnable();
    void onUpdate();
    void onLateUpdate();
    void onDisable();
    void onDestroy();

private:
    struct Quadro;
    struct Faixa;

    struct Trocas {
        int ultimaMarcha = -1;
        float trocandoAte = 0;
        float quickShiftAte = k_Nunca;
        int marchaDoSom = 0;
        std::optional<float> pontoDaReduzida; ///< Where in the lower gear's band the sound's gear will drop.
        bool desengatadoAntes = false;
        int marchaAoDesengatar = 0;
        float reengateAte = k_Nunca;
        bool trocaExternaAntes = false;
    };
    struct Reduzida {
        float comecou = k_Nunca;
        float fatorDoEstouro = 1;
        float fatorDoTempo = 1;
        float giroLivre = 0;
    };
    struct Grau {
        float comecou = k_Nunca;
        float ultimoEsforco = 0;
        float ultimoEstouro = k_HaMuito;
    };
    /// A run of bounces on the limiter. The defaults are those of a bike without one.
    struct NoLimite {
        float desde = k_Nunca;
        float noTeto = k_Nunca;
        int cortesVistos = 0;
        bool eventoGuardado = false; ///< The sound hears of the downshift only when the run is over.
        float porSegundo = 9.5f;
        float parte = 0.45f; ///< Of each bounce, the share with the spark cut.
        float queda = 142;
        float quedaTaxa = 3000;
        float subidaTaxa = 4000;
        float subida = 26000;
        float cargaNoCorte = 0.12f;
        float volumeNoCorte = 0.55f;
    };
    /// Tells a bike that slows under full throttle from one that the rider slows.
    struct Historico {
        float gasAltoDesde = k_Nunca;
        std::optional<float> velocidadeAntes;
        float aceleracaoSuave = 0;
        float noLimiteAutomaticoEm = k_HaMuito;
    };

    // LqmBikeEngineSound.cpp
    bool Parada() const { return !m_Ligada && !m_Partindo; }
    bool PilotoEmPe() const;
    void EncontrarStarter();
    void CriarBotao();
    void GarantirOuvinte();
    void LigarOFnx();
    void LigarDireto();
    void Arrancar();
    float TempoDePartida() const;
    void AcompanharPartida();
    void DesligarNaChave();
    void DesligarMotor(bool comSom, bool soOAcelerador);
    Ref<Brivo_Pro::BikeInputProvider> Entrada();
    bool GasApertado();
    void PartidaPeloAcelerador();
    void AtualizarBotao(bool mostrar);
    void AoMudarOAudio(bool trocouODispositivo);
    void LogDoSom(std::string_view texto) const;

    // rpm/Model.cpp
    void AlimentarFnx();
    Quadro LerQuadro();
    void LerMoto(Quadro& quadro) const;
    void LerCorte(Quadro& quadro) const;
    void LargarSemPiloto(Quadro& quadro);
    void FecharJanelas();
    void LembrarOGas(Quadro& quadro);
    float RpmNoPe(const Quadro& quadro, int marcha) const;
    void MirarPelaRoda(Quadro& quadro);
    void AcompanharGrau(Quadro& quadro);
    bool GrauPedeEstouro(const Quadro& quadro) const;
    void ObedecerAoCambio(Quadro& quadro) const;
    void AplicarFlare(Quadro& quadro);
    void MoverOGiro(Quadro& quadro);

    // rpm/Shifts.cpp
    void SeguirAMarcha(Quadro& quadro);
    bool SomPodeReduzir(const Quadro& quadro);
    void AcompanharEmbreagem(const Quadro& quadro);
    void AcompanharTrocas(Quadro& quadro);
    void TratarTroca(const Quadro& quadro, bool subiu, bool desceuUma);
    void ComecarReduzida(const Quadro& quadro);
    void AplicarReduzida(Quadro& quadro);
    void SeguirOGiroLivre(Quadro& quadro, float progresso);
    float SubidaDoBlip(const Quadro& quadro) const;
    void ConferirReengate(const Quadro& quadro);
    void ComecarNoLimite(const Quadro& quadro, bool naSoltada);
    void BaterNoLimite(Quadro& quadro);
    void ChegouNoTeto();
    void TerminarNoLimite(bool natural);

    // rpm/Feeds.cpp
    bool CorteFazPipocos() const;
    void EscreverGiroNoFnx(bool comZevova);
    void EscreverCargaNoFnx(const Quadro& quadro);
    void EscreverEntradasNoFnx(const Quadro& quadro);
    float CargaDoGranular(const Quadro& quadro) const;
    void AlimentarGranular(const Quadro& quadro);

    Ref<clip_engine::FnxEngineSound> m_Fnx;
    Ref<SoundSource> m_StarterSource;
    Asset<SoundClip> m_StartupClip;
    Asset<SoundClip> m_StopClip;

    Ref<LqmBikeDriveSource> m_Ponte;
    Ref<Brivo_Pro::BrivoBikeController> m_Moto;
    Ref<Brivo_Pro::BikeInputProvider> m_Entrada;
    Ref<CambioDaMoto> m_Cambio;
    Ref<CorteDeGiro> m_Corte;
    Ref<RoncoGranular> m_Granular;
    bool m_ProcurouEntrada = false;
    bool m_ProcurouCambio = false;
    mutable bool m_GranularPronto = false;
    bool m_LimitadorGravadoDeFabrica = false;
    Transient<std::shared_ptr<KelsaVeiculos::BotaoDeIgnicao>> m_Botao;
    Transient<EmprestimoDoFnx> m_Emprestimo;

    bool m_Ligada = false;
    bool m_Partindo = false;
    bool m_NaoPega = false;
    bool m_GasSolto = true; ///< Let go since the last start or stop, so that the next press may start the engine.
    float m_PartidaAte = 0;
    float m_MorreNaPartida = k_Nunca;
    float m_FlareComecou = k_Nunca;

    float m_Rpm = 0;
    float m_RpmDaRoda = 0;
    float m_Acelerada = 0;
    float m_GiroDoSomNoCorte = 0;
    Trocas m_Trocas;
    Reduzida m_Reduzida;
    Grau m_Grau;
    NoLimite m_NoLimite;
    Historico m_Historico;
};

} // namespace KelsaBikeIntegration
