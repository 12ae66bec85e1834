#pragma once

#include "engine/input/Key.h"
#include "game/world/gates/MolaAmortecida.h"
#include "game/world/gates/MotorDePeca.h"
#include "game/world/gates/SomDeMotor.h"

namespace engine {
class RigidBody;
}

namespace KelsaPortoes {

/// A motorised leaf that tilts, swings or slides from where it stands to its open pose. Set it up before its object
/// is first active.
class PortaoBasculante : public Behaviour {
public:
    /// Lets another system refuse to close a gate, with a sentence for the player.
    static Static<std::function<std::optional<std::string>(Ref<PortaoBasculante>)>> ImpedirFechar;

    // In the parent's space.
    Vec3 posicaoAberta;
    Quat rotacaoAberta;
    bool poseAbertaDefinida = false;

    float segundos = 3.2f;  ///< A whole travel.
    float arranque = 0.3f;  ///< The share of it spent speeding up, and again slowing down.
    float suavidade = 3.2f; ///< Hz at which the leaf follows its motor.
    float baque = 0.6f;
    Key tecla = Key::J;
    float raioDoBotao = 10;
    bool comecaAberto = false;
    bool sensor = true; ///< Stops for people and vehicles.
    bool som = true;
    float volume = 0.55f;

    void Alternar();
    void Abrir();
    void Fechar();
    /// 0 to 1, as it is seen.
    float Abertura() const { return math::clamp01(m_Motor.Posicao + m_Suave.Valor); }
    bool AbrindoOuAberto() const { return m_Alvo > 0.5f; }
    bool Andando() const { return m_Andando; }
    /// The middle of the closed leaf.
    Vec3 Centro() const;
    /// Call it after changing `segundos` or `arranque`.
    void AjustarMotor();

    static void ZerarImpedimento();

    void onCreate();
    void onEnable();
    void onStart();
    void onUpdate();
    void onPhysicsStep();
    void onDisable();

private:
    /// In the world, `fracao` of the way open.
    engine::Pose Pose(float fracao) const;
    void Aplicar(float fracao, float baqueEmGraus, bool imediato);
    bool CaminhoOcupado(float fracao) const;
    bool EmRepouso() const;
    void ConsultarImpedimento();
    /// Reverses a blocked closing; true when a blocked opening must wait.
    bool PrecisaEsperar(float dt);
    void MoverMotor(float dt);
    void SeguirSuave(float dt);
    void Reabrir(std::string_view frase);
    void Avisar(std::string_view frase);
    std::optional<std::string> Impedimento();

    Ref<RigidBody> m_Corpo;
    Ref<Transform> m_Pai;
    Vec3 m_PosicaoFechada;
    Quat m_RotacaoFechada;
    Vec3 m_CentroDaMalha;
    Vec3 m_MeiaDaMalha;
    Vec3 m_EixoDoBaque = Vec3::right();
    MotorDePeca m_Motor;    ///< 0 is closed, 1 open.
    MolaAmortecida m_Suave; ///< How far the leaf trails its motor.
    MolaAmortecida m_Baque; ///< Degrees.
    float m_Vista = 0;
    float m_BaquePendente = 0; ///< 1 at the closed stop, -1 at the open one.
    float m_Alvo = 0;
    bool m_Pronto = false;
    bool m_Andando = false;
    bool m_Esperando = false;
    float m_ProximoAviso = 0;
    float m_ProximaConsulta = 0;
    Transient<std::optional<SomDeMotor>> m_Som;
};

} // namespace KelsaPortoes
