#pragma once

#include "engine/Prelude.h"

#include <array>

namespace engine {
class Animator;
}

namespace KelsaMissaoMotoca {

/// Makes a humanoid look alive in a conversation, on top of whatever animation plays: head and neck towards a point,
/// a slow chest sway, and while talking nods and arm movements. Seven bones turned in world space after animation.
class GestosDeConversa : public Behaviour {
public:
    static constexpr int kOrder = 32550;

    /// The character's gestures (reused or added on its humanoid animator's object; none without a humanoid rig),
    /// switched on and looking at `olharPara`.
    static Ref<GestosDeConversa> Em(Ref<SceneObject> quem, Ref<SceneObject> olharPara, float animo);

    Ref<SceneObject> OlharPara;
    /// Set by the cut-scene while this speaker's line is being revealed.
    bool Falando = false;
    /// Scales every talking motion.
    float Animo = 1;
    /// When false the gestures fade out.
    bool Ligado = true;

    /// Switches off and removes the component.
    void Parar();
    /// 2 × Perlin(t × velocidade + seed, canal) − 1, on scaled game time.
    float Ruido(float velocidade, float canal) const;

    float PesoDaFala() const { return m_Fala; }
    float PesoDoOlhar() const { return m_Olhar; }
    Ref<Transform> Peito() const { return m_Peito; }

    /// Gives every character's bones back their animated pose before the next frame's work.
    static void Instalar();

    void onCreate();
    void onEnable();
    void onDisable();
    void onLateUpdate();

private:
    static constexpr int k_Ossos = 7;

    static void DesfazerTodos();
    void Desfazer();
    void Girar(const Ref<Transform>& osso, float a, Vec3 eixoA, float b, Vec3 eixoB);

    Ref<Animator> m_Anim;
    Ref<Transform> m_Raiz;
    Ref<Transform> m_Cabeca, m_Pescoco, m_Peito, m_BracoD, m_AnteD, m_BracoE, m_AnteE;
    float m_Fala = 0, m_Olhar = 0;
    float m_Semente = 0;

    /// The bones' own rotations before this frame's turns, put back at the next frame's start.
    std::array<Quat, k_Ossos> m_Antes{};
    bool m_Escreveu = false;

    friend class CenaDaMissao;
};

} // namespace KelsaMissaoMotoca
