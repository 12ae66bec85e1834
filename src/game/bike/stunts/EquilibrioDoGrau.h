#pragma once

#include "engine/Prelude.h"
#include "engine/ui/Graphic.h"

namespace engine {
class Canvas;
class UiGroup;
} // namespace engine

namespace Brivo_Pro {
class BrivoBikeController;
}

namespace KelsaBikeIntegration {

class LqmBikeDriveSource;

/// The dial of the wheelie's balance: the bike's pitch as seen from its right side, from level (pointing right) up
/// over the vertical to where it flips. A band lies just short of the balance point, where the throttle is eased to
/// hold the front, and a red one past it, where only the brake brings it back. The needle is the wheelie's angle.
class MostradorDoGrau : public Graphic {
public:
    void Mostrar(float angulo, float equilibrio, float capota);
    float Angulo() const { return m_Angulo; }
    float Equilibrio() const { return m_Equilibrio; }

protected:
    void buildMesh(UiMesh& malha) override;

private:
    float m_Angulo = 0;
    float m_Equilibrio = 62;
    float m_Capota = 114;
};

/// Shows the player in a wheelie where its balance lies, since at a low frame rate nobody found it by the bike's
/// pitch alone: the throttle lifts the front from a small angle on, so it is held by easing the throttle before the
/// balance point and braking only past it.
class EquilibrioDoGrau : public Behaviour {
public:
    /// Degrees short of the balance point at which the band begins: the throttle let go there coasts the front up
    /// to about the balance point at a fifteenth of a second's frames and a person's reaction.
    static constexpr float k_AntesDoEquilibrio = 12;
    /// Degrees past the balance point at which the red begins: there the front does not come back on its own.
    static constexpr float k_DepoisDoEquilibrio = 10;
    /// From this angle on the front counts as up, as the wheelie timer counts it.
    static constexpr float k_AnguloMinimo = 8;
    /// Told once a wheelie that the throttle carries past the balance point, where it loops.
    static constexpr std::string_view k_Aviso = "SOLTE O GÁS NA FAIXA VERDE";
    static constexpr float k_TempoDoAviso = 2;

    static Ref<EquilibrioDoGrau> Instancia();
    static void Zerar();
    static void NoBoot();

    Ref<Canvas> Tela() const { return m_Tela; }
    Ref<MostradorDoGrau> Mostrador() const { return m_Mostrador; }
    /// Shown, or fading in or out.
    bool Visivel() const { return m_Alpha > 0.01f; }

    void onCreate();
    void onLateUpdate();
    void onDestroy();

private:
    static void Criar();
    Ref<LqmBikeDriveSource> MotoMontada();
    void Avisar(const Brivo_Pro::BrivoBikeController* controlador, bool noGrau, float equilibrio);

    Ref<Canvas> m_Tela;
    Ref<UiGroup> m_Grupo;
    Ref<MostradorDoGrau> m_Mostrador;
    Ref<LqmBikeDriveSource> m_Moto;
    float m_ProximaBusca = 0;
    float m_Alpha = 0;
    bool m_AvisouNesteGrau = false;
};

} // namespace KelsaBikeIntegration
