#pragma once

#include "engine/Prelude.h"
#include "game/jobs/car_wash/Ferramenta.h"

#include <array>
#include <span>

namespace engine {
class Animator;
}

namespace KelsaLavaRapido {

/// Holds the washing tool in front of the player: aims it within a comfortable posture, brings both wrists onto its
/// grips, turns the hands onto them and closes each finger until it touches the tool.
class MaoNaPistola : public Behaviour {
public:
    static constexpr int kOrder = 32600; // after the animation, before the tools and the hose

    /// Where a hand holds, in the tool's space (x right, y up, z along the jet).
    struct Pegada {
        Vec3 No;    ///< the middle finger's knuckle
        Vec3 Dedos; ///< wrist toward knuckles
        Vec3 Lado;  ///< little finger's knuckle toward the index's
        Vec3 Polegar1, Polegar2, Polegar3;
    };
    /// A capsule from A to B, or a rounded box centred on A.
    struct Forma {
        Vec3 A, B, Meia;
        float R = 0;
        bool Caixa = false;
    };

    static constexpr float k_DobraBoa = 40;
    static constexpr float k_PrecoDoGiro = 0.15f;
    static constexpr float k_BracoAbreAte = 37;
    static constexpr float k_BracoFolgado = 0.96f;
    static constexpr float k_CaboAFrente = 0.18f;
    static constexpr float k_RaioDoCabo = 0.019f;
    static constexpr Vec3 k_CaboA{0, -0.058f, -0.019f};
    static constexpr Vec3 k_CaboB{0, 0.05f, 0.009f};
    static constexpr std::array<float, 3> k_MeioDoDedo{0.0085f, 0.008f, 0.0075f};
    static constexpr std::array<float, 3> k_DobraMaxima{95, 105, 80};
    static constexpr int k_Polegar = 0, k_Indicador = 1, k_Medio = 2, k_Minimo = 4;

    static const Pegada k_Cabo, k_Lanca, k_Frasco, k_Tubo;

    Ref<Transform> Arma;
    Ref<Transform> PegaE;
    Vec3 Alvo;
    bool Ativa = false;
    Ref<Transform> Raiz;
    Ferramenta Qual = Ferramenta::Espuma;
    bool DoModelo = false;
    float Trazida = 0;

    static Ref<MaoNaPistola> De(Ref<Animator> anim);

    float Peso() const { return m_Peso; }
    float GiroDoCotoveloD() const { return m_TemGiroD ? m_GiroDoCotoveloD : 0; }

    static void DoisOssos(Transform* a, Transform* b, Transform* c, Vec3 alvo, Vec3 polo, float peso);
    static void Mao(Transform* mao, Transform* medio, Transform* indicador, Transform* minimo, bool direita, Vec3 dedos,
                    Vec3 palma, float peso);

    static Vec3 NoCabo(float altura, float paraDireita, float paraFrente, float distancia);
    static Forma Capsula(Vec3 a, Vec3 b, float r);
    static Forma Caixa(Vec3 centro, Vec3 meia, float r);
    static std::span<const Forma> FormasDe(Ferramenta f);
    static const Pegada& PegadaDaEsquerda(Ferramenta f);
    /// Signed distance from a point in the tool's space to the nearest shape.
    static float Distancia(std::span<const Forma> formas, Vec3 p);

    void onLateUpdate();

private:
    struct Lado {
        Ref<Transform> Braco, Antebraco, Mao, Indicador, Medio, Minimo;
        std::array<Ref<Transform>, 15> Dedos;
        std::array<Quat, 15> Animados;
    };

    void Ossos();
    void QuadroLateUpdate();
    Vec3 DoCaboParaAMira(Vec3 p, Vec3 reserva) const;
    Vec3 TrazerAoAlcance(const Pegada& esquerda, Vec3 c, Vec3 f);
    bool PulsoNaPegada(const Lado& lado, const Pegada& pegada, Quat& q, Vec3& pulso) const;
    void Segurar(Lado& lado, bool direita, const Pegada& pegada, Vec3 dica, std::span<const Forma> formas);
    Vec3 PoloDaDireita(Vec3 w, Vec3 dW, Vec3 dica);
    void Fechar(Lado& lado, int k, Vec3 lateral, Vec3 palma, std::span<const Forma> formas);
    void Envolver(Lado& lado, int k, Vec3 lateral, std::span<const Forma> formas);
    void Polegar(Lado& lado, const Pegada& pegada);
    bool Toca(std::span<const Forma> formas, Vec3 mundo, float raio) const;
    static void RepartirGiro(Transform* antebraco, Transform* mao, Quat rel, float parte);
    static Vec3 PontaDoDedo(const Transform* meio, const Transform* distal);

    Ref<Animator> m_Anim;
    Lado m_D, m_E;
    float m_Peso = 0;
    float m_GiroDoCotoveloD = 0;
    bool m_TemGiroD = false;
    Vec3 m_FrenteDoCorpo = Vec3::forward();
    Vec3 m_DireitaDoCorpo = Vec3::right();
    Vec3 m_Frente, m_Cima = Vec3::up(), m_Direita;
    float m_Yaw = 0;
};

} // namespace KelsaLavaRapido
