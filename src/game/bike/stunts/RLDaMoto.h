#pragma once

#include "engine/Prelude.h"
#include "engine/input/Key.h"
#include "engine/physics/Queries.h"

namespace engine {
class RigidBody;
}

namespace Brivo_Pro {
class BikeInputProvider;
class BrivoBikeController;
} // namespace Brivo_Pro

namespace KelsaBikeIntegration {

class LqmBikeDriveSource;

/// The front-brake stunt, which lifts the rear wheel. The controller knows nothing of the lift: it is an inverted
/// pendulum about the front tyre, integrated here and drawn on top of the controller's pose.
class RLDaMoto : public Behaviour {
public:
    static constexpr int kOrder = -5; // Before the input provider asks who owns the brake.

    Key tecla = Key::E;
    bool botaoNaTela = true;

    // The pendulum. The centre of mass is measured from the front tyre's contact, in metres.
    float massaAtrasDoEixo = 0.7f;
    float massaAcimaDoEixo = 0.45f;
    float giracao2 = 0.244f;      ///< The radius of gyration, squared.
    float escalaDoTempo = 0.24f;  ///< Slows the rise enough for a thumb to catch it.
    float escalaDaDescida = 0.8f; ///< The same on the way down.
    float margemDeQueda = 15;     ///< Degrees past the balance at which it goes over.
    float velocidadeMinima = 3;

    // The brake
    float ganhoDoFreio = 2;
    float freioNaVelocidade = 0.4f; ///< The share of its force that slows the bike.
    float freioMaximo = 18;         ///< m/s²
    float aderencia = 1.2f;
    float subidaDoFreio = 0.1f; ///< Seconds.
    float descidaDoFreio = 0.08f;

    // Damping, 1/s. A band of degrees around the balance has more of it.
    float amortecimentoSubindo = 6.5f;
    float amortecimentoDescendo = 3;
    float amortecimentoLivre = 4;
    float ajudaNaFaixa = 28;
    float centroDaFaixa = 50;
    float meiaFaixa = 36;

    // The rider's weight, in metres of the centre of mass
    float pesoParaFrente = 0.04f;
    float pesoParaTras = 0.55f;
    float tempoDoPeso = 0.1f;

    // Steering and looks
    float giroNoRL = 35; ///< deg/s
    float aceleracaoLateralNoRL = 5;
    float trancoAoPousar = 2; ///< Degrees.
    float balanco = 1.2f;
    float quadrilParaFrente = 0;
    float bracoNoGiroDoTronco = 0.95f;

    // Going over
    bool quedaPorCima = true;
    float velocidadeQueSobra = 0.4f;
    float velocidadeMaximaQueSobra = 3.5f;
    float gravidadeDaQueda = 320; ///< deg/s²

    bool SeguradoPorCodigo = false;

    static constexpr std::string_view k_AvisoDoGarupa = "Com passageiro na garupa não dá para dar RL.";

    bool Pedindo() const { return m_Pedindo; }
    /// On the front brake, 0 to 1.
    float Pressao() const { return m_Pendulo.pressao; }
    /// While true, the rider's throttle and brakes are the stunt's.
    bool DonoDoFreio() const;
    bool EmRL() const { return Levantada() || m_Caindo; }
    bool Caindo() const { return m_Caindo; }
    /// The rider's weight, from -1 (back) to 1 (forward).
    float Postura() const { return m_Pendulo.postura; }
    float Desaceleracao() const { return m_Pendulo.desaceleracao; }
    /// As drawn, between the last two physics steps.
    float AnguloGraus() const;
    float EquilibrioGraus() const { return math::atan2Deg(massaAtrasDoEixo, massaAcimaDoEixo); }
    static float AlfaDaFisica() { return Time::physicsBlend(); }

    /// Puts the rear down at once; `tudo` forgets the request too.
    void Zerar(bool tudo);
    static void NoBoot();
    /// The request needs a rider seated, when the bike has a bridge.
    bool PodeRL() const;
    bool EmManobra() const;
    static bool Bloqueado();

    void onCreate();
    void onUpdate();
    void onPhysicsStep();
    void onLateUpdate();
    void onDisable();

private:
    static constexpr float k_MeioGrau = 0.5f * math::kDegToRad;
    static constexpr float k_ParadaAte = 0.2f;
    static constexpr float k_AndandoDesde = 0.8f;
    static constexpr float k_TempoDaAjudaSumir = 0.3f;
    static constexpr float k_TetoDaQueda = 1.3962634f;

    /// Angles are in radians, positive with the rear up.
    struct Pendulo {
        float theta = 0;
        float thetaAntes = 0;
        float omega = 0;
        float acel = 0;
        float pressao = 0;
        float postura = 0;
        float desaceleracao = 0;
        float ajuda = 1; ///< Fades as the bike stops, and takes the slow motion and the damping with it.
    };

    bool Levantada() const { return m_Pendulo.theta > k_MeioGrau; }
    bool PonteViva() const;
    bool Montado() const;
    float EscalaDaDirecao() const;
    void PrenderGanchos();
    void SoltarGanchos();
    float TrancoAgora(float graus);
    void ComecarAQueda();
    void PassoDaQueda(float dt);
    void Capotar();
    bool Barra(Vec3 origem, float raio, Vec3 direcao, float distancia, const Transform* piloto);

    Ref<Brivo_Pro::BrivoBikeController> m_Moto;
    Ref<Brivo_Pro::BikeInputProvider> m_Entrada;
    Ref<LqmBikeDriveSource> m_Ponte;
    Ref<RigidBody> m_Corpo;
    float m_EntreEixos = 1.38f;
    LayerMask m_MascaraDoArremesso = 0;
    Transient<std::vector<RayHit>> m_Toques;

    Pendulo m_Pendulo;
    bool m_Pedindo = false;
    bool m_FreioPodePegar = false;
    bool m_QuedaPendente = false;
    bool m_Caindo = false;
    float m_TempoCaindo = 0;
    int m_EstadoAntes = -1;
    bool m_GanchosLigados = false;
    float m_Tranco = 0;          ///< Degrees of the landing's jolt.
    float m_InicioDoTranco = -1; ///< Negative until the drawn rear is down.
};

} // namespace KelsaBikeIntegration
