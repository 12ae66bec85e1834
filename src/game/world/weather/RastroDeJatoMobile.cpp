/*
 * Draws one far-off line at a time across a clear daytime sky, in phases told apart by
 * m_Desenhando and m_ManterAte: waiting, drawing, then holding and fading. ComecarTraco fixes a
 * route from the camera's place and heading, AtualizarTraco lays points along it as time passes,
 * and Apagar lowers the material's alpha until the wait begins again. When the sky turns unfit,
 * Interromper hands a live trail to that same fade.
 */
#include "game/world/weather/RastroDeJatoMobile.h"

#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "game/boot/settings/ConfiguracoesGraficas.h"
#include "game/world/Desenho.h"
#include "game/world/Servico.h"
#include "game/world/weather/SistemaClimatico.h"

namespace KelsaClima {
namespace {

// Room for the longest trail at the shortest step: 20 s at 0.22 s a point makes about 92 points,
// besides the first.
constexpr size_t k_MaxPontos = 96;
constexpr float kApagarAsPressas = 6;
const PropertyId k_Alpha{"_Alpha"};

Static<Ref<RastroDeJatoMobile>> s_Instancia;

bool ForaDaTela(const Camera& camera, Vec3 ponto) {
    // The screen spans 0 to 1, so with this margin x = 1.05 still counts as on it and 1.09 does
    // not.
    constexpr float kMargem = 0.08f;
    const Vec3 naTela = camera.worldToViewport(ponto);
    return naTela.z < 0 || math::max(math::abs(naTela.x - 0.5f), math::abs(naTela.y - 0.5f)) > 0.5f + kMargem;
}

/// Pushes an end of the route off the screen, as far as the reach allows.
Vec3 Esticar(const Camera& camera, Vec3 centro, Vec3 ponta, float alcance) {
    if (distance(centro, ponta) < 1) return ponta;
    const Vec3 passo = (ponta - centro).normalized() * (0.15f * alcance);
    for (int i = 0; i < 8 && !ForaDaTela(camera, ponta); ++i) {
        // The tip stays where it is if the next step would take it past 0.98 of the reach from the
        // camera.
        if (distance(ponta + passo, camera.transform()->position()) > 0.98f * alcance) break;
        ponta += passo;
    }
    return ponta;
}

Vec3 AoAcaso(Vec3 direcao, float minimo, float maximo) {
    return direcao * Random::range(minimo, maximo);
}

} // namespace

bool RastroDeJatoMobile::CeuDeRastro() {
    const float hora = SistemaClimatico::HoraAtual();
    return SistemaClimatico::ClimaAtual() == TipoDeClima::Limpo && hora >= 6.5f && hora <= 15.5f;
}

void RastroDeJatoMobile::Criar() {
    KelsaMundo::CriarServico(*s_Instancia, "Rastro de jato distante", Criar);
}

void RastroDeJatoMobile::Reiniciar() {
    *s_Instancia = nullptr;
}

void RastroDeJatoMobile::onCreate() {
    const Asset<Material> material =
        KelsaMundo::MaterialDoShader("Kelsa/Clima/Elemento Ceu Mobile", "Rastro distante Kelsa (runtime)");
    // Without a material m_Linha stays null, and the drawing methods use it unchecked, so the
    // behaviour must stay disabled.
    if (!material) return setEnabled(false);
    m_Linha = add<LineRenderer>();
    m_Linha->setMaterial(material);
    m_Linha->positions.reserve(k_MaxPontos);
    m_Linha->setWidths(1.4f, 0.45f);
    m_Linha->setColors({0.78f, 0.8f, 0.82f, 0.05f}, {0.96f, 0.97f, 0.98f, 0.42f});
    KelsaMundo::PrepararEfeito(*m_Linha);
    m_ProximoEvento = Time::now() + Random::range(8, 16);
}

void RastroDeJatoMobile::onUpdate() {
    // Called on every frame of an unfit sky; with no trail shown, that keeps the next one at least
    // 30 s after the sky clears.
    if (!CeuDeRastro()) Interromper();
    if (m_Desenhando) {
        AtualizarTraco();
    } else if (m_ManterAte > 0) {
        Apagar();
    } else if (Time::now() >= m_ProximoEvento && CeuDeRastro()) {
        ComecarTraco();
    }
}

void RastroDeJatoMobile::Interromper() {
    const float agora = Time::now();
    // A fade with 6 s or less to go is left alone, or these repeated calls would keep restarting
    // it and it would not end.
    if (m_Desenhando || (m_ManterAte > 0 && m_ApagarAte > agora + kApagarAsPressas)) {
        m_Desenhando = false;
        m_ManterAte = agora;
        m_ApagarAte = agora + kApagarAsPressas;
    } else if (m_ManterAte <= 0) {
        m_ProximoEvento = agora + 30;
    }
}

void RastroDeJatoMobile::ComecarTraco() {
    const Ref<Camera> camera = Camera::main();
    if (!camera) {
        m_ProximoEvento = Time::now() + 5;
        return;
    }
    // A far plane of 500 gives 410 and a view range of 300 gives 270, so the reach is 270; it does
    // not drop below 180.
    const float alcance =
        math::max(180, math::min(0.82f * camera->farPlane, 0.9f * KelsaUI::ConfiguracoesGraficas::AlcanceDeVisao()));
    const Vec3 rumo = KelsaMundo::Horizontal(camera->transform()->forward(), Vec3::forward());
    Vec3 centro = camera->transform()->position() + AoAcaso(rumo, 0.4f * alcance, 0.5f * alcance);
    centro += AoAcaso(Vec3::up(), 0.32f * alcance, 0.43f * alcance);
    Vec3 metade = AoAcaso(cross(Vec3::up(), rumo), 0.8f * alcance, 0.95f * alcance);
    if (Random::value() >= 0.5f) metade = -metade;
    Vec3 fim = centro - metade + AoAcaso(rumo, -25, 25);
    fim += AoAcaso(Vec3::up(), -7, 7);
    m_Inicio = Esticar(*camera, centro, centro + metade, alcance);
    m_FimDaRota = Esticar(*camera, centro, fim, alcance);
    m_Curva = AoAcaso(Vec3::up(), 2, 7);
    m_Curva += AoAcaso(rumo, -5, 5);

    m_Linha->positions.assign(1, m_Inicio);
    // The previous fade left this alpha near 0.
    m_Linha->material()->setFloat(k_Alpha, 1);
    m_Linha->setEnabled(true);
    m_Desenhando = true;
    m_InicioDoTraco = m_ProximoPonto = Time::now();
    m_DuracaoDoTraco = Random::range(13, 20);
}

void RastroDeJatoMobile::AtualizarTraco() {
    const float agora = Time::now();
    if (agora < m_ProximoPonto) return;
    m_ProximoPonto = agora + (SistemaClimatico::ModoMuitoLeve() ? 0.32f : 0.22f);
    const float t = math::clamp01((agora - m_InicioDoTraco) / m_DuracaoDoTraco);
    // A full line gives up its newest point, so that the tip still moves on and can reach the end
    // of the route.
    if (m_Linha->positions.size() == k_MaxPontos) m_Linha->positions.pop_back();
    // The bow is nil at both ends and 0.45 of m_Curva half way: a curve 6 high lifts the middle by
    // 2.7.
    m_Linha->positions.push_back(lerp(m_Inicio, m_FimDaRota, t) + m_Curva * (0.45f * std::sin(math::kPi * t)));
    if (t < 1) return;
    m_Desenhando = false;
    m_ManterAte = agora + Random::range(70, 105);
    m_ApagarAte = m_ManterAte + Random::range(24, 38);
}

void RastroDeJatoMobile::Apagar() {
    if (Time::now() < m_ManterAte) return;
    // With the hold ending at 100 and the fade at 130, time 115 gives 0.5.
    const float alfa = 1 - math::inverseLerp(m_ManterAte, m_ApagarAte, Time::now());
    m_Linha->material()->setFloat(k_Alpha, alfa);
    if (alfa > 0.001f) return;
    m_Linha->setEnabled(false);
    // Zero is what sends onUpdate back to waiting.
    m_ManterAte = 0;
    AgendarProximo();
}

void RastroDeJatoMobile::AgendarProximo() {
    m_ProximoEvento = Time::now() + Random::range(110, 210);
}

} // namespace KelsaClima
