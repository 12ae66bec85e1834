#pragma once

#include "engine/Prelude.h"
#include "engine/animation/HumanBone.h"

namespace engine {
class Animator;
}

namespace Brivo_Pro {
class BikerAnimationController;
class BrivoBikeController;
} // namespace Brivo_Pro

namespace KelsaBikeIntegration {

class BorrachaoEmMovimento;
class LqmBikeDriveSource;
class RLDaMoto;

/// Stands the rider up on the pegs in the show burnout: hips up and forward, torso over the bar, hands on the grips,
/// and a shake and sway with the wagging tail. It also gives every bike its burnout.
class PoseDoBorrachao : public Behaviour {
public:
    static constexpr int kOrder = 15160; // After the tricks and the rear-lift pose.

    static constexpr float k_Subir = 0.26f, k_Avanco = 0.08f, k_TroncoAlvo = 45, k_AbanoLateral = 0.03f,
                           k_Vibracao = 0.004f;
    static Static<float> Subir, Avanco, TroncoAlvo, AbanoLateral, Vibracao;
    /// Set by the bike tuning from the player's percentages.
    static Static<float> EscalaDaSubida, EscalaDoTronco;
    static const std::array<HumanBone, 12> s_Ossos;

    struct Corpo {
        Ref<Animator> Animador;
        Ref<Transform> Quadril, Coluna, Peito, Pescoco, Cabeca;
        std::array<std::array<Ref<Transform>, 3>, 4> Cadeias;
        Ref<Brivo_Pro::BrivoBikeController> Controlador;
        Ref<Brivo_Pro::BikerAnimationController> Boneco;
        Ref<RLDaMoto> Rl;
        Ref<BorrachaoEmMovimento> Borrachao;
        std::array<Vec3, 4> PosicaoAntes{};
        std::array<Quat, 4> RotacaoAntes{};
        std::array<float, 4> Comprimento{}, AlcanceAntes{};
        Vec3 QuadrilAntes;
        std::array<float, 2> LimiteLonge{}, LimitePerto{};
        std::array<Vec3, 2> AlvoDoPe{};
        float Peso = 0, Fase = 0, Tremor = 0;
        Vec3 OlharLocal;
        bool TemOlhar = false;
        float Dobra = 0, DobraExtra = 0, ErroDasMaos = 0, ErroDosPes = 0;

        void Zerar();
    };

    static float PesoDaPose(Ref<LqmBikeDriveSource> ponte);
    static void Padrao();
    static void NoBoot();
    static void CriarSozinho();
    /// One line of the pose's measures, for looking at it.
    static std::string Medir(const Corpo* corpo, Ref<Brivo_Pro::BrivoBikeController> moto);

    void onLateUpdate();
    void onDestroy();

private:
    void Aplicar(Corpo& c, float ponte, bool soltar, float dt);
    bool ResolverOssos(Corpo& c, Ref<Animator> animador);
    void TravarAsPernas(Corpo& c, float k, float H);
    void AlinharOsOmbros(Corpo& c, float T, Quat colunaAntes, Quat peitoAntes);
    float Custo(const Corpo& c) const;
    void Dobrar(Corpo& c, float graus, Quat quadrilAntes, Vec3 direita);
    float Buscar(Corpo& c, float b0, Quat quadrilAntes, Vec3 direita);
    void ResolverMembro(Corpo& c, int m, Vec3 alvo, float w, Vec3 direita, Vec3 eixoDoTronco);

    std::vector<Ref<LqmBikeDriveSource>> m_Motos;
    Transient<std::vector<std::pair<Ref<LqmBikeDriveSource>, Corpo>>> m_Corpos;
};

} // namespace KelsaBikeIntegration
