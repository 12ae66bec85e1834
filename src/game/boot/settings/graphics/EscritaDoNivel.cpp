/*
 * Turns the graphics settings into values of the quality level in use. The first write for a level
 * index stores a copy of it, and later writes compute from that copy, so repeated writes don't
 * compound. The live level is only the target.
 */
#include "game/boot/settings/graphics/EscritaDoNivel.h"

#include "engine/platform/Window.h"
#include "game/boot/settings/ConfiguracoesGraficas.h"

namespace KelsaUI {
namespace {

constexpr float k_MenorResolucao = 0.5f;
constexpr int k_MenorMapaDeSombra = 256;

// By the setting's step.
constexpr std::array k_AmostrasNoMaximo = {1, 2, std::numeric_limits<int>::max()};
constexpr std::array k_ParteDaDistanciaDaSombra = {0.4f, 0.65f, 1.0f};
constexpr std::array k_DivisorDoMapaDeSombra = {4, 2, 1};

// The pixel ceiling lowers the authored scale before the percentage applies. With scale 1, a
// shorter side of 1080, a ceiling of 720 and a setting of 50, it gives 0.667 * 0.75 = 0.5, then
// clamps.
float Escala(float autorada, int resolucao, float tetoDePixels) {
    const float ladoMenor = math::min(Window::width(), Window::height());
    if (tetoDePixels < ladoMenor) autorada = math::min(autorada, tetoDePixels / ladoMenor);
    return math::clamp(autorada * math::lerp(k_MenorResolucao, 1, resolucao / 100.0f), QualityLevel::kMinRenderScale,
                       QualityLevel::kMaxRenderScale);
}

void EscreverSombras(QualityLevel& nivel, const QualityLevel& autorado, int qualidade) {
    nivel.shadowDistance = autorado.shadowDistance * k_ParteDaDistanciaDaSombra[qualidade];
    // An authored 2048 at the lowest step gives 512, while 512 would give 128 and is held at 256.
    nivel.shadowMapSize = math::max(autorado.shadowMapSize / k_DivisorDoMapaDeSombra[qualidade], k_MenorMapaDeSombra);
    nivel.shadowCascades = qualidade == EstadoGrafico::k_Baixo ? 1 : autorado.shadowCascades;
}

} // namespace

void EscritaDoNivel::Escrever(const EstadoGrafico& estado, float tetoDePixels) {
    QualityLevel& nivel = Quality::current();
    // Must come before the writes below, since try_emplace copies the live level only when its
    // index is new.
    const QualityLevel& autorado = m_Autorados.try_emplace(Quality::index(), nivel).first->second;

    nivel.renderScale = Escala(autorado.renderScale, estado.Resolucao, tetoDePixels);
    nivel.multisamples = math::min(autorado.multisamples, k_AmostrasNoMaximo[estado.Antisserrilhado]);
    EscreverSombras(nivel, autorado, estado.QualidadeSombra);
    nivel.ambientOcclusion = autorado.ambientOcclusion && estado.Oclusao;
}

} // namespace KelsaUI
