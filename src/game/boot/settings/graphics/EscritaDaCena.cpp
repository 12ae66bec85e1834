/*
 * Applies the settings to a scene's cameras, virtual cameras, fog and reflection probes. It
 * remembers the value each had when first seen and derives every write from that picture, so
 * repeated writes do not pile up and a setting turned back up restores the original. The two
 * camera steps also work out the shortest view distance in effect, which the fog step needs, so
 * they must run before it.
 */
#include "game/boot/settings/graphics/EscritaDaCena.h"

#include "engine/render/Graphics.h"
#include "engine/render/ReflectionProbe.h"
#include "framework/camera_rig/VirtualCamera.h"
#include "game/boot/settings/ConfiguracoesGraficas.h"

namespace KelsaUI {
namespace {

using camera_rig::VirtualCamera;

/// Metres. A camera authored to see less than this is a close-up, and says nothing about the view distance.
constexpr float k_AlcanceQueConta = 50;
// Metres. A view shortened by no more than this does not count as cut.
constexpr float k_MenorCorte = 0.5f;
constexpr float k_SemFim = 0.01f;

// Shares of the view distance, and of the fog's end.
constexpr float k_FimDaNeblina = 0.95f;
constexpr float k_InicioDaNeblinaFraca = 0.85f;
constexpr float k_InicioDaNeblinaForte = 0.55f;
constexpr float k_InicioPadrao = 0.6f;
/// How many times further out the weakest setting pushes the scene's own fog.
constexpr float k_MaiorRecuo = 2.5f;
constexpr float k_HorizonteEscuro = 0.02f;

/// True when any had been destroyed.
template <class Fotos> bool EsquecerOsDestruidos(Fotos& fotos) {
    return std::erase_if(fotos, [](const auto& foto) { return !foto.first; }) > 0;
}

float AlcanceDe(float autorado, const EstadoGrafico& estado) {
    // The setting can shorten a view but not lengthen it: authored at 300 m with a setting of 516
    // m, it stays at 300.
    return math::min(autorado, estado.AlcanceEmMetros());
}

Antialiasing Suavizacao(Antialiasing autorada, int escolha) {
    // The top step means "as authored", which may itself be no smoothing; the lower two replace
    // the authored mode.
    if (escolha == EstadoGrafico::k_Alto) return autorada;
    return escolha == EstadoGrafico::k_Medio ? Antialiasing::Fast : Antialiasing::None;
}

std::optional<Color> CorDoHorizonte(const Ambient& luz) {
    const Color cor = luz.mode == AmbientMode::Flat         ? luz.flat
                      : luz.mode == AmbientMode::ThreeColor ? luz.equator
                                                            : luz.sky;
    // A nearly black ambient says nothing useful about the horizon, so the fog then keeps its own
    // colour.
    if (cor.maxChannel() < k_HorizonteEscuro) return std::nullopt;
    return cor.withAlpha(1);
}

/// Hides the edge of a view that was cut short. `corte` is the share of the authored distance that was lost.
Fog NeblinaDoCorte(Fog neblina, float fim, float forca, float corte, std::optional<Color> horizonte) {
    neblina.enabled = true;
    // Stronger fog starts nearer: with an end at 200 m, strength 0 starts it at 170 m and strength
    // 1 at 110 m.
    neblina.start = fim * math::lerp(k_InicioDaNeblinaFraca, k_InicioDaNeblinaForte, forca);
    neblina.end = fim;
    if (horizonte) neblina.color = lerp(neblina.color, *horizonte, corte);
    return neblina;
}

Fog NeblinaDaCena(Fog neblina, float fim, float forca) {
    // Full strength leaves the authored fog in place unless `fim` is nearer. At strength 0.5 the
    // factor is 1.75: fog from 100 to 200 m becomes 175 to 350 m when `fim` allows it, and its
    // density is divided by 1.75.
    const float recuo = math::lerp(k_MaiorRecuo, 1, forca);
    // The start is kept as a share of the end, so both move together. An end near zero would make
    // the division meaningless, hence the fixed share.
    const float inicio = neblina.end > k_SemFim ? math::clamp01(neblina.start / neblina.end) : k_InicioPadrao;
    neblina.end = math::min(neblina.end * recuo, fim);
    neblina.start = neblina.end * inicio;
    neblina.density /= recuo;
    return neblina;
}

} // namespace

void EscritaDaCena::Escrever(const EstadoGrafico& estado) {
    // Infinity means that no camera has counted yet. Starting over on each write lets the distance
    // grow again after the setting is raised.
    m_AlcanceEfetivo = m_AutoradoEfetivo = math::kInfinity;
    EscreverCameras(estado);
    EscreverLentes(estado);
    EscreverNeblina(estado);
    EscreverSondas(estado);
}

float EscritaDaCena::Alcance(const EstadoGrafico& estado) const {
    return std::isfinite(m_AlcanceEfetivo) ? m_AlcanceEfetivo : estado.AlcanceEmMetros();
}

void EscritaDaCena::TrocarDeCena() {
    // What survived the load keeps its picture.
    m_Neblina.reset();
    // Makes the next write search the scene again; pictures already taken stay in their maps.
    m_LentesListadas = m_SondasListadas = false;
}

void EscritaDaCena::FotografarLentesEm(const SceneObject& raiz) {
    // Before the first listing there is nothing to add to: the next `EscreverLentes` will search
    // the whole scene anyway.
    if (m_LentesListadas) FotografarLentes(raiz.getAllInChildren<VirtualCamera>(Inactive::Include));
}

void EscritaDaCena::FotografarLentes(const std::vector<Ref<VirtualCamera>>& lentes) {
    // `try_emplace` leaves an existing entry alone, so a far plane already shortened by a write
    // does not replace the authored one.
    for (const Ref<VirtualCamera>& lente : lentes) m_Lentes.try_emplace(lente, lente->lens.farPlane);
}

void EscritaDaCena::Contar(float autorado, float escrito) {
    if (autorado < k_AlcanceQueConta) return;
    m_AlcanceEfetivo = math::min(m_AlcanceEfetivo, escrito);
    m_AutoradoEfetivo = math::min(m_AutoradoEfetivo, autorado);
}

void EscritaDaCena::EscreverCameras(const EstadoGrafico& estado) {
    EsquecerOsDestruidos(m_Cameras);
    for (const Ref<Camera>& camera : Camera::all()) {
        // Cameras that draw into a texture are left as they are.
        if (camera->target()) continue;
        const FotoDaCamera agora{camera->farPlane, camera->shadows, camera->postProcessing, camera->antialiasing};
        const FotoDaCamera& foto = m_Cameras.try_emplace(camera, agora).first->second;

        // Keeps the far plane at least one metre beyond the near one, however short the setting
        // makes it.
        camera->farPlane = math::max(AlcanceDe(foto.Longe, estado), camera->nearPlane + 1);
        Contar(foto.Longe, camera->farPlane);
        camera->shadows = foto.Sombras && estado.Sombras;
        camera->postProcessing = foto.Pos && estado.PosProcessamento;
        camera->antialiasing = Suavizacao(foto.Aa, estado.Antisserrilhado);
    }
    // No camera of the screen draws them now, and the maps are megabytes that nothing else would give back.
    if (!estado.Sombras) Graphics::releaseShadowMaps();
}

void EscritaDaCena::EscreverLentes(const EstadoGrafico& estado) {
    // The cleanup stands first in the condition so that it runs on every write, before the loop
    // below dereferences the keys. If something was destroyed, the scene is searched again for
    // replacements.
    if (EsquecerOsDestruidos(m_Lentes) || !m_LentesListadas)
        FotografarLentes(Find::all<VirtualCamera>(Inactive::Include));
    m_LentesListadas = true;

    for (const auto& [lente, autorado] : m_Lentes) {
        lente->lens.farPlane = AlcanceDe(autorado, estado);
        Contar(autorado, lente->lens.farPlane);
    }
}

void EscritaDaCena::EscreverNeblina(const EstadoGrafico& estado) {
    Environment& ambiente = Environment::current();
    // Taken before the first write to this scene, while the fog is still the authored one.
    if (!m_Neblina) m_Neblina = ambiente.fog;
    const Fog& autorada = *m_Neblina;

    const float alcance = Alcance(estado);
    // With no counted camera both distances are equal, so no cut is detected.
    const float autorado = std::isfinite(m_AutoradoEfetivo) ? m_AutoradoEfetivo : alcance;
    const float fim = alcance * k_FimDaNeblina;
    const float forca = estado.Neblina / 100.0f;
    // Authored fog that already ends within the shortened view hides its edge, so it goes through
    // `NeblinaDaCena` instead of being replaced.
    const bool jaEsconde = autorada.enabled && autorada.end > k_SemFim && autorada.end <= fim;

    // For example, a camera authored at 1000 m with distance 11 sees 216.8 m. The fog then ends at
    // about 206 m, starts at about 113 m at full strength, and takes 78% of the horizon's colour,
    // the share of the view that was lost.
    if (estado.Neblina > 0 && alcance < autorado - k_MenorCorte && !jaEsconde)
        ambiente.fog = NeblinaDoCorte(autorada, fim, forca, 1 - alcance / autorado, CorDoHorizonte(ambiente.ambient));
    else if (estado.Neblina > 0 && autorada.enabled)
        ambiente.fog = NeblinaDaCena(autorada, fim, forca);
    else
        ambiente.fog.enabled = false;
}

void EscritaDaCena::EscreverSondas(const EstadoGrafico& estado) {
    if (EsquecerOsDestruidos(m_Sondas) || !m_SondasListadas)
        for (const auto& sonda : Find::all<ReflectionProbe>(Inactive::Include))
            m_Sondas.try_emplace(sonda, sonda->enabled());
    m_SondasListadas = true;

    // A probe that was authored off stays off when reflections are switched on.
    for (const auto& [sonda, autorada] : m_Sondas) sonda->setEnabled(autorada && estado.Reflexos);
}

} // namespace KelsaUI
