#pragma once

#include "engine/Prelude.h"
#include "game/bike/engine/LqmBikeEngineSound.h"
#include "game/bike/tuning/RemapDaMoto.h"

#include <array>

namespace engine {
class BoxCollider;
enum class Freeze : uint8_t;
} // namespace engine

namespace Brivo_Pro {
class BrivoBikeController;
}

namespace KelsaTrabalhos {
class MarcadoresDoTrabalho;
}

namespace KelsaBikeIntegration {

class CorteDeGiro;
class LqmBikeDriveSource;
class TelaDoDinamometro;

/// The workshop's rolling road: while the player's bike stands on its roller it holds the bike, hides the game's
/// HUD behind its own screen and measures the bike's power.
class Dinamometro : public Behaviour, public LqmBikeEngineSound::IDonoDoGiro {
public:
    /// After the bike's controller and its rider bridge, in every pass.
    static constexpr int kOrder = 16000;
    static constexpr float k_TempoDoAjuste = 0.8f;
    static constexpr float k_AlcanceDoPoint = 250;
    static constexpr float k_AlcanceDoAcao = 45;
    static constexpr int k_MaximoDeProcuras = 12;
    static constexpr float k_EntreProcuras = 5;
    static constexpr float k_Duracao = 10;
    static constexpr int k_Marchas = 5;
    static constexpr float k_PeDaPrimeira = 0.14f;
    static constexpr float k_SubidaDoPe = 0.13f;
    static constexpr float k_AltoDaPrimeira = 0.58f;
    static constexpr float k_SubidaDoAlto = 0.105f;
    static constexpr float k_Troca = 0.07f;
    static constexpr float k_LimiteMaximo = 25;
    static constexpr int k_Pontos = 90;

    enum class Estado { Longe, Pronto, Ajustando, Armada, Passada, Descendo, Resultado };

    static void CriarSozinho();
    static void NoBoot();
    static Ref<Dinamometro> Instancia();
    /// The dyno hides the HUD: the touch controls' vehicle drawer stays away meanwhile.
    static bool NoDinamometro();
    static std::string_view NomeDoEstado(Estado estado);

    void onCreate();
    void onUpdate();
    void onPhysicsStep();
    void onDestroy();

    // Commands of the screen.
    void PedirPassada();
    void TrocarRemap(bool remapada);
    void TrocarPipoco(int modo);
    void Sair();

    Estado EstadoAtual() const { return m_Estado; }
    bool Medindo() const { return m_Estado == Estado::Passada || m_Estado == Estado::Descendo; }
    const DadosDoDinamometro& Dados() const { return m_Dados; }
    const std::string& NomeDaMoto() const { return m_NomeDaMoto; }
    Ref<TelaDoDinamometro> Tela() const { return m_Tela; }

    // The engine sound follows the dyno's rpm during a run.
    bool DonoDoGiro() const override { return Medindo(); }
    float Rpm() const override { return m_Rpm; }
    float CargaDoMotor() const override { return m_Carga; }
    float VolumeDoMotor() const override { return m_Volume; }
    bool TrocandoMarcha() const override { return m_Trocando; }
    bool AceleradorApertado() const override;

    // The rig.
    /// True once machine and roller are known; searches at most every 5 s until one succeeds.
    bool AcharAMaquina();
    bool NoRolo(Ref<Brivo_Pro::BrivoBikeController> moto) const;
    /// Turns the bike square to the roller and, with `mover`, sets its rear wheel on it.
    void AjustarNoRolo(bool logar, float dt, bool mover);
    void PrenderAMoto();
    void SoltarAMoto();
    void Marcadores();
    /// Turns the rear wheel and the roller at the run's virtual speed.
    void AtualizarGiroDaRoda(float passo);
    Vec3 EixoDoRolo() const;
    Vec3 TopoDoRolo() const;
    Vec3 AltoDaMaquina() const;
    float RaioDoRolo() const { return m_RaioDoRolo; }
    float ComprimentoDoRolo() const { return m_ComprimentoDoRolo; }
    Ref<Transform> Maquina() const { return m_Dino; }
    Ref<Transform> Rolo() const { return m_Rolo; }
    bool PrendendoAMoto() const { return m_PrendendoAMoto; }

