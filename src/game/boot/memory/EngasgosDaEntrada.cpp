/*
 * Counts the frames of the city's first seconds and logs the slow ones. Vigiar reuses or creates
 * an object that outlives scene changes and resets its counters. From then on onUpdate counts
 * frames and hands slow ones to AnotarLento, until the deadline, when it destroys the object and
 * logs the totals.
 */
#include "game/boot/memory/EngasgosDaEntrada.h"

#include "game/boot/memory/VigiaDeMemoria.h"

namespace KelsaBoot {
namespace {

constexpr float k_QuadroLento = 0.25f; ///< Seconds.
constexpr int k_MaximoDeLinhas = 12;

} // namespace

void EngasgosDaEntrada::Vigiar(float segundos) {
    // Only a diagnostic: it must never stop the city from starting.
    guarded("starting the watch of the city's first seconds", [segundos] {
        // A quick return to the menu and back leaves the last watch running: it starts over, one for the game.
        Ref<EngasgosDaEntrada> vigia = Find::first<EngasgosDaEntrada>(Inactive::Include);
        if (!vigia) {
            const Ref<SceneObject> objeto = SceneObject::create("Engasgos da entrada (vigia)");
            objeto->keepAcrossScenes();
            vigia = objeto->add<EngasgosDaEntrada>();
        }
        vigia->m_Quadros = vigia->m_Lentos = 0;
        vigia->m_Somados = vigia->m_Pior = 0;
        vigia->m_Inicio = float(Time::real());
        // Watches for one second at least: Vigiar(0) called at 100 s ends at 101 s.
        vigia->m_Ate = vigia->m_Inicio + math::max(segundos, 1);
    });
}

void EngasgosDaEntrada::onUpdate() {
    const float agora = float(Time::real());
    ++m_Quadros;
    // The unscaled delta still measures a hitch while the game's time is slowed or stopped.
    if (Time::unscaledDelta() >= k_QuadroLento) AnotarLento(Time::unscaledDelta(), agora - m_Inicio);
    if (agora < m_Ate) return;

    destroy(object());
    guarded("the summary of the city's first seconds", [&] {
        Log::info("[Carga] primeiros {:.0f} s da cidade: {} quadros, {} engasgo(s) de {:.2f} s ou mais somando "
                  "{:.1f} s (pior {:.2f} s). {}",
                  agora - m_Inicio, m_Quadros, m_Lentos, k_QuadroLento, m_Somados, m_Pior, VigiaDeMemoria::Resumo());
    });
}

void EngasgosDaEntrada::AnotarLento(float duracao, float decorrido) {
    m_Somados += duracao;
    m_Pior = math::max(m_Pior, duracao);
    // The count and sums go on past the limit, so the summary stays complete: a 13th slow frame
    // adds to the totals but prints no line.
    if (++m_Lentos <= k_MaximoDeLinhas)
        Log::info("[Carga] engasgo de {:.2f} s aos {:.1f} s da cidade (quadro {}).", duracao, decorrido,
                  Time::frameCount());
}

} // namespace KelsaBoot
