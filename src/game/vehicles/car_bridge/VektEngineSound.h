/*
 * Declares the component that stands between a car and its clip engine. The clip engine is handed
 * in through UsarFnx, and PecasCompletas then reports whether the one held is non-null. Its
 * settings are public fields, while the clip engine, the listener and the car's old audio are
 * private state.
 */
#pragma once

#include "engine/Prelude.h"
#include "game/vehicles/car_bridge/sound/SomDoVkt.h"

class Vekt_CarController;
class Vekt_Engine;

namespace clip_engine {
class FnxEngineSound;
}

namespace engine {
class SoundListener;
}

namespace KelsaCarIntegration {

/// Feeds the clip engine under a car from that car's engine, gearbox and throttle.
class VektEngineSound : public Behaviour {
public:
    Ref<Vekt_CarController> m_Car;
    bool m_SilenciarSomDoVkt = true;
    bool m_SilenciarTrocaDeMarcha = true;
    float m_VolumeMestre = 1;
    float m_LimiarDoAcelerador = 0.05f;
    bool m_Logar = false;

    void UsarFnx(Ref<clip_engine::FnxEngineSound> fnx) { m_Fnx = fnx; }
    // Tests the clip engine alone: a null m_Car does not make this false.
    bool PecasCompletas() const { return m_Fnx != nullptr; }

    void onCreate();
    void onUpdate();
    void onDisable();

private:
    void SilenciarOMotorDoVkt();
    void Alimentar(const Vekt_Engine& motor);
    void Calar();
    void ConferirOSom() const;
    void Log(std::string_view texto) const;

    Ref<clip_engine::FnxEngineSound> m_Fnx;
    SomDoVkt m_AudioDoVkt;
    Ref<SoundListener> m_Ouvido;
    bool m_FnxLigado = false;
    // Infinity is a time the clock never reaches, so nothing is due at first.
    float m_ConferirSomEm = math::kInfinity;
};

} // namespace KelsaCarIntegration
