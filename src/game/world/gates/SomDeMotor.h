#pragma once

#include "engine/Prelude.h"

namespace engine {
class SoundSource;
}

namespace KelsaPortoes {

/// A gate motor's hum, and the clack at its stops. Both are synthesised on first use.
class SomDeMotor {
public:
    SomDeMotor(SceneObject& dono, float volume, float tom, float alcance);

    /// Every frame, with the motor's speed as a share of its top speed.
    void Atualizar(float rapidez, float dt);
    void Bater(float forca);
    void Parar();

    static void Zerar();

private:
    Ref<SoundSource> m_Motor;
    Ref<SoundSource> m_Batida;
    float m_Volume;
    float m_Tom;
    float m_Atual = 0;
};

} // namespace KelsaPortoes
