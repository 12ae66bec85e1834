/*
 * Measures the average frame rate over a minute with a temporary object, then hands it to the
 * graphics settings to judge.
 */
#include "game/boot/settings/graphics/PrimeiroMinuto.h"

#include "game/boot/settings/ConfiguracoesGraficas.h"

namespace KelsaUI {
namespace {

Static<bool> s_Vigiado;

} // namespace

void PrimeiroMinuto::Vigiar() {
    // A refusal leaves the flag unset, so a later call may still start the watch.
    if (s_Vigiado || Time::isVirtual() || !ConfiguracoesGraficas::PodeBaixarSozinho()) return;
    s_Vigiado = true;
    const Ref<SceneObject> objeto = SceneObject::create("Primeiro minuto (vigia)");
    objeto->keepAcrossScenes();
    objeto->add<PrimeiroMinuto>()->m_Inicio = Time::real();
}

void PrimeiroMinuto::onUpdate() {
    ++m_Quadros;
    const double decorrido = Time::real() - m_Inicio;
    if (decorrido < k_Duracao) return;
    destroy(object());
    // Divides by the time really elapsed: 1230 frames in 61.5 seconds make 20.
    ConfiguracoesGraficas::BaixarSeLento(float(m_Quadros / decorrido), k_QuadrosMinimos);
}

} // namespace KelsaUI
