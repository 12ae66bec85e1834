#pragma once

#include "engine/Prelude.h"

namespace KelsaVeiculos {

/// Trims each car's body colliders, once, to stay well clear of the ground, so that kerbs and bumps do not catch it.
class ColisorAcimaDoChao : public Behaviour {
public:
    static void CriarSozinho();
    /// After a change of wheels or ride height. Nothing that was trimmed grows back.
    static void Reprocessar(Ref<SceneObject> carro);

    void onUpdate();

private:
    std::unordered_set<Ref<SceneObject>> m_Feitos;
    float m_Proxima = 0;
    int m_VersaoDaFrota = -1;
};

} // namespace KelsaVeiculos
