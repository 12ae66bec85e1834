#pragma once

#include "engine/Prelude.h"
#include "engine/animation/HumanBone.h"
#include "engine/physics/Queries.h"

namespace engine {
class Animator;
}

namespace KelsaBikeIntegration {

struct BalancoDoCorpo;
struct ManobraDeMoto;

/// The trick in which the rider stands on tiptoe on the seat, hands on the grips, and in the steepest wheelies drags
/// a foot on the road. Each bike keeps its own body record and memory; this class keeps none.
class PoseDePeNoBanco {
public:
    static constexpr float DorsiflexaoMaxima = 35; ///< Degrees the ankle bends up before the heel must rise.
    static constexpr float FolgaDasPernas = 2;     ///< Degrees the second solve may lean the legs past the first.
    /// Linear trick weights: the crouch ends, then the body lands on the seat.
    static constexpr float FimDoAgacho = 0.18f;
    static constexpr float Pouso = 0.75f;
    /// The four limb chains: left arm, right arm, left leg, right leg.
    static const std::array<HumanBone, 12> s_Ossos;

    /// The rider's rig, measured in its neutral pose.
    struct Corpo {
        bool Pronto = false;
        Ref<Transform> Modelo, Quadril;
        Ref<Transform> Coluna, Peito, PeitoSuperior, Pescoco, Cabeca;
        std::array<Ref<Transform>, 2> Clavicula;
        std::array<std::array<Ref<Transform>, 3>, 4> Cadeias;
        Quat QuadrilNoModelo;
        Quat ColunaLocal, PeitoLocal, PeitoSuperiorLocal, PescocoLocal, CabecaLocal;
        std::array<Quat, 2> ClaviculaLocal{};
        std::array<Quat, 2> PeNoModelo{};
        std::array<float, 2> AlturaDoTornozelo{};
        std::array<Ref<Transform>, 2> Dedos;
        std::array<Vec3, 2> DedoLocal{};
        std::array<Quat, 2> DedoNoModelo{};
        std::array<bool, 2> TemDedoNoModelo{};
        Vec3 OlharDaCabeca = Vec3::forward();
        Vec3 JuntasNoModelo, ColunaNoModelo;
        std::array<Vec3, 2> OmbroNoModelo{}, CoxaNoModelo{};
    };

    /// What the pose keeps from frame to frame for one bike. Degrees and metres.
    struct Memoria {
        bool Valida = false;
        float Pernas = 0, Tronco = 0, Esticada = 0, Calcanhar = 0;
        bool Pousou = false;
        float TempoDoPouso = 0;
        std::array<float, 2> Raspar{};
        std::array<bool, 2> TemChao{};
        std::array<Vec3, 2> PontoDoChao{};
        std::array<Vec3, 2> NormalDoChao{Vec3::up(), Vec3::up()};
        std::array<Vec3, 2> PontoDoPe{};
        std::array<float, 2> Descida{};
        std::array<bool, 2> Raspando{};
        int LadoQueRaspa = 0;

        /// 0 or 1 for the foot on the road, else -1.
        int LadoRaspando() const { return Raspando[0] ? 0 : Raspando[1] ? 1 : -1; }
        void ZerarRaspada() {
            Raspar = {};
            TemChao = {};
            Descida = {};
            Raspando = {};
            LadoQueRaspa = 0;
        }
    };

    /// What the trick pose hands over each frame.
    struct Entrada {
        const Transform* baseDaMoto = nullptr;
        Vec3 banco;
        Vec3 frenteNivelada;
        std::array<Vec3, 4> posicaoAntes{};
        std::array<Quat, 4> rotacaoAntes{};
        float peso = 0;
        float pesoLinear = 0;
        float dt = 0;
        const BalancoDoCorpo* balanco = nullptr;
        float grau = 0;
        LayerMask mascaraDoChao = Layers::kAll;
        const Transform* moto = nullptr;
    };

    static bool Capturar(Corpo& c, Ref<Animator> animador);
    static bool RotacaoNaPoseT(const Animator& animador, HumanBone osso, Quat& rotacao);
    static void Aplicar(Corpo& c, Memoria& m, const ManobraDeMoto& manobra, const Entrada& e);

    // Limb geometry
    static float AlturaDoTornozelo(const Corpo& c, int lado, float perna);
    static Vec3 NaPontaDoPe(const Corpo& c, int lado, Vec3 tornozelo, Quat giro, float angulo, Vec3 eixo,
                            Quat& rotacao);
    static Vec3 AlvoDoPe(Vec3 inicio, Vec3 fim, Quat quadro, float comprimento, float t, float lado);
    static Vec3 PassoAteOChao(Vec3 banco, Vec3 chao, Vec3 fora, float comprimento, float t);
    static void Endireitar(Transform* osso, Quat neutra, float peso);
    static float ExcessoDoAlcance(const Corpo& c, const std::array<Vec3, 4>& manoplas, float limiteE, float limiteD);
    static void ProgressoDoCorpo(float p, float perna, float& progresso, float& empurrao);
    static float Preparo(float p);
    static float MolaDoPouso(float t);
    static float BalancoDoPouso(float t);

    // The body solve in the seat's side plane
    static void Referencia(const Transform& baseDaMoto, Vec3 banco, Vec3 manoplaE, Vec3 manoplaD, Quat& quadro);
    static void VetoresDoTronco(const Corpo& c, float encaixe, Vec3& esquerdo, Vec3& direito);
    static bool Circulos(Vec2 c1, float r1, Vec2 c2, float r2, Vec2& p1, Vec2& p2);
    static bool TroncoDeUmLado(Vec2 quadril, Vec3 manopla, Vec3 ombro, float alcance, float& tronco);
    static bool TroncoPara(float pernas, float altura, Vec3 manoplaE, Vec3 manoplaD, Vec3 ombroE, Vec3 ombroD,
                           float alcanceE, float alcanceD, float& tronco);
    static bool Resolver(const Corpo& c, Quat quadro, Vec3 tornozelos, Vec3 manoplaE, Vec3 manoplaD, float perna,
                         float bracoE, float bracoD, float esticaBraco, float esticaPerna, float dobra, float encaixe,
                         float pernasMaximo, float& pernas, float& tronco, float& esticada);
    static void DesvioDaRolagem(const Corpo& c, Quat quadro, Vec3 direita, Vec3 frente, float tronco, float encaixe,
                                float rolagem, Vec3& desvioE, Vec3& desvioD);
    static bool TroncoParaAsJuntas(const Corpo& c, Quat quadro, Vec3 juntas, Vec3 manoplaE, Vec3 manoplaD,
                                   float alcanceE, float alcanceD, float encaixe, float& tronco);
    static bool TroncoComRolagem(const Corpo& c, Vec3 manoplaE, Vec3 manoplaD, Quat quadro, Vec3 direita, Vec3 frente,
                                 Vec3 juntas, float alcanceE, float alcanceD, float encaixe, float rolagem, float atual,
                                 float& tronco);

    /// One foot reaching for the road: its scrape weight now.
    static float PeNoChao(const Corpo& c, Memoria& m, const ManobraDeMoto& manobra, Quat quadro, Vec3 frente,
                          Vec3 direita, Vec3 juntas, Quat giroDaPelve, float perna, int lado, bool querido, float grau,
                          LayerMask mascara, const Transform* moto, float dt, float entrada, Vec3& tornozelo, Quat& pe,
                          Quat& dedo, float& descida);
};

} // namespace KelsaBikeIntegration
