#pragma once

#include "engine/Prelude.h"

namespace engine {
class SoundSource;
}

namespace KelsaLavaRapido {

/// The pressure washer at the bay: the hose leaves from `Saida`, the tools hang on `Suporte`, and its box keeps the
/// hose out of it. Its motor hums while water or foam flows.
class MaquinaDaLavadora : public Behaviour {
public:
    static constexpr float k_VolumeDoMotor = 0.42f;

    static Ref<MaquinaDaLavadora> Criar(Vec3 chao, float rumo, const SceneEntity* pai);

    void Montar();
    /// Fades the motor toward on or off; the tools call it every frame.
    void Motor(bool ligado);
    /// The point moved onto the nearest face of the box (grown by 1.5 cm), or unchanged outside it.
    Vec3 ForaDaCaixa(Vec3 p) const;

    Ref<Transform> Saida() const { return m_Saida; }
    Ref<Transform> Suporte() const { return m_Suporte; }
    const Bounds& Caixa() const { return m_Caixa; }
    float VolumeDoMotor() const { return m_Volume; }
    bool DoModelo() const { return m_DoModelo; }

private:
    void MontarDoModelo(SceneObject& modelo);
    void MontarDePrimitivas();
    void FazerOSom();

    Ref<Transform> m_Saida;
    Ref<Transform> m_Suporte;
    Bounds m_Caixa;
    Ref<SoundSource> m_Som;
    float m_Volume = 0;
    bool m_DoModelo = false;
};

} // namespace KelsaLavaRapido
