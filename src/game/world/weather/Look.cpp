// The weather's look: sky, fog, ambient light, sun and grading.

#include "engine/render/Material.h"
#include "engine/render/PostVolume.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "game/boot/settings/ConfiguracoesGraficas.h"
#include "game/world/weather/ConfiguracaoClima.h"
#include "game/world/weather/SistemaClimatico.h"

namespace KelsaClima {
namespace {

using math::clamp01;

// Per second: the full 0.8 takes almost 7 seconds to appear.
constexpr float kVelocidadeDoArcoIris = 0.12f;
constexpr float kPrioridadeDaCor = 10000;

const PropertyId kCorTopo{"_CorTopo"}, kCorHorizonte{"_CorHorizonte"}, kCorNuvemClara{"_CorNuvemClara"},
    kCorNuvemEscura{"_CorNuvemEscura"}, kCobertura{"_Cobertura"}, kDensidade{"_Densidade"},
    kEscalaNuvens{"_EscalaNuvens"}, kTempoNuvens{"_TempoNuvens"}, kNoite{"_Noite"}, kChuva{"_Chuva"},
    kNublado{"_Nublado"}, kArcoIris{"_ArcoIris"}, kDirecaoSolArco{"_DirecaoSolArco"}, kFlash{"_Flash"},
    kCrepusculo{"_Crepusculo"}, kAmanhecer{"_Amanhecer"}, kFaseLua{"_FaseLua"}, kDirecaoSol{"_DirecaoSol"};

/// What a weather does to the sky.
struct Tempo {
    float chuva;
    float cobertura;
    float densidade;
};

// The rain value is the `r` that blends the dry look into the wet one in the methods below. Light
// rain is 0.35, so it goes only about a third of the way. Weathers without a case get the clear
// sky's values.
Tempo TempoDe(TipoDeClima clima) {
    switch (clima) {
    case TipoDeClima::ChuvaLeve: return {0.35f, 0.42f, 0.5f};
    case TipoDeClima::ChuvaForte: return {1, 0.97f, 0.98f};
    case TipoDeClima::NubladoDinamico: return {0, 0.84f, 0.98f};
    default: return {0, 0.2f, 0.38f};
    }
}

/// Under which a look writer leaves a setting as it is.
constexpr float k_Igual = 0.00001f;
/// The fog's distances only move by whole millimetres.
constexpr float kIgualNaNeblina = 0.001f;

void Aproximar(float& valor, float alvo, float passo, float igual = 0) {
    const float novo = math::lerp(valor, alvo, passo);
    if (igual <= 0 || math::abs(novo - valor) > igual) valor = novo;
}

void Aproximar(Color& valor, Color alvo, float passo, float igual = 0) {
    const Color novo = lerp(valor, alvo, passo);
    // Each channel is tested by itself, so one may settle while the others still move.
    for (float Color::*canal : {&Color::r, &Color::g, &Color::b, &Color::a}) {
        if (igual <= 0 || math::abs(novo.*canal - valor.*canal) > igual) valor.*canal = novo.*canal;
    }
}

// The defaults are the neutral grading, which NeutralizarCorGlobal relies on.
struct Gradacao {
    float peso = 0;
    float exposicao = 0;
    float contraste = 0;
    float saturacao = 0;
    Color filtro = Color::white();
};

// Dereferences the volume's settings, so they need values first; CriarCorGlobal gives them.
void Aproximar(PostVolume& volume, const Gradacao& alvo, float passo) {
    Aproximar(volume.weight, alvo.peso, passo);
    Aproximar(*volume.exposure, alvo.exposicao, passo);
    Aproximar(*volume.contrast, alvo.contraste, passo);
    Aproximar(*volume.saturation, alvo.saturacao, passo);
    Aproximar(*volume.filter, alvo.filtro, passo);
}

/// Keeps the sun low enough for its rainbow to stand above the horizon.
Vec3 DirecaoDoArcoIris(Vec3 paraOSol) {
    // The height is a sine, so 0.1 to 0.3 is about 6 to 17 degrees. A sun at 0.8 is brought down
    // to 0.3, and its horizontal part becomes 0.954 to keep the length at 1. A sun straight
    // overhead has no heading, so forward is used.
    const float elevacao = math::clamp(paraOSol.y, 0.1f, 0.3f);
    const Vec3 plano = paraOSol.flat().length() < 0.01f ? Vec3::forward() : paraOSol.flat().normalized();
    return (plano * std::sqrt(1 - elevacao * elevacao) + Vec3::up() * elevacao).normalized();
}

} // namespace

// Records the scene's look for the restoring methods and for the cloudy look, which is computed
// from it. It has to run before Aplicar changes these settings.
void SistemaClimatico::FotografarOriginal() {
    const Environment& cena = Environment::current();
    // A service that was created during this very load has already painted over the scene's look.
    if (m_CeuProcedural && cena.sky == m_CeuProcedural) return;
    m_Original.Ceu = cena.sky;
    m_Original.Fog = cena.fog;
    m_Original.Ambient = cena.ambient;
    m_Original.ReflectionIntensity = cena.reflectionIntensity;
    if (!m_Sol) return;
    m_Original.RotacaoSol = m_Sol->transform()->rotation();
    m_Original.CorSol = m_Sol->color;
    m_Original.IntensidadeSol = m_Sol->intensity;
    m_Original.BounceSol = m_Sol->bounce;
    m_Original.ForcaDaSombra = m_Sol->shadowStrength;
    m_Original.SombrasSol = m_Sol->shadows;
}

void SistemaClimatico::CriarCeuProcedural() {
    const Asset<Shader> shader =
        m_Config && m_Config->ShaderDoCeu ? m_Config->ShaderDoCeu : Shader::find("Kelsa/Clima/Ceu Procedural Mobile");
    // m_CeuProcedural then stays as it was, and while it is null Aplicar leaves the scene's sky in
    // place.
    if (!shader) return;
    m_CeuProcedural = Material::create(shader, "Ceu procedural Kelsa (runtime)");
    m_CeuProcedural->setFloat("_ModoLeve", m_ModoMuitoLeve ? 1 : 0);
    if (!m_Config) return;
    if (m_Config->NuvensRealistas) m_CeuProcedural->setTexture("_NuvemTex", m_Config->NuvensRealistas);
    if (m_Config->LuaRealista) m_CeuProcedural->setTexture("_LuaTex", m_Config->LuaRealista);
}

void SistemaClimatico::CriarCorGlobal() {
    m_VolumeDoClima = add<PostVolume>();
    // No weight, so the volume changes nothing until a look is applied.
    m_VolumeDoClima->weight = 0;
    m_VolumeDoClima->priority = kPrioridadeDaCor;
    m_VolumeDoClima->exposure = m_VolumeDoClima->contrast = m_VolumeDoClima->saturation = 0.0f;
    m_VolumeDoClima->filter = Color::white();
}

Quat SistemaClimatico::RotacaoDaHora() const {
    // The pitch is 0 at 6, 90 at noon and 180 at 18; the heading stays the one that the scene's
    // sun had.
    return Quat::euler(m_Hora / 24 * 360 - 90, m_Original.RotacaoSol.eulerAngles().y, 0);
}

float SistemaClimatico::DuracaoDaTransicao() const {
    // The floor also keeps the division in AplicarNoiteNublada away from zero.
    return math::max(0.2f, m_Config->DuracaoDaTransicao);
}

// Applies the look for the current hour and weather. `passo` is the share of the remaining way to
// go, clamped to 0 to 1, and 1 jumps straight to the target. NubladoDinamico takes its own path,
// computed from the recorded scene; the other weathers ease on from the values now in force.
void SistemaClimatico::Aplicar(float passo) {
    if (!m_Config) return;
    const float amanhecer = FatorAmanhecer(m_Hora);
    const Momento momento{Noite(m_Hora), TempoDe(m_Clima).chuva, amanhecer,
                          math::max(amanhecer, FatorEntardecer(m_Hora)), clamp01(passo)};
    if (m_CeuProcedural) {
        AtualizarCeuProcedural(momento);
        Environment::current().sky = m_CeuProcedural;
    }
    if (m_Clima == TipoDeClima::NubladoDinamico) {
        // Another weather may have left its fog mode, fog distances and ambient mode behind, and
        // AplicarNoiteNublada does not set them.
        RestaurarOQueONubladoNaoEscreve();
        AplicarNoiteNublada(momento);
        return;
    }
    AplicarNeblina(momento);
    AplicarAmbiente(momento);
    AplicarCorGlobal(momento);
    if (m_Sol) AplicarSol(momento);
}

void SistemaClimatico::AtualizarCeuProcedural(const Momento& momento) {
    Material& ceu = *m_CeuProcedural;
    const float r = momento.chuva;
    const bool nublado = m_Clima == TipoDeClima::NubladoDinamico;
    // Picks the overcast or the rain-dependent day colour, then blends it into the night's. In
    // heavy rain the blue of the zenith by day is 0.76 - 0.47 = 0.29.
    const auto pintar = [&](PropertyId cor, Color deDia, Color encoberto, Color deNoite) {
        ceu.setColor(cor, lerp(nublado ? encoberto : deDia, deNoite, momento.noite));
    };
    pintar(kCorTopo, {0.22f - 0.02f * r, 0.46f - 0.22f * r, 0.76f - 0.47f * r}, {0.36f, 0.375f, 0.39f},
           {0.008f, 0.015f, 0.045f});
    pintar(kCorHorizonte, {0.72f - 0.27f * r, 0.82f - 0.35f * r, 0.90f - 0.40f * r}, {0.52f, 0.525f, 0.53f},
           {0.045f, 0.055f, 0.09f});
    pintar(kCorNuvemClara, {0.88f - 0.40f * r, 0.90f - 0.40f * r, 0.92f - 0.39f * r}, {0.61f, 0.615f, 0.62f},
           {0.09f, 0.11f, 0.16f});
    pintar(kCorNuvemEscura, {0.48f - 0.35f * r, 0.52f - 0.37f * r, 0.57f - 0.39f * r}, {0.255f, 0.265f, 0.275f},
           {0.025f, 0.03f, 0.05f});

    // Only light rain by day has a rainbow. It moves at a steady rate by m_DeltaVisual, not by
    // `passo`.
    const float arcoIris = m_Clima == TipoDeClima::ChuvaLeve ? (1 - momento.noite) * 0.8f : 0;
    m_ArcoIris = math::moveTowards(m_ArcoIris, arcoIris, kVelocidadeDoArcoIris * m_DeltaVisual);

    // The sky's values are written without easing, so it changes with the weather at once while
    // fog and light follow gradually.
    ceu.setFloat(kCobertura, TempoDe(m_Clima).cobertura);
    ceu.setFloat(kDensidade, TempoDe(m_Clima).densidade);
    ceu.setFloat(kEscalaNuvens, m_Config->EscalaDasNuvens);
    ceu.setFloat(kNoite, momento.noite);
    ceu.setFloat(kChuva, r);
    ceu.setFloat(kNublado, nublado ? 1 : 0);
    ceu.setFloat(kArcoIris, m_ArcoIris);
    ceu.setFloat(kFlash, m_Flash);
    ceu.setFloat(kCrepusculo, momento.crepusculo);
    ceu.setFloat(kAmanhecer, momento.amanhecer > FatorEntardecer(m_Hora) ? 1 : 0);
    ceu.setFloat(kFaseLua, m_FaseDaLua);
    EscreverTempoDasNuvens();
    EscreverDirecoesDoCeu();
}

// Runs before AplicarSol, so outside the cloudy weather it reads the rotation that the light had
// before this pass turns it. The cloudy weather takes the hour's exact direction instead, ahead of
// the smoothed light. Without a sun, the sky gets straight up and the rainbow a forward heading.
void SistemaClimatico::EscreverDirecoesDoCeu() {
    Vec3 paraOSol = Vec3::up();
    if (m_Sol) {
        paraOSol =
            m_Clima == TipoDeClima::NubladoDinamico ? -RotacaoDaHora().forward() : -m_Sol->transform()->forward();
    }
    m_CeuProcedural->setVector(kDirecaoSol, {paraOSol, 0});
    m_CeuProcedural->setVector(kDirecaoSolArco, {DirecaoDoArcoIris(m_Sol ? paraOSol : Vec3::forward()), 0});
}

void SistemaClimatico::EscreverTempoDasNuvens() {
    // The offset is the whole clock times the speed, so changing the speed at run time shifts the
    // clouds at once.
    if (m_CeuProcedural) m_CeuProcedural->setFloat(kTempoNuvens, Time::now() * m_Config->VelocidadeDasNuvens);
}

void SistemaClimatico::AplicarNeblina(const Momento& momento) {
    Fog& neblina = Environment::current().fog;
    const ConfiguracaoClima& config = *m_Config;
    const float r = momento.chuva;
    const bool limpo = m_Clima == TipoDeClima::Limpo;
    neblina.enabled = true;
    // Clear weather uses the distances, the others the density. The density is eased in both
    // cases, so it is already near its target when the mode changes.
    neblina.mode = limpo ? FogMode::Linear : FogMode::Exponential;
    if (limpo) {
        // Ties the fog to the view distance: at 500 it runs from 261.25 to 475, and from 800 on it
        // stays at 418 to 760.
        const float fim = math::min(0.95f * KelsaUI::ConfiguracoesGraficas::AlcanceDeVisao(), 760);
        Aproximar(neblina.start, math::min(0.55f * fim, 420), momento.passo, kIgualNaNeblina);
        Aproximar(neblina.end, fim, momento.passo, kIgualNaNeblina);
    }
    // Light rain blends only 0.35 of the way to its own density: with the default settings that is
    // about 0.00145 by day, not 0.0035.
    const float naChuva = r > 0.8f ? config.NeblinaChuvaForte : config.NeblinaChuvaLeve;
    // Densities are smaller than the writers' tolerance, so this one always writes: with it, the fog would stand still.
    Aproximar(neblina.density, (1 + 0.35f * momento.noite) * math::lerp(config.NeblinaLimpa, naChuva, r),
              momento.passo);

    const Color deDia = lerp(config.CorDaNeblinaLimpa, config.CorDaNeblinaChuva, r);
    const Color naHora = lerp(deDia, {0.055f, 0.075f, 0.12f}, momento.noite);
    // The twilight tint goes over the night colour here, so darkness does not hide it. Its share
    // falls from 0.58 when dry to 0.3 in heavy rain.
    Aproximar(neblina.color, lerp(naHora, momento.TomDoCrepusculo(), (0.58f - 0.28f * r) * momento.crepusculo),
              momento.passo, k_Igual);
}

void SistemaClimatico::AplicarAmbiente(const Momento& momento) {
    Environment& cena = Environment::current();
    const float r = momento.chuva;
    // Unlike in the fog, night is blended last, so full night covers the twilight tint.
    const auto pintar = [&](Color& cor, Color deDia, float crepusculo, Color deNoite) {
        const Color tingida = lerp(deDia, momento.TomDoCrepusculo(), crepusculo * momento.crepusculo);
        Aproximar(cor, lerp(tingida, deNoite, momento.noite), momento.passo, k_Igual);
    };
    cena.ambient.mode = AmbientMode::ThreeColor;
    pintar(cena.ambient.sky, {0.64f - 0.30f * r, 0.72f - 0.33f * r, 0.82f - 0.36f * r}, 0.34f - 0.16f * r,
           {0.035f, 0.05f, 0.10f});
    pintar(cena.ambient.equator, {0.42f - 0.18f * r, 0.43f - 0.16f * r, 0.42f - 0.12f * r}, 0.26f - 0.13f * r,
           {0.025f, 0.035f, 0.07f});
    pintar(cena.ambient.ground, {0.26f - 0.11f * r, 0.24f - 0.07f * r, 0.21f - 0.02f * r}, 0, {0.012f, 0.016f, 0.03f});
    // By day the intensity goes from 1.2 when dry to 0.95 in heavy rain; at full night it is 0.35
    // whatever the rain.
    Aproximar(cena.ambient.intensity, math::lerp(1.2f - 0.25f * r, 0.35f, momento.noite), momento.passo, k_Igual);
    Aproximar(cena.reflectionIntensity, 0.9f - 0.45f * momento.noite + 0.12f * r, momento.passo, k_Igual);
}

void SistemaClimatico::AplicarSol(const Momento& momento) {
    Light& sol = *m_Sol;
    const float r = momento.chuva;
    const float passo = momento.passo;
    const bool limpo = m_Clima == TipoDeClima::Limpo;

    // Falls from 1 at the given hour to 0 two hours away. At 17 the evening gives 0.5, so `calor`
    // is 0.4 and a dry sun is (1, 0.832, 0.728) before night is blended in.
    const auto pertoDe = [&](float hora) { return clamp01(1 - math::abs(m_Hora - hora) / 2); };
    const float calor = 0.8f * math::max(pertoDe(6.5f), pertoDe(18));
    const Color deDia = lerp({1, 1 - 0.42f * calor, 1 - 0.68f * calor}, Color(0.72f, 0.79f, 0.88f), 0.9f * r);
    Aproximar(sol.color, lerp(deDia, {0.34f, 0.43f, 0.68f}, momento.noite), passo, k_Igual);
    // The flash is added after the night's blend, so darkness does not dim it, but it still passes
    // through the easing.
    Aproximar(sol.intensity, math::lerp((limpo ? 1.6f : 1.05f) - 0.68f * r, 0.12f, momento.noite) + m_Flash, passo,
              k_Igual);
    Aproximar(sol.bounce, momento.noite > 0.8f ? 0.2f : 1, passo, k_Igual);

    // Outside clear weather the strength peaks at noon and is 0.8 before 6 and after 18, where the
    // sine is negative and gets clamped. Rain and night then pull it down.
    const float sombra = limpo ? 1 : 0.8f + 0.2f * clamp01(std::sin((m_Hora - 6) / 12 * math::kPi));
    sol.shadows = LightShadows::Soft;
    Aproximar(sol.shadowStrength, math::lerp(math::lerp(sombra, 0.34f, r), 0.28f, momento.noite), passo, k_Igual);

    // Starts from the light's real rotation and keeps the result, so that the cloudy look, which
    // turns on from this field, takes over without a jump.
    m_RotacaoSuaveDoSol = slerp(sol.transform()->rotation(), RotacaoDaHora(), passo);
    sol.transform()->setRotation(m_RotacaoSuaveDoSol);
}

void SistemaClimatico::AplicarCorGlobal(const Momento& momento) {
    if (!m_VolumeDoClima) return;
    const float r = momento.chuva;
    const float dia = clamp01(1 - momento.noite);
    const float frio = clamp01(0.55f * r);
    const bool limpo = m_Clima == TipoDeClima::Limpo;
    // Day and night have separate gradings, and rain darkens and dulls both. At noon the exposure
    // is -0.08 when clear and 0.22 - 0.32 = -0.1 in heavy rain.
    Aproximar(*m_VolumeDoClima,
              {.peso = 1,
               .exposicao = math::lerp(-1.55f, limpo ? -0.08f : 0.22f, dia) - 0.32f * r,
               .contraste = math::lerp(11, limpo ? 10 : 3, dia) + 4 * r,
               .saturacao = math::lerp(-24, 4, dia) - 12 * r,
               .filtro = lerp({0.54f, 0.65f, 1}, Color(1 - 0.14f * frio, 1 - 0.09f * frio, 1), dia)},
              momento.passo);
}

void SistemaClimatico::NeutralizarCorGlobal(float passo) {
    // Weight and settings both ease to neutral; a step of 1 gets there at once.
    if (m_VolumeDoClima) Aproximar(*m_VolumeDoClima, Gradacao(), passo);
}

// Computes nearly everything from the recorded scene rather than from the current values, so
// repeated calls don't pile up and no easing is needed. By day it keeps close to the scene's own
// look, and `escuro` leads it into the night.
void SistemaClimatico::AplicarNoiteNublada(const Momento& momento) {
    Environment& cena = Environment::current();
    const Fotografia& original = m_Original;
    const float escuro = math::smooth01(momento.noite);
    const float a = momento.amanhecer;
    // Runs from a deep orange at dusk to a paler one at dawn, (1, 0.58, 0.34).
    const Color tom{0.95f + 0.05f * a, 0.30f + 0.28f * a, 0.12f + 0.22f * a};
    const auto escurecer = [&](Color deDia, Color deNoite, float crepusculo) {
        return lerp(lerp(deDia, deNoite, escuro), tom, crepusculo * momento.crepusculo);
    };
    cena.fog.color = escurecer(original.Fog.color, {0.055f, 0.065f, 0.085f}, 0.2f);
    cena.fog.density = original.Fog.density * math::lerp(1, 1.18f, escuro);
    cena.ambient.sky = escurecer(original.Ambient.sky, {0.025f, 0.035f, 0.065f}, 0.11f);
    cena.ambient.equator = escurecer(original.Ambient.equator, {0.018f, 0.024f, 0.045f}, 0);
    cena.ambient.ground = escurecer(original.Ambient.ground, {0.009f, 0.012f, 0.022f}, 0);
    cena.ambient.intensity = math::lerp(original.Ambient.intensity, 0.32f, escuro);
    cena.reflectionIntensity = math::lerp(original.ReflectionIntensity, 0.42f, escuro);
    // The weight itself is `escuro`, so the grading is absent by day; the step of 1 writes it
    // directly.
    if (m_VolumeDoClima) Aproximar(*m_VolumeDoClima, {escuro, -1.35f, 9, -18, {0.58f, 0.68f, 1}}, 1);
    if (!m_Sol) return;

    Light& sol = *m_Sol;
    sol.color = escurecer(original.CorSol, {0.31f, 0.40f, 0.67f}, 0.24f);
    sol.bounce = math::lerp(original.BounceSol, 0.18f, escuro);
    sol.shadows = LightShadows::Soft;
    // Caps the scene's shadows at 0.48 but does not strengthen weaker ones.
    sol.shadowStrength = math::lerp(math::min(original.ForcaDaSombra, 0.48f), 0.18f, escuro);
    // The exponential makes the turn independent of the frame rate: 0.1 seconds with a duration of
    // 3 covers about 3.3 percent of the way.
    m_RotacaoSuaveDoSol =
        slerp(m_RotacaoSuaveDoSol, RotacaoDaHora(), 1 - std::exp(-m_DeltaVisual / DuracaoDaTransicao()));
    sol.transform()->setRotation(m_RotacaoSuaveDoSol);
    // A higher sun is dimmed, so that the ground stays about as bright as the scene had it.
    const float razao =
        math::max(0.2f, -original.RotacaoSol.forward().y) / math::max(0.28f, -m_RotacaoSuaveDoSol.forward().y);
    // A scene sun at height 0.5 against a present one at 0.8 gives 0.625 of the recorded
    // intensity. The limits keep the day's share between 0.48 and 0.9.
    sol.intensity = math::lerp(original.IntensidadeSol * math::clamp(razao, 0.48f, 0.9f), 0.1f, escuro);
}

void SistemaClimatico::RestaurarOQueONubladoNaoEscreve() {
    Environment& cena = Environment::current();
    cena.fog.enabled = m_Original.Fog.enabled;
    cena.fog.mode = m_Original.Fog.mode;
    cena.fog.start = m_Original.Fog.start;
    cena.fog.end = m_Original.Fog.end;
    cena.ambient.mode = m_Original.Ambient.mode;
}

// Undoes everything at once, the grading included.
void SistemaClimatico::RestaurarOriginal() {
    Environment::current().sky = m_Original.Ceu;
    RestaurarOriginalSemCeu();
    NeutralizarCorGlobal(1);
}

// Leaves the sky and the grading alone. Without a sun only the scene's settings go back.
void SistemaClimatico::RestaurarOriginalSemCeu() {
    Environment& cena = Environment::current();
    cena.fog = m_Original.Fog;
    cena.ambient = m_Original.Ambient;
    cena.reflectionIntensity = m_Original.ReflectionIntensity;
    if (!m_Sol) return;
    m_Sol->transform()->setRotation(m_Original.RotacaoSol);
    m_Sol->color = m_Original.CorSol;
    m_Sol->intensity = m_Original.IntensidadeSol;
    m_Sol->bounce = m_Original.BounceSol;
    m_Sol->shadows = m_Original.SombrasSol;
    m_Sol->shadowStrength = m_Original.ForcaDaSombra;
}

} // namespace KelsaClima
