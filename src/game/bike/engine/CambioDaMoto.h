#pragma once

#include "game/bike/engine/Comum.h"
#include "game/bike/engine/gearbox/AjustesDoCambio.h"

namespace Brivo_Pro {
class BikeInputProvider;
class BikerAnimationController;
} // namespace Brivo_Pro

namespace KelsaBikeIntegration {

class CorteDeGiro;
class LqmBikeDriveSource;
class LqmBikeEngineSound;
class RLDaMoto;

/// A bike's gearbox and clutch, at work only while the player rides. In automatic the controller picks the gear by
/// speed and only the clutch is added; in manual it is a sequential box with a neutral below first.
class CambioDaMoto : public Behaviour, public AjustesDoCambio {
public:
    /// After the touch controls, before the rev limiter and the controller.
    static constexpr int kOrder = -16;

    bool ToqueEmbreagem = false; ///< The on-screen clutch is held.

    static Ref<CambioDaMoto> De(Ref<Brivo_Pro::BrivoBikeController> moto);
    static bool DesengatadoEm(Ref<Brivo_Pro::BrivoBikeController> moto);
    /// What a gear display shows.
    static std::string TextoDaMarcha(Ref<Brivo_Pro::BrivoBikeController> moto, float kmh);
    static bool EmNeutro(Ref<Brivo_Pro::BrivoBikeController> moto, float kmh);
    /// For as long as a display should flash after a refused downshift.
    static bool AcabouDeRecusar(Ref<Brivo_Pro::BrivoBikeController> moto);
    static std::string Numero(int numero) { return std::to_string(numero); }
    static bool Bloqueado() { return ComandosBloqueados(); }

    /// Queues one shift, up or down by the sign.
    void PedirMarcha(int passo);
    void DescartarPedidos() { m_NaFila = 0; }

    bool Manual() const { return m_Ativo && m_Manual; }
    bool Neutro() const { return Manual() && m_Neutro; }
    int Marcha() const { return m_Marcha; }
    float RecusouEm() const { return m_RecusouEm; }
    bool EmbreagemSegurada() const { return m_Embreagem.segurada; }
    float EmbreagemNaMao() const { return m_Embreagem.segurada ? 1 : 0; }
    /// No drive reaches the wheel.
    bool Desengatado() const { return m_Desengatado; }
    /// Disengaged with the throttle open.
    bool GiroLivre() const { return m_GiroLivre; }
    bool SoltouDeUmaVez() const { return Time::now() < m_Embreagem.soltouDeUmaVezAte; }
    /// The least rpm just after a dump, and the most while the clutch bites; each is 0 otherwise.
    float PisoDoGiro() const;
    float MordidaDoGiro() const { return Time::now() < m_Embreagem.mordidaAte ? m_Embreagem.mordidaAlvo : 0; }

    int Marchas() const;
    int MarchaPelaVelocidade(float velocidade) const;
    /// The speeds between which a gear pulls in full.
    float Base(int marcha) const;
    float Topo(int marcha) const;
    float EscalaDeTorque(int marcha, float velocidade) const;

    bool MotorVivo() const;
    /// What the rider asks for, before anything overrides the throttle.
    float GasDoDedo() const;
    bool CorteSegurado() const;

    void onCreate();
    void onEnable();
    void onUpdate();
    void onPhysicsStep();
    void onDisable();

private:
    /// A release of the clutch with revs to spare.
    struct Soltada {
        float rpm;
        float rpmDaRoda;
        float excesso; ///< Between the two, as a share of the rev range.
        float forca;   ///< What the gear makes of that, 0..1.
    };
    struct Embreagem {
        bool segurada = false;
        float segurouEm = k_HaMuito;
        float ultimaSoltada = k_HaMuito;
        float picoDoGiro = 0;
        std::optional<float> rodaAntesDaTroca; ///< The wheel's rpm before the first shift of this hold.
        float impulsoForca = 0;
        float impulsoAte = k_Nunca;
        float impulsoDuracao = 0.35f;
        float mordidaAlvo = 0;
        float mordidaAte = k_Nunca;
        float pisoInicial = 0;
        float pisoComecou = k_Nunca;
        float soltouDeUmaVezAte = k_Nunca;
    };
    /// The wheelie that a dump asks for, as soon as the bike can lift.
    struct Pulso {
        float forca = 0;
        float duracao = 0;
        float armadoEm = k_Nunca;
        float comecou = k_Nunca;
    };

    // CambioDaMoto.cpp
    float Velocidade() const;
    float VelocidadeAFrente() const { return math::max(Velocidade(), 0); }
    bool PodeAgir() const;
    bool RlSegura() const;
    bool NasDuasRodas() const;
    void SeguirOModo();
    void VoltarAoAutomatico();
    void Engatar();
    void SoltarAMarcha();
    void AtenderPedidos(bool comEmbreagem);
    bool ReduzidaCabe() const;
    void Trocar(int passo, bool comEmbreagem);
    bool Subir(bool comEmbreagem);
    bool Descer();
    float EscalaDaTracao() const;
    void FreioMotor();
    void Parar();
    void EscreverPadrao();

    // gearbox/Clutch.cpp
    void SegurarEmbreagem(bool acabouDePuxar);
    void AoSoltar();
    bool SoltadaVale() const;
    std::optional<Soltada> MedirSoltada() const;
    void Impulsionar(float forca, float duracao);
    void Largar(const Soltada& soltada);
    bool PodeQueimar() const;
    void Queimar(const Soltada& soltada);
    void AtualizarPulso();
    void CancelarPulso();

    Ref<Brivo_Pro::BrivoBikeController> m_Moto;
    Ref<Brivo_Pro::BikeInputProvider> m_Entrada;
    Ref<LqmBikeDriveSource> m_Ponte;
    Ref<LqmBikeEngineSound> m_Som;
    Ref<CorteDeGiro> m_Corte;
    Ref<RLDaMoto> m_Rl;
    Ref<RigidBody> m_Corpo;
    Ref<Brivo_Pro::BikerAnimationController> m_Boneco;
    bool m_ProcurouBoneco = false;

    bool m_Ativo = false;
    bool m_PadraoEscrito = false;
    bool m_Manual = false;
    bool m_Neutro = false;
    int m_Marcha = 1;
    std::array<int, 8> m_Fila{};
    int m_NaFila = 0;
    float m_CorteDaTrocaAte = k_Nunca;
    float m_ReduzidaAte = k_Nunca;
    float m_RecusouEm = k_HaMuito;
    bool m_Desengatado = false;
    bool m_GiroLivre = false;
    Embreagem m_Embreagem;
    Pulso m_Pulso;
};

} // namespace KelsaBikeIntegration
