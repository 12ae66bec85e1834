/*
 * Draws a pill with speed and gear over the game and refreshes it in each late update. A reading
 * comes from the mounted bike or, failing that, from the player's car; its presence drives the
 * fade, and its values go to the labels and the lamp. The static queries answer through one shared
 * instance, which is made once and carried across scenes. The car's older gauge is searched for a
 * limited number of times per scene load and kept switched off once found.
 */
#include "game/hud/VelocimetroSimples.h"

#include "engine/physics/RigidBody.h"
#include "engine/ui/Ui.h"
#include "game/bike/engine/CambioDaMoto.h"
#include "game/bike/falls/MotorEstragado.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/boot/ui/AreaSegura.h"
#include "game/car/Vekt_CarController.h"
#include "game/controls/CarroDoJogador.h"
#include "game/hud/CatalogoDoHud.h"
#include "game/hud/Grafico.h"
#include "game/hud/panels/kit/Widgets.h"
#include "game/jobs/services/RecursosDaConclusao.h"
#include "game/phone/photo/CameraDrone.h"

namespace KelsaHud {
namespace {

using KelsaBikeIntegration::CambioDaMoto;
using KelsaBikeIntegration::MotorEstragado;
using KelsaPainel::SimboloXre;

constexpr int k_Ordem = 45;
constexpr float k_Largura = 250;
constexpr float k_AlturaDaPilula = 50;
constexpr float k_DoTopo = 12;
constexpr Color k_Fundo(0, 0, 0, 0.45f);
constexpr Color k_CorDaMarcha(1, 0.84f, 0.2f);
constexpr Color k_CorRecusada(1, 0.25f, 0.2f);
constexpr float k_EsmaecerPorSegundo = 5;
constexpr int k_BuscasDoMostrador = 3;
constexpr float k_KmhPorMetroPorSegundo = 3.6f;

Static<Ref<VelocimetroSimples>> s_Instancia;

Ref<Label> Texto(const SceneEntity* pilula, const char* nome, float x, float largura, const char* texto, float tamanho,
                 Color cor, TextAlign alinhamento) {
    // Anchored to both the bottom and the top of the pill with no extra height, so the label fills
    // it vertically; `x` is its left edge.
    const Placement lugar{anchor::kBottomLeft, anchor::kTopLeft, anchor::kLeft, {x, 0}, {largura, 0}};
    return ui::label(pilula, nome, lugar, texto, tamanho, cor, alinhamento,
                     KelsaTrabalhos::RecursosDaConclusao::Fonte());
}

Ref<SceneObject> AcharMostradorAntigo() {
    // Inactive canvases are searched too, and one with the right name but no gauge does not end
    // the search.
    for (const Ref<Canvas>& canvas : Find::all<Canvas>(Inactive::Include))
        if (canvas->name() == CatalogoDoHud::k_Carro)
            if (const Ref<Transform> mostrador = canvas->transform()->find("Dashboard/Gauge"))
                return mostrador->object();
    return nullptr;
}

} // namespace

// A second call does nothing, so there is one pill however often this is asked for.
void VelocimetroSimples::CriarSozinho() {
    if (s_Instancia) return;
    const Ref<SceneObject> objeto = SceneObject::create("Velocimetro (simples)");
    objeto->keepAcrossScenes();
    s_Instancia = objeto->add<VelocimetroSimples>();
}

// Gives 12 + 50 = 62 while there is a reading and drops to 0 as soon as it ends, though the pill
// is still fading out.
float VelocimetroSimples::Altura() {
    return s_Instancia && s_Instancia->m_Lendo ? k_DoTopo + k_AlturaDaPilula : 0;
}

// Goes by opacity and not by the reading, so it stays true through the fade-out.
bool VelocimetroSimples::Visivel() {
    return s_Instancia && s_Instancia->m_Grupo->opacity() > 0.01f;
}

std::string VelocimetroSimples::TextoAtual() {
    // The speed starts at -1, which marks that nothing has been read. After a ride the last text
    // remains.
    if (!s_Instancia || s_Instancia->m_UltimaVel < 0) return {};
    return fmt::format("{} KM/H | {}", s_Instancia->m_UltimaVel, s_Instancia->m_Marcha->text());
}

void VelocimetroSimples::onCreate() {
    Montar();
    // Gives the scene already running its searches, without waiting for a load event.
    m_TentativasDoMostrador = k_BuscasDoMostrador;
    Scenes::loaded.add(this, &VelocimetroSimples::AoCarregar);
}

// The gauge found before belonged to an earlier scene, so the search starts afresh, with its first
// try at once.
void VelocimetroSimples::AoCarregar(Scene, LoadMode) {
    m_MostradorAntigo = nullptr;
    m_ProximaBusca = 0;
    m_TentativasDoMostrador = k_BuscasDoMostrador;
}

void VelocimetroSimples::Montar() {
    m_Canvas = ui::overlay("Canvas Velocimetro", k_Ordem, CanvasScaling::blend({1920, 1080}), this);
    m_Canvas->setEnabled(false);
    m_Grupo = m_Canvas->add<UiGroup>();
    m_Grupo->setOpacity(0);

    const Ref<Picture> pilula = ui::panel(KelsaUI::AreaSegura::Criar(m_Canvas), "Velocimetro Simples",
                                          Placement::at(anchor::kTop, {0, -k_DoTopo}, {k_Largura, k_AlturaDaPilula}),
                                          k_Fundo, k_AlturaDaPilula / 2);
    // Across the 250 units of the pill: speed from 14 to 118, unit from 122 to 178, separator at
    // 186, gear from 192 to 242.
    m_Velocidade = Texto(pilula, "Velocidade", 14, 104, "0", 40, Color::white(), TextAlign::Right);
    Texto(pilula, "KM/H", 122, 56, "KM/H", 18, {1, 1, 1, 0.65f}, TextAlign::Left);
    ui::panel(pilula, "Separador", Placement::at(anchor::kLeft, anchor::kCenter, {186, 0}, {2, 30}), {1, 1, 1, 0.35f});
    m_Marcha = Texto(pilula, "Marcha", 192, 50, "N", 40, k_CorDaMarcha, TextAlign::Center);

    // Its right edge is pinned 8 units to the left of the pill, so the lamp stands outside it.
    m_FundoDaInjecao = ui::panel(pilula, "Injecao (motor estragado)",
                                 Placement::at(anchor::kLeft, anchor::kRight, {-8, 0}, {50, 50}), k_Fundo, 10)
                           ->object();
    m_FundoDaInjecao->setActive(false);
    const Ref<SimboloXre> luz = Grafico<SimboloXre>("Motor", m_FundoDaInjecao, {}, {38, 30}, {1, 0.6f, 0.05f});
    luz->Desenho = SimboloXre::Tipo::Motor;
    m_Injecao = luz;
}

void VelocimetroSimples::onLateUpdate() {
    EsconderOMostradorAntigo();
    const std::optional<Leitura> leitura = Ler();
    m_Lendo = leitura && !KelsaCelular::CameraDrone::Aberta();
    // At 5 per second a full fade takes 0.2 s, and unscaled time lets it finish during a pause.
    m_Grupo->setOpacity(
        math::moveTowards(m_Grupo->opacity(), m_Lendo ? 1 : 0, k_EsmaecerPorSegundo * Time::unscaledDelta()));
    // Must follow the opacity change, since it reads the new value; the canvas is switched off
    // once the fade is practically done.
    m_Canvas->setEnabled(Visivel());
    if (m_Lendo) Mostrar(*leitura);
}

void VelocimetroSimples::EsconderOMostradorAntigo() {
    // Up to three tries, one second apart, allow for a gauge that appears some time after the load
    // without searching every frame.
    if (!m_MostradorAntigo && m_TentativasDoMostrador > 0 && Time::unscaledNow() >= m_ProximaBusca) {
        m_ProximaBusca = Time::unscaledNow() + 1;
        --m_TentativasDoMostrador;
        m_MostradorAntigo = AcharMostradorAntigo();
    }
    // Repeated on every late update, so a gauge that something else turns on again is hidden once
    // more.
    if (m_MostradorAntigo) m_MostradorAntigo->setActive(false);
}

std::optional<VelocimetroSimples::Leitura> VelocimetroSimples::Ler() {
    if (const auto moto = KelsaBikeIntegration::LqmBikeDriveSource::Montada(); moto && moto->Controlador()) {
        const Ref<Brivo_Pro::BrivoBikeController> controlador = moto->Controlador();
        const Ref<RigidBody> corpo = controlador->bikeReferences.BikeRb;
        // A body moving at 10 m/s gives 36 km/h, with sideways and vertical motion counted.
        // Without a body, only the bike's local forward speed is used, with its sign dropped.
        const float kmh = k_KmhPorMetroPorSegundo *
                          (corpo ? corpo->velocity().length() : math::abs(controlador->localBikeVelocity.z));
        return Leitura{kmh, std::string(CambioDaMoto::TextoDaMarcha(controlador, kmh)),
                       CambioDaMoto::AcabouDeRecusar(controlador), moto};
    }

    const Ref<Vekt_CarController> carro = KelsaControles::CarroDoJogador();
    if (!carro || !carro->isActiveAndEnabled()) return std::nullopt;
    // Reverse wins over neutral. Gears count from 0, so `currentGear` 2 is shown as "3". The bike
    // stays null and the refusal false, so a car never lights the lamp or turns the gear red.
    return Leitura{carro->absoluteSpeed(), carro->direction == -1 ? "R"
                                           : carro->NGearNow      ? "N"
                                                                  : std::to_string(carro->currentGear + 1)};
}

void VelocimetroSimples::Mostrar(const Leitura& leitura) {
    // The exchange stores the new speed and hands back the old one, so the text is rebuilt only
    // when the rounded number changes: 51.6 after 52 writes nothing.
    if (const int velocidade = math::roundToInt(leitura.Kmh); std::exchange(m_UltimaVel, velocidade) != velocidade)
        m_Velocidade->setText(std::to_string(velocidade));
    m_Marcha->setText(leitura.Marcha);
    m_Marcha->setColor(leitura.Recusada ? k_CorRecusada : k_CorDaMarcha);

    const bool estragado = leitura.Moto && MotorEstragado::Estragado(leitura.Moto);
    m_FundoDaInjecao->setActive(estragado);
    // The backing stays on as long as the engine is broken; the symbol alone follows the lamp's
    // state, so it can go dark without the box vanishing.
    if (estragado) m_Injecao->setEnabled(MotorEstragado::LuzDaInjecao(leitura.Moto));
}

} // namespace KelsaHud
