#pragma once

#include "engine/Prelude.h"

namespace ZavivuvAzuv {

/// The police helicopter that joins a pursuit from three stars.
class HelicopteroDaPolicia : public Behaviour {
public:
    Ref<Transform> Alvo;

    /// Sends the scene's helicopter after the target; null when the scene has none.
    static Ref<HelicopteroDaPolicia> Criar(Ref<Transform> alvo);
    /// Leaves the pursuit.
    void IrEmbora();
};

} // namespace ZavivuvAzuv
