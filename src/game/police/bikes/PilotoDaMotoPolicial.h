#pragma once

#include "engine/Prelude.h"
#include "engine/animation/HumanBone.h"
#include "game/police/MotoDaPolicia.h"

#include <array>

namespace engine {
class Animator;
class Mesh;
class SkinnedMeshRenderer;
} // namespace engine

namespace ZavivuvAzuv {

/// The officer on a police motorcycle: seats the riding clip's body on this bike, leans and tucks him, turns his
/// head, keeps his hands on the grips and a foot down when stopped, and swings the baton in one of them.
class PilotoDaMotoPolicial : public Behaviour {
public:
    static constexpr int kOrder = 40;

    enum class EstadoDoCacetete { Guardado = 0, Sacando = 1, Pronto = 2, Golpe = 3, Guardando = 4, Apontando = 5 };

    // Settings of the pose
    Vec3 AjusteDoQuadril{0, 0.03f, 0};
    float AlcanceDoBraco = 0.86f;
    Vec3 Pedaleira{0.21f, 0.37f, 0.1f};
    float CorpoNaCurva = 0.32f;
    float CorpoNaCurvaMaximo = 10;
    float EncolhidoEmAlta = 9;
    float PunhoAtrasDaManopla = 0.075f;

    // Settings of the baton
    float DiagonalDaPegada = 35;
    float GiroMaximoDoAntebraco = 80;
    float DesvioUlnar = 35;
    float DesvioRadial = 20;
    float TempoDeSacar = 0.5f;
    float TempoDeGuardar = 0.45f;
    float TempoDePreparar = 0.26f;
    float TempoDoGolpe = 0.13f;
    float TempoDeAcompanhar = 0.1f;
    float TempoDeVoltar = 0.36f;
    float TempoApontando = 1;

    // Set by the assembly
    Ref<Transform> raiz;
    Ref<Animator> animador;
    Ref<SkinnedMeshRenderer> pele;
    Ref<SceneObject> cacetete;

    /// The baton's target, written by the attack; the bone wins when set.
    Vec3 Alvo;
    Ref<Transform> AlvoOsso;
    int Golpes = 0;

    void OlharPara(Vec3 ponto, float peso);
    void AoMudarDeModo(MotoDaPolicia::Modo modo);

    void Sacar();
    void Guardar();
    bool Golpear();
    void Apontar();
    void Mudar(EstadoDoCacetete estado);
    EstadoDoCacetete Cacete() const { return m_Estado; }
    bool CaceteNaMao() const;
    bool Livre() const { return m_Estado == EstadoDoCacetete::Pronto; }
    bool JanelaDoImpacto() const;
    Vec3 PontaDoCacetete() const;
    Vec3 CaboDoCacetete() const;
    float PesoDoGolpeNoTronco() const;
    bool Medido() const { return m_Medido; }
    /// The rig lacked bones: the clip's pose stays.
    bool Desistiu() const { return m_Desistiu; }
    /// The baton is held in the hand rather than the holster.
    bool CaceteNaMaoDeFato() const { return m_NaMaoDoCacete; }
    float Lado() const { return m_Lado; }

    void AvancarCacete(float dt);
    /// Poses him now on the clip's pose as it stands, seen or not, with whatever follows over time arrived (the foot
    /// down on a parked bike): the last pose before his animator is frozen.
    void Assentar();

    void onCreate();
    void onLateUpdate();

