#pragma once

#include "engine/Prelude.h"

namespace KelsaTrabalhos {

/// The templates of the two markers that float over a job's targets.
class MarcadoresDoMapa : public Resource {
public:
    static constexpr const char* Caminho = "MarcadoresDoMapa";

    Ref<SceneObject> m_Indicacao;
    Ref<SceneObject> m_Acao;

    /// Null, after one warning, when missing.
    static Ref<SceneObject> Indicacao();
    static Ref<SceneObject> Acao();
};

} // namespace KelsaTrabalhos
