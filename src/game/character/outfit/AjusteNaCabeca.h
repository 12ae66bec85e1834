#pragma once

#include "engine/Prelude.h"

#include <unordered_map>

namespace engine {
class Animator;
} // namespace engine

namespace KelsaPersonagem {

class PecasDoCapacete;

/// How a helmet sits on one head. Helmets are modelled once round the 1.9 m reference rider, in helmet space: his root
/// space shifted so that `Ancora` is the origin. Each character's head is measured from the vertices its head bone
/// moves, once a run, and that gives where helmet space lies under his head bone.
class AjusteNaCabeca {
public:
    static constexpr Vec3 Ancora{0, 1.79f, 0};
    static constexpr float k_TopoRef = 1.896f;
    static constexpr float k_NucaRef = -0.106f;
    static constexpr float k_TestaRef = 0.11f;
    static constexpr float k_AlturaRef = 1.9f;

    struct Ajuste {
        /// When false every number is zero, and the helmet is seated by fixed offsets instead.
        bool Medido = false;
        /// Helmet space in the head bone's local space.
        Vec3 Posicao;
        Quat Rotacao{0, 0, 0, 0};
        Vec3 Escala;
        /// Name the character for the catalogue's corrections.
        std::string Avatar;
        std::string Objeto;
    };

    /// Measured on the first request for that animator, then kept for the run; empty for none.
    static Ajuste Medir(const Ref<Animator>& animador);
    /// One measurement, without cache and without names. May throw.
    static Ajuste MedirAgora(const Ref<Animator>& animador);
    /// The helmet object's local pose under the head bone, with the liner's and the character's corrections.
    static void PoseLocal(const Ajuste& ajuste, const PecasDoCapacete* pecas, Vec3& posicao, Quat& rotacao,
                          Vec3& escala);
    static Mat4 MatrizLocal(const Ajuste& ajuste, const PecasDoCapacete* pecas);
    static Mat4 MatrizLocal(const Ajuste& ajuste, const PecasDoCapacete& pecas) { return MatrizLocal(ajuste, &pecas); }
    /// Helmet space in the world for that animator, estimated when his head cannot be measured.
    static void PoseNoMundo(const Ref<Animator>& animador, Vec3& posicao, Quat& rotacao, Vec3& escala);
    /// The weight when that bone of the vertex is a head bone, else 0.
    static float Peso(const std::vector<bool>& cabeca, int osso, float peso);
    /// Sorts the list in place; 0 for an empty one.
    static float Percentil(std::vector<float>& valores, float p);
    static void NoBoot();

private:
    static inline Static<std::unordered_map<EntityId, Ajuste>> s_Medidos;
};

} // namespace KelsaPersonagem
