#pragma once

#include "game/world/gates/MolaAmortecida.h"
#include "game/world/gates/MotorDePeca.h"
#include "game/world/gates/SomDeMotor.h"

namespace engine {
class RigidBody;
}

namespace KelsaPortoes {

/// A boom barrier that rises for whoever comes, and never drops on anyone. Its object is the arm, with its origin on
/// the hinge; everything else is measured from the mesh.
class CancelaAutomatica : public Behaviour {
public:
    float anguloAberta = 87;
    float velocidadeMaxima = 62; ///< Degrees a second.
    float aceleracao = 120;
    float frequenciaDoBalanco = 1.7f;
    float amortecimentoDoBalanco = 0.13f;
    float forcaDoBalanco = 1;
    float distanciaParaAbrir = 6;
    float antecedencia = 2.2f; ///< It also opens for what will be that near within so many seconds.
    float alcanceDaAntecedencia = 18;
    float faixaDeSeguranca = 1.6f; ///< To each side of the arm, where even traffic holds it open.
    float alturaDaZona = 2.6f;
    float esperaParaFechar = 2;
    bool trafegoAbre = false;
    float distanciaDeAtividade = 90; ///< With the player further away, a closed barrier does nothing.
    bool som = true;
    float volume = 0.5f;

    /// 0 to 1.
    float Abertura() const { return anguloAberta > 0 ? math::clamp01(m_Motor.Posicao / anguloAberta) : 0; }
    bool Aberta() const { return m_Motor.ParadoEm(anguloAberta) && m_Alvo >= anguloAberta; }
    bool Fechada() const { return m_Motor.ParadoEm(0) && m_Alvo <= 0; }
    /// Call it after changing the angle, the speed or the acceleration.
    void AjustarMotor();

    void onCreate();
    void onStart();
    void onUpdate();
    void onPhysicsStep();
    void onDisable();

private:
    void MedirGeometria();
    float MedirChao() const;
    Vec3 MeioDaHaste() const { return m_Pivo + m_Haste * (m_Comprimento / 2); }
    Quat OrientacaoDaZona() const { return Quat::look(m_Travessia); }
    Vec3 CentroDaZona() const { return MeioDaHaste().withY(m_Chao + alturaDaZona / 2 + 0.05f); }
    Vec3 MeiaZona(float meiaLargura) const { return {m_Comprimento / 2 + 0.35f, alturaDaZona / 2, meiaLargura}; }
    bool ZonaOcupada(float meiaLargura, LayerMask mascara) const;
    bool AlguemChegando() const;
    bool Chegando(const Collider& colisor) const;
    float RapidezDoVeiculoDoJogador() const;
    bool JogadorLonge() const;
    void Olhar(float agora);
    bool CaminhoOcupado(float angulo) const;
    void VigiarADescida(float dt);
    void Balancar(float dt);
    void Aplicar(float angulo, float balanco);

    Quat m_Repouso;
    Vec3 m_Pivo;
    Vec3 m_Eixo;      ///< A positive angle about it lifts the arm.
    Vec3 m_Haste;     ///< From the hinge along the arm at rest.
    Vec3 m_Travessia; ///< The way that traffic passes.
    float m_Comprimento = 0;
    float m_Chao = 0;
    Vec3 m_CentroLocalDaHaste;
    Vec3 m_MeiaHaste;
    bool m_Pronta = false;

    Ref<RigidBody> m_Corpo;
    MotorDePeca m_Motor;
    MolaAmortecida m_Balanco;
    float m_Alvo = 0;
    float m_UltimaPresenca = -math::kInfinity;
    float m_ProximaOlhada = 0;
    bool m_Andando = false;
    Transient<std::optional<SomDeMotor>> m_Som;
};

} // namespace KelsaPortoes
