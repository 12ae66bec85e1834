#pragma once

#include "engine/Prelude.h"
#include "engine/animation/HumanBone.h"
#include "engine/physics/Queries.h"

namespace engine {
class Animator;
}

namespace KelsaBikeIntegration {

struct ManobraDeMoto;

/// The trick in which the rider lays his left palm, or his elbow, on the road in a steep wheelie. Each bike keeps its
/// own body record and memory; this class keeps none, only the geometry that the trick poses share.
class PoseDaMaoNoAsfalto {
public:
    /// The rider's rig as captured in its neutral pose.
    struct Corpo {
        bool Pronto = false;
        Ref<Animator> Animador;
        Ref<Transform> Modelo;
        Ref<Transform> Quadril;
        std::vector<Ref<Transform>> Coluna; ///< Spine to head, skipping what the rig lacks.
        std::vector<Quat> ColunaNeutra;
        Ref<Transform> Pescoco, Cabeca;
        std::array<Ref<Transform>, 2> Clavicula;
        std::array<Quat, 2> ClaviculaNeutra{};
        std::array<std::array<Ref<Transform>, 3>, 2> Bracos;
        std::array<Ref<Transform>, 15> Dedos;
        std::array<Quat, 15> MaoAberta{};
        Quat QuadrilNoModelo;
        std::array<Vec3, 2> OmbroNoModelo{};
        Vec3 PescocoNoModelo = Vec3::up() * 0.5f;
        Vec3 LombarNoModelo = Vec3::up() * 0.1f;
        Vec3 OlharDaCabeca = Vec3::forward();
        float PeleDaPalma = 0.016f;
        float PeleDosDedos = 0.021f;
        float PeleDoCotovelo = 0.055f;
        std::vector<Quat> ColunaDaPonte;
        std::array<Quat, 2> ClaviculaDaPonte{};
        Ref<Transform> Lombar;
        Ref<Transform> Peito; ///< Null when the rig's chest is its spine.
    };

    /// What the pose keeps from frame to frame for one bike. Degrees and metres.
    struct Memoria {
        bool Iniciada = false;
        float Recuo = 0;
        float Elevacao = 90;
        float Direcao = 0;
        float PesoDoGrau = 0;
        float ElevacaoAplicada = 90;
        float PesoDoContato = 0;
        float PesoDoPreparo = 0;
        bool MaoFora = false;
        float TempoAbaixoDoPreparo = 0;
        float VelDescida = 0, VelElevacao = 0, VelDirecao = 0, VelRecuo = 0;
        float SubidaDaGuarda = 0, VelGuarda = 0;
        float PuxadaDaBunda = 0, VelPuxada = 0;
        float PesoDoGuidao = 0, VelGuidao = 0;
        Vec3 PoloNoNivel;
        bool TemPolo = false;
        float FatorDoChao = 1;
        bool MirandoCotovelo = false;
        float TempoSemChao = 0;
        float GuidaoPedido = 0;
        bool TemGuidaoPedido = false;
        bool ChaoValido = false;
        Vec3 PontoDoChao;
        Vec3 NormalDoChao = Vec3::up();
        float Contato = 0;
        float FolgaDaMao = 0;
        float MaoDireitaNaManopla = 0;
        float BracoDireito = 0;
        float FaltaParaOChao = 0;
        float ExtraParaTocar = 0;
        float RecuoMaximo = 0, RecuoAlvo = 0;
        float TetoDoBanco = math::kInfinity, TetoDaPerna = math::kInfinity, TetoDoChao = math::kInfinity;
        float FolgaDoCotovelo = math::kInfinity;
        float MiraNoCotovelo = 0;
        float ElevacaoDaConta = 0;
        float GuardaAplicada = 0;
        float AlturaDoQuadril = 0;
        float BracoNaTrava = 0;
        float SemTrava = 0;
        float TravaGraus = 0;
        float TravaMetros = 0;
        bool Raspando = false;
        Vec3 PontoDaRaspada;
    };

