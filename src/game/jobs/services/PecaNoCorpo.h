#pragma once

#include "engine/Prelude.h"

namespace KelsaTrabalhos {

/// A work item that hangs on one of the player's bones.
class PecaNoCorpo : public Behaviour {
public:
    enum class Lugar { MaoDireita = 0, MaoEsquerda = 1, Costas = 2 };

    Ref<SceneObject> m_Modelo; ///< A template; without one the item is a box.
    Vec3 m_Tamanho{0.26f, 0.2f, 0.2f};
    Color m_Cor{0.78f, 0.6f, 0.36f, 1};
    Lugar m_Lugar = Lugar::MaoDireita;
    // From the bone, in the character's axes.
    Vec3 m_Deslocamento{0.04f, 0.02f, 0.1f};
    Vec3 m_Rotacao;

    void Mostrar(bool vestir);
    bool Vestida() const { return m_Peca && m_Peca->activeSelf(); }

    void onDisable() { Mostrar(false); }

private:
    Ref<Transform> AcharOOsso(const SceneObject& jogador);
    void Montar(Ref<Transform> osso, const SceneObject& jogador);

    Transient<Ref<SceneObject>> m_Peca;
    Ref<Transform> m_OssoDaVez;
    bool m_Avisou = false;
};

} // namespace KelsaTrabalhos
