/*
 * Gathers the jobs into the two steps that set them up, and lays the town's lanes. installJobs
 * defines resources and templates by path, and has to run before anything loads them; addJobs then
 * creates the objects, most of them under the systems object it is given, while the minimap and
 * the banner make their own canvases. addLanes needs neither step: it turns the town plan's lanes
 * into linked waypoints under the world.
 */
#include "content/jobs/Jobs.h"

#include "content/jobs/CarWash.h"
#include "content/jobs/Electrician.h"
#include "content/jobs/Escada.h"
#include "content/jobs/Freight.h"
#include "content/jobs/Fruit.h"
#include "content/jobs/JobProps.h"
#include "content/jobs/MinimapScreen.h"
#include "content/jobs/Parcels.h"
#include "content/town/TownPlan.h"
#include "engine/render/Texture.h"
#include "engine/ui/Ui.h"
#include "game/boot/ui/AreaSegura.h"
#include "game/jobs/delivery/BolsaDeEntrega.h"
#include "game/jobs/delivery/EntregaManager.h"
#include "game/jobs/gps/FaixasSoDoGps.h"
#include "game/jobs/map/CatalogoDeIconesDoMapa.h"
#include "game/jobs/services/AvisoDeAcao.h"
#include "game/vehicles/traffic/Qzt.h"

namespace content {
namespace {

constexpr int kBannerOrder = 62; // Over the touch controls, whose look area would take its taps.

/// The banner's icons that are the map's own glyphs.
void defineSharedActionIcons() {
    for (const std::string name : {"moto", "carro", "cavalo", "garagem", "vadarez", "viatura"})
        Resources::define<Sprite>("IconesDeAcao/" + name, [name] {
            return Sprite::create(Texture::require(KelsaMapa::CatalogoDeIconesDoMapa::PastaDosDesenhos + name));
        });
}

} // namespace

void addActionBanner() {
    constexpr Vec2 kSize{1094, 96};
    constexpr Vec2 kButtonSize{300, 76};
    constexpr float kPadding = 10;
    // The message gets all the width left of the button: 1094 - 300 - 10 = 784. The same padding
    // of 10 is what remains above and below a button 76 high in a banner of 96.
    constexpr float kButtonLeft = kSize.x - kButtonSize.x - kPadding;

    // The HUD's layout looks for the banner on a canvas named after the phone's.
    const Ref<Canvas> canvas = ui::overlay("Canvas Celular (tarja)", kBannerOrder);
    const Ref<Picture> panel =
        ui::panel(KelsaUI::AreaSegura::Criar(canvas), "Tarja de Acao",
                  Placement::at(anchor::kBottom, anchor::kCenter, {0, 230}, kSize), Color::hex(0x14161C, 0.86f), 24);
    const Ref<Label> message = ui::label(panel, "Texto", Placement::at(anchor::kLeft, {}, {kButtonLeft, kSize.y}), "",
                                         34, Color::white(), TextAlign::Center, Font::find("Fonts/RobotoMedium"));
    message->setWrap(true);
    // Long messages wrap and shrink from 34 down to 20 to stay inside the box.
    message->setAutoSize(20, 34);
    message->setMargins({24, 6, 24, 6});
    const Ref<Picture> face = ui::panel(panel, "Botao", Placement::at(anchor::kLeft, {kButtonLeft, 0}, kButtonSize),
                                        Color::hex(0xF07A12), 16);

    // The component is on the canvas, not on the panel it is handed, so it stays active if the
    // panel is hidden.
    const auto banner = canvas->add<KelsaTrabalhos::AvisoDeAcao>();
    banner->m_Painel = panel->uiRect();
    banner->m_Texto = message;
    banner->m_GrupoDoBotao = face->uiRect();
    banner->m_Botao = ui::makeButton(face);
    banner->m_TextoDoBotao =
        ui::label(face, "Rotulo", Placement::fill(), "", 40, Color::white(), TextAlign::Center, Font::display());
}

void installJobs() {
    using KelsaMapa::CatalogoDeIconesDoMapa;
    // Empty: the built-in rows suit the town.
    Resources::define<CatalogoDeIconesDoMapa>(CatalogoDeIconesDoMapa::Caminho,
                                              [] { return makeAsset<CatalogoDeIconesDoMapa>(); });
    defineSharedActionIcons();
    installJobProps();
    installFreight();
    installParcels();
    installFruit();
    installElectrician();
    installLadder();
    installCarWash();
    installMinimapIcons();
}

void addJobs(SceneObject& systems) {
    const Ref<SceneObject> delivery = SceneObject::create("Entregas", &systems);
    delivery->add<KelsaDelivery::EntregaManager>();
    delivery->add<KelsaDelivery::BolsaDeEntrega>();
    addParcels(systems);
    addFruit(systems);
    addElectrician(systems);
    addMinimap();
    addActionBanner();
}

// Works in two passes, because a point may link to a lane that comes later in the plan: all the
// lanes have to exist before any link is set.
void addLanes(const town::TownPlan& plan, SceneObject& world) {
    const Ref<SceneObject> forTraffic = SceneObject::create(Qzt::kLaneContainerName, &world);
    const Ref<SceneObject> forRoutes = SceneObject::create(KelsaMapa::FaixasSoDoGps::NomeDaRaiz, &world);
    std::vector<Ref<Qzt_Lane>> lanes;
    std::vector<Vec3> positions;
    for (const town::Lane& lane : plan.lanes) {
        // One buffer serves every lane, so it is emptied first.
        positions.clear();
        for (const town::LanePoint& point : lane.points) positions.push_back(point.position);
        // The flag changes just the parent. Both kinds go into one list in the plan's order, so
        // lanes[i] is the plan's lane i, which the second pass relies on.
        lanes.push_back(Qzt::CreateNewLaneWithWaypoints(positions, lane.routeOnly ? forRoutes : forTraffic));
    }

    for (size_t lane = 0; lane < lanes.size(); ++lane)
        for (size_t index = 0; index < plan.lanes[lane].points.size(); ++index) {
            const town::LanePoint& point = plan.lanes[lane].points[index];
            // Relies on a created lane having one waypoint for each position, in the same order.
            Qzt_Waypoint& waypoint = *lanes[lane]->waypoints[index];
            waypoint.targetSpeed = point.speedKmh;
            // A link is a pair of indexes, lane and point, used without a range check, so the plan
            // must hold valid ones.
            if (point.link) waypoint.interConnectionWaypoint = lanes[point.link->lane]->waypoints[point.link->point];
            // Called once the speed and the link are both set.
            waypoint.UpdateWaypoint();
        }
}

} // namespace content
