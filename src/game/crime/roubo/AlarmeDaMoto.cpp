/*
 * Sounds a bike's siren with its hazard lights, and winds it down in a second behaviour. Disparar
 * adds the alarm, and onCreate builds the source and forces the lights on. A slow Desligar hands
 * source and lights to AlarmeMorrendo, which lowers pitch and volume on each update and then
 * releases the lights. Only one of the two is meant to hold m_Som and m_Luzes at a time, and the
 * holder has to let them go.
 */
#include "game/crime/roubo/AlarmeDaMoto.h"

#include "engine/audio/SoundSource.h"
#include "game/world/lights/vehicle/LuzesDaMoto.h"

namespace KelsaXJ6 {

using KelsaLuzes::LuzesDaMoto;

Ref<AlarmeDaMoto> AlarmeDaMoto::Disparar(Ref<SceneObject> moto, std::string_view motivo) {
    if (!moto) return nullptr;
    if (const Ref<AlarmeDaMoto> existente = moto->get<AlarmeDaMoto>()) return existente;
    const Ref<AlarmeDaMoto> alarme = moto->add<AlarmeDaMoto>();
    Log::info("[XJ6] alarme da moto {} disparado ({}).", moto->name(), motivo);
    return alarme;
}

// Goes by the component being enabled, so an alarm whose clip did not load still counts. Unlike
// Desligar, it looks on the object itself only.
bool AlarmeDaMoto::Tocando(Ref<SceneObject> moto) {
    const Ref<AlarmeDaMoto> alarme = moto ? moto->get<AlarmeDaMoto>() : nullptr;
    return alarme && alarme->enabled();
}

bool AlarmeDaMoto::Desligar(Ref<SceneObject> moto, std::string_view motivo) {
    if (!moto) return false;
    Ref<AlarmeDaMoto> alarme = moto->getInParent<AlarmeDaMoto>(Inactive::Include);
    if (!alarme) alarme = moto->getInChildren<AlarmeDaMoto>(Inactive::Include);
    if (!alarme || !alarme->enabled()) return false;
    alarme->Desligar(true, motivo);
    return true;
}

void AlarmeDaMoto::onCreate() {
    const Ref<SceneObject> lugar = SceneObject::create("Alarme", object().get());
    lugar->transform()->setLocalPosition({0, 0.7f, 0});
    m_Som = lugar->add<SoundSource>();
    m_Som->setClip(Resources::load<SoundClip>(k_Som));
    m_Som->setLooping(true);
    m_Som->setPlaysOnEnable(false);
    m_Som->setSpatialBlend(1);
    m_Som->setMinDistance(3);
    m_Som->setMaxDistance(k_Alcance);
    m_Som->setRolloff(Rolloff::Linear);
    m_Som->setDopplerLevel(0);
    m_Som->setVolume(k_Volume);
    m_Som->setPriority(64);
    if (m_Som->clip())
        m_Som->play();
    else
        Log::warning("[XJ6] alarme sem o som Resources/T/Sons/moto_alarme.");
    m_Luzes = object()->getInChildren<LuzesDaMoto>(Inactive::Include);
    if (m_Luzes) m_Luzes->AlertaForcado = true;
}

void AlarmeDaMoto::Desligar(bool devagar, std::string_view motivo) {
    Log::info("[XJ6] alarme da moto {}{}{}).", object()->name(), devagar ? " parando devagar (" : " parou (", motivo);
    if (devagar && m_Som && m_Som->isPlaying()) {
        AlarmeMorrendo::Comecar(m_Som, m_Luzes, k_Morrer);
        // Given up here, so that the Soltar below does not cut off the siren just handed over.
        m_Som = nullptr;
        m_Luzes = nullptr;
    }
    Soltar();
    setEnabled(false);
    destroy(this);
}

// Can run more than once for one alarm, so it clears the fields and a repeat does nothing.
void AlarmeDaMoto::Soltar() {
    if (m_Som) {
        m_Som->stop();
        destroy(m_Som->object().get());
    }
    m_Som = nullptr;
    if (m_Luzes) m_Luzes->AlertaForcado = false;
    m_Luzes = nullptr;
}

void AlarmeDaMoto::onDisable() {
    Soltar();
    // A bike put away takes its alarm with it, for good.
    if (!object()->activeInHierarchy()) destroy(this);
}

void AlarmeDaMoto::onDestroy() {
    Soltar();
}

Ref<AlarmeMorrendo> AlarmeMorrendo::Comecar(Ref<SoundSource> som, Ref<LuzesDaMoto> luzes, float duracao) {
    if (!som) return nullptr;
    const Ref<SceneObject> lugar = som->object();
    // Detached in place, so the siren goes on sounding there even if the bike is put away.
    lugar->transform()->setParent(nullptr, Keep::World);
    lugar->setName("Alarme parando");
    const Ref<AlarmeMorrendo> fim = lugar->add<AlarmeMorrendo>();
    fim->m_Som = som;
    fim->m_Luzes = luzes;
    fim->m_Duracao = std::max(0.1f, duracao);
    fim->m_Inicio = Time::now();
    fim->m_Volume = som->volume();
    Ultimo = fim;
    return fim;
}

float AlarmeMorrendo::Andamento() const {
    if (!(m_Duracao > 0)) return 1;
    return math::clamp01((Time::now() - m_Inicio) / m_Duracao);
}

void AlarmeMorrendo::onUpdate() {
    if (!m_Som) {
        destroy(object().get());
        return;
    }
    const float p = Andamento();
    // Eases in and out: halfway, s is 0.5 and the pitch is 1 - 0.7 * 0.5 = 0.65.
    const float s = p * p * (3 - 2 * p);
    m_Som->setPitch(1 - (1 - PitchNoFim) * s);
    // The volume holds for the first 35% of the time and then fades: at p = 0.5, q is about 0.23
    // and some 86% of the volume is left.
    const float q = math::clamp01((p - 0.35f) / 0.65f);
    m_Som->setVolume(m_Volume * (1 - q * q * (3 - 2 * q)));
    if (p < 1) return;
    m_Som->stop();
    if (m_Luzes) m_Luzes->AlertaForcado = false;
    destroy(object().get());
}

} // namespace KelsaXJ6