    /// The player's own throttle, 0 while it comes from the wheelie control.
    float GasDoJogador() const;
    /// The larger of the screen's throttle button and the player's throttle.
    float Acelerador() const;

    // The run.
    /// With a rev limiter its cut, else the engine's ceiling; never within 500 rpm of idle.
    float TetoDoGiro() const;
    /// The rpm of the five gears' staircase at that share of the climb.
    float GiroDaEscada(float fracao, float teto) const;
    /// The drive force, in newtons, that the bike's controller gives at the virtual speed.
    float ForcaAgora() const;
    float CvAgora() const;
    float NmAgora() const;
    float VelocidadeVirtual() const { return m_VelocidadeVirtual; }
    float Andado() const { return m_Andado; }
    int MarchaDaPassada() const { return m_MarchaDaPassada; }
    /// Starts the run on the armed bike; the screen's throttle, or the player's, calls it.
    void ComecarPassada();
    /// Ends the run as complete, with its coast-down.
    void Fechar() { TerminarPassada(true, true); }

private:
    void SeguirAMoto();
    bool NoDinamometroAgora() const;
    void Apertar();
    void ComecarAjuste();
    void GarantirTela();
    void EsconderOResto(bool esconder);
    void Largar();
    /// Ends a run in progress; a cancelled one stores nothing.
    void TerminarPassada(bool completa, bool comDescida);
    void PassoDaPassada();
    void TrocarAMarcha(int marcha);
    void Amostrar();
    void SoltarDaPassada();
    void GuardarAMedida();
    void Descer();
    void FecharDescida();
    void PipocosDaDescida();
    void AoCarregarCena(Scene, LoadMode);

    bool Procurar();
    void PrepararAMaquina();
    void MedirORolo();
    void DesenharORolo();
    void DesenharAListra();
    void PorAMotoNoRolo(bool logar);

    Estado m_Estado = Estado::Longe;
    Ref<LqmBikeDriveSource> m_Ponte;
    Ref<Brivo_Pro::BrivoBikeController> m_Moto;
    Ref<LqmBikeEngineSound> m_Som;
    Ref<CorteDeGiro> m_Corte;
    std::string m_NomeDaMoto;
    DadosDoDinamometro m_Dados;
    Ref<TelaDoDinamometro> m_Tela;
    float m_GasDaMotoAntes = 0;
    float m_ProximoAoVivo = 0;
    float m_AjusteAte = 0;
    bool m_Dispensado = false;
    bool m_Escondendo = false;

    // The run.
    float m_Rpm = 0;
    float m_Carga = 0;
    float m_Volume = 1;
    bool m_Trocando = false;
    float m_VelocidadeVirtual = 0;
    float m_FracaoDaVelocidade = 0;
    float m_Andado = 0;
    std::array<float, k_Pontos> m_Amostras{};
    float m_PicoCv = 0;
    float m_RpmDoPico = 0;
    float m_PicoNm = 0;
    float m_EsperandoGas = 0;
    float m_Limitando = 0;
    int m_MarchaDaPassada = 0;
    float m_Descendo = 0;
    float m_ProximoPipoco = 0;
    bool m_RajadaDaDescidaSaiu = false;
    bool m_AvisouADescida = false;
    bool m_DescidaDeMedida = false;

    // The machine.
    Ref<Transform> m_Dino;
    Ref<Transform> m_Rolo;
    float m_RaioDoRolo = 0.2166f;
    float m_ComprimentoDoRolo = 1.3f;
    Ref<BoxCollider> m_Apoio;
    Ref<Transform> m_Listra;
    Ref<Transform> m_RoloDesenhado;
    Ref<KelsaTrabalhos::MarcadoresDoTrabalho> m_Marcadores;
    float m_ProximoMarcador = 0;
    float m_ProximaProcura = 0;
    int m_TentativasDeProcura = 0;
    bool m_PrendendoAMoto = false;
    Freeze m_TravasDeAntes{};
    bool m_PodiaAcelerar = true;
};

} // namespace KelsaBikeIntegration
