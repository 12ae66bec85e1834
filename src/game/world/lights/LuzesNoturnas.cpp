/*
 * Answers the questions that light effects share: how dark it is, which camera counts, and how
 * strongly a lamp must be boosted against the post-processing. The camera and the colour gain are
 * worked out on the first call of a frame and reused until the frame number changes. The settings
 * asset and its flare are looked up once and kept, all in one static record that `Zerar` empties.
 */
#include "game/world/lights/LuzesNoturnas.h"

#include "engine/audio/SoundClip.h"
#include "engine/render/Camera.h"
#include "engine/render/FlareData.h"
#include "engine/render/Quality.h"
#include "game/boot/settings/ConfiguracoesGraficas.h"
#include "game/car/settings/Vekt_Settings.h"
#include "game/world/weather/SistemaClimatico.h"

namespace KelsaLuzes {
namespace {

using KelsaClima::SistemaClimatico;

struct Lembrancas {
    Ref<Camera> camera;
    int cameraNoQuadro = -1;
    // An empty optional means not looked up yet, while one that holds null means looked up and not
    // found, so a failed load is not repeated.
    std::optional<Asset<Vekt_Settings>> ajustes;
    std::optional<Asset<FlareData>> flare;
    Color ganho = Color::white();
    int ganhoNoQuadro = -1;
};

Static<Lembrancas> s_Lembrancas;

// Divides the exposure's inverse by the filter, channel by channel. An exposure of -1 gives 2, and
// a filter channel of 0.25 then gives a gain of 8. The 0.02 floor prevents a division by zero, and
// the clamp bounds the gain when the filter is nearly black.
Color CalcularGanho() {
    if (!LuzesNoturnas::PosLigado()) return Color::white();
    const float exposicao = std::exp2(-SistemaClimatico::ExposicaoDoPos());
    const Color filtro = SistemaClimatico::FiltroDoPos().toLinear();
    const auto canal = [&](float passa) { return math::clamp(exposicao / math::max(passa, 0.02f), 0.5f, 14); };
    return {canal(filtro.r), canal(filtro.g), canal(filtro.b)};
}

} // namespace

float LuzesNoturnas::FatorDeNoite() {
    return SistemaClimatico::FatorDeNoite();
}

float LuzesNoturnas::Acendimento() {
    // Zero up to a night factor of 0.1, and full from 0.6 on.
    return math::smooth01((FatorDeNoite() - 0.1f) * 2);
}

Ref<Camera> LuzesNoturnas::Camera() {
    if (s_Lembrancas.cameraNoQuadro != Time::frameCount()) {
        s_Lembrancas.cameraNoQuadro = Time::frameCount();
        s_Lembrancas.camera = engine::Camera::onScreen();
        if (!s_Lembrancas.camera) s_Lembrancas.camera = engine::Camera::main();
    }
    return s_Lembrancas.camera;
}

bool LuzesNoturnas::PosLigado() {
    return KelsaUI::ConfiguracoesGraficas::Atual().PosProcessamento;
}

Color LuzesNoturnas::GanhoContraOPos() {
    if (s_Lembrancas.ganhoNoQuadro != Time::frameCount()) {
        s_Lembrancas.ganhoNoQuadro = Time::frameCount();
        s_Lembrancas.ganho = CalcularGanho();
    }
    return s_Lembrancas.ganho;
}

float LuzesNoturnas::CompensacaoDaExposicao() {
    return PosLigado() ? math::clamp(std::exp2(-SistemaClimatico::ExposicaoDoPos()), 1, 3) : 1;
}

bool LuzesNoturnas::SuportaLuzReal() {
    return Quality::current().lampLimit > 0;
}

Asset<Vekt_Settings> LuzesNoturnas::AjustesDoVkt() {
    if (!s_Lembrancas.ajustes) s_Lembrancas.ajustes = Resources::load<Vekt_Settings>("Vekt_Settings");
    return *s_Lembrancas.ajustes;
}

Asset<FlareData> LuzesNoturnas::DadosDoFlare() {
    if (!s_Lembrancas.flare) {
        s_Lembrancas.flare = AjustesDoVkt() ? AjustesDoVkt()->lensFlareData.as<FlareData>() : nullptr;
        if (!*s_Lembrancas.flare) {
            Log::warning(
                "[Farol] nao achei o lens flare do Vkt (Vekt_Settings.lensFlareData): as lampadas ficam sem o brilho.");
        }
    }
    return *s_Lembrancas.flare;
}

Asset<SoundClip> LuzesNoturnas::SomDoPisca() {
    return AjustesDoVkt() ? AjustesDoVkt()->indicatorClip : nullptr;
}

bool LuzesNoturnas::Parecida(Color a, Color b) {
    // The tolerance is 1% of `b` plus 0.005, so around 2 a difference of 0.025 still passes. The
    // fixed part keeps values near zero from never matching. Alpha is not compared.
    const auto perto = [](float x, float y) { return math::abs(x - y) <= math::abs(y) * 0.01f + 0.005f; };
    return perto(a.r, b.r) && perto(a.g, b.g) && perto(a.b, b.b);
}

void LuzesNoturnas::Zerar() {
    *s_Lembrancas = {};
}

} // namespace KelsaLuzes
