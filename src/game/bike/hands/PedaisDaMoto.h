#pragma once

#include "engine/Prelude.h"

namespace Brivo_Pro {
class BrivoBikeController;
}

namespace KelsaBikeIntegration {

class LqmBikeDriveSource;
class ManetesDaMoto;

/// Turns the rear brake pedal with the braking input, and the gear lever with the rider's foot on each gear change.
class PedaisDaMoto : public Behaviour {
public:
    /// Right after the hands, whose gear-change signal it follows; before the shocks.
    static constexpr int kOrder = 15006;
    /// The forward speed above which the brake lever's reverse counts as braking.
    static constexpr float k_VelocidadeDaRe = 0.1f;
    /// Per second.
    static constexpr float k_TaxaApertando = 10;
    static constexpr float k_TaxaSoltando = 12;

    // Each turns about an axis through its pivot, both in its parent's space.
    Ref<Transform> pedalDoFreio;
    Vec3 pivoDoFreio;
    Vec3 eixoDoFreio = Vec3::right();
    float cursoDoFreio = 10; ///< Degrees at full braking.
    Ref<Transform> alavancaDoCambio;
    Vec3 pivoDoCambio;
    Vec3 eixoDoCambio = Vec3::right();
    float cursoDoCambio = 10; ///< Degrees at a full kick of the foot.

    /// 0..1.
    float GestoDoFreio() const { return m_GestoFreio; }

    void onCreate();
    void onEnable();
    void onLateUpdate();
    void onDisable();

private:
    struct Parte {
        Ref<Transform> lido;
        Vec3 posicao;
        Quat giro;
        float graus = std::numeric_limits<float>::quiet_NaN();
    };

    void LerRepouso();
    static void LerRepouso(Parte& parte, const Ref<Transform>& atual);
    static void Devolver(Parte& parte);
    static void Girar(Parte& parte, Vec3 pivo, Vec3 eixo, float graus);

    Ref<LqmBikeDriveSource> m_Ponte;
    Ref<Brivo_Pro::BrivoBikeController> m_Lqm;
    Ref<ManetesDaMoto> m_Manetes;
    float m_GestoFreio = 0;
    Parte m_Freio, m_Cambio;
};

} // namespace KelsaBikeIntegration
