#pragma once

#include "engine/Prelude.h"
#include "engine/animation/HumanBone.h"

#include <array>

namespace engine {
class Animator;
}

namespace KelsaEletricista {

class EscadaDriveSource;

/// On the climber's model: brings each hand and foot that the clip holds still onto the nearest rung of the ladder
/// in use, whatever the ladder's lean and wherever the climb's cursor stopped between two rungs. The clips are acted
/// with their holds at these places against a rung's centre.
class EscadaNosDegraus : public Behaviour {
public:
    /// After the character's own IK, whose goals it corrects.
    static constexpr int kOrder = 10;

    /// The player graph's looping states of the way up and down, and where their cycle starts: the top of the rung
    /// of its lower foot level with the root, which has climbed two pitches a cycle.
    static constexpr const char* k_Subida = "Ladder Climb";
    static constexpr const char* k_Descida = "Ladder Descend";
    static constexpr float k_RaioDoDegrau = 0.0165f;

    /// Along the ladder, and back towards the climber, from a rung's centre.
    static constexpr float k_TornozeloAcima = 0.1465f;
    static constexpr float k_TornozeloAtras = 0.115f;
    static constexpr float k_PulsoAcima = 0.035f;
    static constexpr float k_PulsoAtras = 0.06f;

    /// The ladder's rungs along its axis from the foot, and their centres' depth towards what it leans on, measured
    /// from the axis: the base section's up to `m_FimDaBase`, the fly section's above.
    float m_PrimeiroDegrau = 0.3f;
    float m_Passo = 0.3f;
    float m_FimDaBase = 3.65f;
    float m_ProfundidadeDaBase = -0.032f;
    float m_ProfundidadeDaExtensao = 0.053f;

    /// Once on the model of the character that climbs.
    static void Garantir(SceneObject& modelo);

    void onAnimatorIk(int layer);

private:
    /// Once each time the climb or the way down begins, starts its cycle where the rungs lie.
    void Sincronizar(Animator& animador, EscadaDriveSource& escada);
    void Corrigir(Limb membro, float acima, float atras, EscadaDriveSource& escada, float& ultimo, bool& visto);

    std::array<float, 4> m_Ultimos{};
    std::array<bool, 4> m_Vistos{};
    int m_UltimoQuadro = -1;
    /// The state whose cycle was last set: 0 none, 1 the climb, 2 the way down.
    int m_Sincronizado = 0;
};

} // namespace KelsaEletricista