    // Tools of the arms, shared by the grips and the baton
    struct Braco {
        Ref<Transform> ombro, cotovelo, mao;
        Vec3 dedos, polegar; ///< In the hand's space.
        Vec3 eixo, dobra;    ///< Of the upper arm, in its space.
        bool temDobra = false;
        Vec3 plano;       ///< The last bend-plane normal.
        float torcao = 0; ///< Accumulated forearm twist, degrees.
    };
    static void DoisOssos(Transform& raizOsso, Transform& meio, Transform& ponta, Vec3 alvo, Vec3 dica, float la,
                          float lb);
    void DoisOssosComDobra(Braco& braco, Vec3 alvo, Vec3 dica);
    void IKDoBraco(bool direito, Vec3 alvoDoPunho, Vec3 dicaDoCotovelo);
    static Quat GiroDaMao(Vec3 dedosLocal, Vec3 polegarLocal, Vec3 dedosMundo, Vec3 polegarMundo, Quat atual);
    void Torcer(Braco& braco, Quat giro);
    Vec3 DedosNaManopla(float lado) const;
    Vec3 DedaoNaManopla(float lado) const;
    float AcharChao(Vec3 ponto, float senao);

private:
    struct Perna {
        Ref<Transform> coxa, canela, pe;
        Vec3 pontaDoPe; ///< In the foot's space.
    };

    void Medir();
    void Posar(float dt, bool sempre);
    void MedirMao(Braco& braco, HumanBone dedoMedio, HumanBone polegar);
    void MedirDobra(Braco& braco);
    void MedirPe(Perna& perna, HumanBone dedos);
    void MedirCaceteNaMao();
    void PorNoColdre();
    void PorNaMao();
    void Cabeca();
    void Manopla(Braco& braco, Vec3 manopla, float lado);
    void Pernas(float dt);
    void BracoDoCacetete(Vec3 manopla);
    Vec3 ParaOLado(Vec3 v, Vec3 fora, float ladoMinimo, float frenteMaxima) const;
    Quat ComOCacete(Quat base, Vec3 direcao) const;
    Quat MaoAnatomica(bool gravar, Vec3 cotovelo, Vec3 punho, Vec3 direcao, Quat atual, float dt);
    Quat Misturar(Quat a, Quat b, float t, bool gravar);
    Braco& BracoDoLado(bool direito) { return direito ? m_Direito : m_Esquerdo; }
    Vec3 Manopla(bool direito) const;

    Ref<MotoDaPolicia> m_Moto;
    Ref<Transform> m_Quadril, m_Coluna, m_Peito, m_Pescoco, m_Cabeca;
    Braco m_Direito, m_Esquerdo;
    Perna m_PernaD, m_PernaE;
    static constexpr float k_VelocidadeDoGiro = 1100; ///< Degrees a second of forearm twist.
    float m_Braco1 = 0.3f, m_Braco2 = 0.25f, m_Coxa = 0.45f, m_Canela = 0.45f;
    Vec3 m_Rosto = Vec3::forward();
    float m_Lado = 1;
    bool m_Medido = false;
    bool m_Desistiu = false;
    int m_Quadros = 0;

    std::optional<Vec3> m_AlvoLocal;
    Vec3 m_AlvoVisto;
    Vec3 m_Olhar;
    float m_PesoDoOlhar = 0;
    int m_QuadroDoOlhar = -10;
    float m_PeEsquerdo = 0, m_PeDireito = 0;
    std::array<RayHit, 6> m_Toques{};

    // The baton
    EstadoDoCacetete m_Estado = EstadoDoCacetete::Guardado;
    float m_T = 0;
    bool m_NaMaoDoCacete = false;
    Vec3 m_CaboNaMao;
    Quat m_GiroNaMao = Quat::identity();
    Vec3 m_PegaNaMao;
    Vec3 m_NormalDaPalma = Vec3::up();
    Vec3 m_RadialNaMao = Vec3::right();
    Vec3 m_CaboNoColdre;
    Quat m_GiroNoColdre = Quat::identity();
    bool m_ColdreGuardado = false;
    float m_GiroAlvoSuave = 0;
    float m_GiroDoAnte = 0;
    float m_DesvioSuave = 0;
    float m_ParaOBraco = 0;
    Quat m_MisturaAntes = Quat::identity();
    float m_Dt = 0;
};

/// The baton's shared mesh: a body of revolution along its forward axis, from the pommel to the tip.
class MalhaDoCacetete {
public:
    static constexpr float Ponta = 0.5f;
    static constexpr float k_Pomo = -0.12f;
    static Asset<Mesh> Malha();
    static void Zerar();
};

} // namespace ZavivuvAzuv