    static constexpr float k_FaltaQueDeitaTudo = 0.15f;
    static constexpr float k_RecuoExtraParaTocar = 0.25f;
    static constexpr float k_TravaDoBraco = 0.99f;
    static constexpr float k_TravaDoTronco = 30;
    static constexpr float k_TravaDoCorpo = 0.12f;
    /// The left hand's fingers: thumb to little, each from the knuckle out.
    static const std::array<HumanBone, 15> s_Dedos;

    /// What the trick pose hands to the solve each frame.
    struct Entrada {
        const Transform* baseDaMoto = nullptr; ///< The leaning body; its forward is the bike's.
        Vec3 frenteNivelada;
        std::array<Vec3, 2> posicaoAntes{}; ///< The grips, left and right, in the bridge pose.
        std::array<Quat, 2> rotacaoAntes{};
        float peso = 0;
        float dt = 0;
        LayerMask mascaraDoChao = Layers::kAll;
        const Transform* moto = nullptr;
        const Transform* eixoDoGuidao = nullptr;
        float guidaoAtual = 0;
        float grau = 0;
        float tetoDoGrau = math::kInfinity;
        float preparoDesde = 0, preparoAte = 0;
        bool saindo = false;
        float recuoAteOFimDoBanco = math::kInfinity;
        float recuoQueAsPernasAguentam = math::kInfinity;
        float tetoDoGuidaoDaMoto = math::kInfinity;
        float toqueDaMoto = 0;
    };

    /// Measures the rig in its neutral pose and leaves it exactly as it was.
    static bool Capturar(Corpo& c, Ref<Animator> animador);
    /// Lays the body down and the left palm on the road, keeping the right hand on its grip.
    static void Aplicar(Corpo& c, Memoria& m, const ManobraDeMoto& manobra, const Entrada& e);
    static void AplicarMaoEsquerda(Corpo& c, Memoria& m, Vec3 pulsoNaManopla, Quat rotacaoNaManopla, Quat nivel,
                                   Vec3 esquerda, float braco, float peso, bool cotoveloNoChao, float descida,
                                   Vec3 pontoAlvo, float suavizacaoDoPolo);
    static void AplicarBracoDireito(Corpo& c, const std::array<Vec3, 2>& posicaoAntes,
                                    const std::array<Quat, 2>& rotacaoAntes, float braco);

    // Geometry shared by the trick poses

    /// Nearest ground under a point that is neither the bike nor the rider.
    static bool AcharChao(Vec3 sobre, float alcance, LayerMask mascara, const Transform* moto, const Transform* piloto,
                          Vec3& ponto, Vec3& normal);
    static void MedirPalma(const Corpo& c, Vec3& palma, Quat& rotacao);
    static float Comprimento(const Transform* a, const Transform* b, const Transform* c);
    static Vec3 LimitarAlcance(Vec3 v, float minimo, float maximo);
    static float Suave5(float t);
    static Vec3 BezierCubica(Vec3 a, Vec3 b, Vec3 c, Vec3 d, float t);
    static Vec3 NoPlano(Vec3 p, Vec3 ponto, Vec3 normal);
    static Vec3 ManoplaNoAngulo(Vec3 manopla, const Transform& eixoDoGuidao, float delta);
    static Vec3 Dobra(const Transform& raiz, const Transform& meio, const Transform& ponta);
    static void DoisOssos(Transform& raiz, Transform& meio, Transform& ponta, Vec3 alvo);
    static void CorrigirDobra(Transform& raiz, const Transform& meio, const Transform& ponta, Vec3 dobraAntes);
    static void OrientarDobra(Transform& raiz, const Transform& meio, const Transform& ponta, Vec3 polo, float peso,
                              float firmezaMinima = 1);
};

} // namespace KelsaBikeIntegration
