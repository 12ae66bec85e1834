/*
 * Works out how strongly the sun glares into the current camera and hands that, with the sun's
 * place on the screen, to a FlareGrafico on its own overlay canvas. Each late update combines
 * weather, a raycast for cover, the sun's height and the view's direction into a target, which the
 * visibility then follows smoothly.
 */
#include "game/world/weather/LensFlareMobile.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Queries.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/ui/Ui.h"
#include "game/police/CameraDaViatura.h"
#include "game/world/Servico.h"
#include "game/world/weather/ConfiguracaoClima.h"
#include "game/world/weather/FlareGrafico.h"
#include "game/world/weather/SistemaClimatico.h"

namespace KelsaClima {
namespace {

constexpr int kOrdemDoCanvas = -900;
/// On the wall around the map, which would otherwise hide every low sun.
constexpr const char* kTagInvisivel = "Invisivel";

Static<Ref<LensFlareMobile>> s_Instancia;

float ForcaDoClima() {
    switch (SistemaClimatico::ClimaAtual()) {
    case TipoDeClima::Limpo: return 1;
    case TipoDeClima::NubladoDinamico: return 0.2f;
    case TipoDeClima::ChuvaLeve: return 0.07f;
    default: return 0;
    }
}

} // namespace

void LensFlareMobile::Criar() {
    KelsaMundo::CriarServico(*s_Instancia, "Lens Flare Mobile", Criar);
}

void LensFlareMobile::Reiniciar() {
    *s_Instancia = nullptr;
}

void LensFlareMobile::onCreate() {
    const auto config = Resources::load<ConfiguracaoClima>(ConfiguracaoClima::CaminhoResources);
    const Asset<Shader> shader =
        config && config->ShaderLensFlare ? config->ShaderLensFlare : Shader::find("Kelsa/Clima/Lens Flare Mobile");
    // Without a shader no canvas is made and the component stays off.
    if (!shader) return setEnabled(false);
    const Ref<Canvas> canvas = ui::overlay("Canvas Lens Flare", kOrdemDoCanvas, {}, this);
    m_Grafico = ui::node(canvas, "Desenho do Lens Flare")->add<FlareGrafico>();
    m_Grafico->setMaterial(Material::create(shader, "Lens Flare Kelsa (runtime)"));
    m_Grafico->setTouchable(false);
}

void LensFlareMobile::onLateUpdate() {
    const Ref<Light> sol = SistemaClimatico::LuzPrincipal();
    Ref<Camera> camera = ZavivuvAzuv::CameraDaViatura::CameraNaTela();
    if (!camera) camera = Camera::main();
    // Hides the glare at once. m_Visibilidade keeps its value, so the fade later resumes from
    // there.
    if (!sol || !sol->isActiveAndEnabled() || ForcaDoClima() == 0 || !camera) return Mostrar(0, 0, 0);

    const Vec3 olho = camera->transform()->position();
    const Vec3 paraOSol = -sol->transform()->forward();
    // The raycast runs only every 0.12 seconds, or 0.28 in the very light mode; m_Livre holds the
    // answer in between.
    if (KelsaMundo::ChegouAHora(m_ProximaOclusao, SistemaClimatico::ModoMuitoLeve() ? 0.28f : 0.12f)) {
        const auto toque =
            Physics::raycast(olho + paraOSol * 0.2f, paraOSol, 3000, Physics::kDefaultMask, Triggers::Ignore);
        m_Livre = !toque || toque->collider->hasTag(kTagInvisivel);
    }
    // The sun has only a direction, so a point 1000 units along it stands in for its place; a
    // positive z means it is in front of the camera.
    const Vec3 naTela = camera->worldToViewport(olho + paraOSol * 1000);
    float alvo = 0;
    if (m_Livre && naTela.z > 0 && Rect(-0.15f, -0.15f, 1.3f, 1.3f).contains(naTela.xy())) {
        // Rises from 0 at a height of -0.06 to full at 0.12, so the glare fades around the
        // horizon; 0.03 gives one half.
        const float elevacao = math::smooth01((0.06f + paraOSol.y) / 0.18f);
        alvo =
            ForcaDoClima() * elevacao * math::smooth01((dot(camera->transform()->forward(), paraOSol) + 0.12f) / 0.3f);
    }
    // Quicker to vanish than to appear, and on unscaled time, so it does not depend on the game's
    // time scale.
    m_Visibilidade = math::smoothDamp(m_Visibilidade, alvo, m_Velocidade, alvo > m_Visibilidade ? 0.18f : 0.08f,
                                      math::kInfinity, Time::unscaledDelta());
    Mostrar(m_Visibilidade, naTela.x, naTela.y);
}

void LensFlareMobile::Mostrar(float peso, float x, float y) {
    if (m_Grafico) m_Grafico->Configurar(x, y, math::clamp01(peso), SistemaClimatico::ModoMuitoLeve());
}

} // namespace KelsaClima
