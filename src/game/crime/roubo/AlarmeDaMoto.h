#pragma once

#include "engine/Prelude.h"

namespace engine {
class SoundSource;
}

namespace KelsaLuzes {
class LuzesDaMoto;
}

namespace KelsaXJ6 {

/// A bike's alarm: a looping siren on the bike with its hazard lights blinking. It never stops dead: switched off,
/// its siren is handed to an `AlarmeMorrendo` that winds it down.
class AlarmeDaMoto : public Behaviour {
public:
    static constexpr std::string_view k_Som = "T/Sons/moto_alarme";
    static constexpr float k_Volume = 0.12f;
    static constexpr float k_Alcance = 35;
    static constexpr float k_Morrer = 2.2f;

    /// Adds and starts one, or gives back the one the bike already has.
    static Ref<AlarmeDaMoto> Disparar(Ref<SceneObject> moto, std::string_view motivo);
    static bool Tocando(Ref<SceneObject> moto);
    /// Finds the alarm on the object, its parents or its children, and winds it down. False when there is none.
    static bool Desligar(Ref<SceneObject> moto, std::string_view motivo);

    /// Winds it down.
    void Parar(std::string_view motivo) { Desligar(true, motivo); }
    void Desligar(bool devagar, std::string_view motivo);

    void onCreate();
    void onDisable();
    void onDestroy();

private:
    void Soltar();

    Ref<SoundSource> m_Som;
    Ref<KelsaLuzes::LuzesDaMoto> m_Luzes;
};

/// A siren left behind by a switched-off alarm: its pitch winds down and it fades out while the lights still blink,
/// then it goes. On game time, so it holds still in the pause.
class AlarmeMorrendo : public Behaviour {
public:
    static constexpr float PitchNoFim = 0.3f;

    static inline Static<Ref<AlarmeMorrendo>> Ultimo;

    static Ref<AlarmeMorrendo> Comecar(Ref<SoundSource> som, Ref<KelsaLuzes::LuzesDaMoto> luzes, float duracao);

    float Andamento() const;
    Ref<SoundSource> Som() const { return m_Som; }

    void onUpdate();

private:
    Ref<SoundSource> m_Som;
    Ref<KelsaLuzes::LuzesDaMoto> m_Luzes;
    float m_Inicio = 0;
    float m_Duracao = 0.1f;
    float m_Volume = 0;
};

} // namespace KelsaXJ6
