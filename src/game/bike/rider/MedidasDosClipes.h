#pragma once

#include "engine/Prelude.h"

namespace engine {
class Animator;
struct AnimationId;
struct StateInfo;
} // namespace engine

namespace KelsaBikeIntegration {

/// Where each skin's hips are at the ends of the vehicle clips, and how a clip's progress is read.
///
/// Hip points are metres from the character's root along his own axes, for the unmirrored clip. Every operation takes a
/// null animator. `origem`, when given, receives a word that says where the answer came from.
class MedidasDosClipes {
public:
    static constexpr float EscalaDoKelsa = 1.1616f;
    static constexpr Vec3 QuadrilFinalDaMontadaNoKelsa{0.4964f, 0.9173f, -0.1975f};
    static constexpr float QuadrilSentadoNoCarroNoKelsa = 0.3038f;

    /// The hips at the start and at the end of a lift.
    struct Postura {
        Vec3 inicio;
        Vec3 final;
    };

    /// The key of a skin's rows: "Kelsa Avatar(Clone)" gives "kelsa".
    static std::string Chave(std::string_view nome);
    static Vec3 EscalaDoModelo(Ref<Animator> animador);
    /// His size against the reference skin's; 1 when it makes no sense.
    static float Proporcao(Ref<Animator> animador);

    /// Measured in this run, else in an earlier one, else from the table.
    static Vec3 QuadrilFinalDaMontada(Ref<Animator> animador, std::string_view* origem = nullptr);
    static Vec3 QuadrilFinalDaTabela(Ref<Animator> animador, std::string_view* origem = nullptr);
    /// False, and nothing is kept, when the point is implausible or far from the table's.
    static bool GuardarQuadrilFinalDaMontada(Ref<Animator> animador, Vec3 medido);
    static bool QuadrilPlausivel(Vec3 quadril);
    static std::string ChaveDoQuadrilSalvo(Ref<Animator> animador);
    /// The stored point at model scale 1, if it is plausible.
    static std::optional<Vec3> LerQuadrilSalvo(Ref<Animator> animador);
    static std::optional<Vec3> LerQuadrilCru(Ref<Animator> animador);

    static Vec3 QuadrilInicialDaDescida(Ref<Animator> animador);
    static Postura PosturaDoLevantamento(Ref<Animator> animador, bool empurrando, bool espelhado);
    static float QuadrilSentadoNoCarro(Ref<Animator> animador, float padrao, std::string_view* origem = nullptr);
    static void GuardarQuadrilSentadoNoCarro(Ref<Animator> animador, float medido);

    /// Reads samples spread evenly over 0..1.
    static float Curva(std::span<const float> amostras, float t);
    /// 0 up to `de`, 1 from `ate`, and a smooth step between.
    static float Janela(float t, float de, float ate) {
        return math::smooth01((t - de) / math::max(ate - de, 0.0001f));
    }
    static float Janela(float t, Vec2 janela) { return Janela(t, janela.x, janela.y); }
    /// The normalised time of the layer's state, or of the one it is fading to, when that is one of `estados`.
    static std::optional<float> TempoDoEstado(Ref<Animator> animador, int camada, std::span<const AnimationId> estados);
    static bool EhUmDeles(const StateInfo& estado, std::span<const AnimationId> estados);
    /// -1 when there is none.
    static int CamadaDoCorpoInteiro(Ref<Animator> animador);

    static void Reiniciar();
};

} // namespace KelsaBikeIntegration
