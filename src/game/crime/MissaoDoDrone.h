#pragma once

#include "engine/Prelude.h"

#include <vector>

namespace KelsaDrone {

/// The hunt for the five keys.
class MissaoDoDrone : public Behaviour {
public:
    static Ref<MissaoDoDrone> Instancia();
    static Ref<MissaoDoDrone> Garantir();
    /// Takes every key within reach of the drone.
    void Conferir(Vec3 drone);
    const std::vector<Vec3>& Pontos() const { return m_Pontos; }
    const std::vector<bool>& Pegas() const { return m_Pegas; }

private:
    std::vector<Vec3> m_Pontos;
    std::vector<bool> m_Pegas;
};

} // namespace KelsaDrone
