#pragma once

#include "engine/Prelude.h"

namespace KelsaBikeIntegration {

/// Holds a bike's engine against its rev limiter.
class CorteDeGiro : public Behaviour {
public:
    bool m_Ativo = false;
    Ref<Transform> ponteira;

    bool Ativo() const { return m_Ativo; }
    /// Held, with the front wheel up.
    bool NoGrau() const;
};

} // namespace KelsaBikeIntegration
