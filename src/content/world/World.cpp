#include "content/world/World.h"

#include "content/town/TownObjects.h"
#include "content/town/TownPlan.h"
#include "content/town/sites/SiteModels.h"
#include "engine/audio/SoundClip.h"
#include "engine/render/Environment.h"
#include "engine/render/FlareData.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/car/settings/Vekt_Settings.h"
#include "game/world/gates/CancelaAutomatica.h"
#include "game/world/gates/PortaoBasculante.h"
#include "game/world/lights/LuzDeTeto.h"
#include "game/world/lights/LuzesNoturnas.h"
#include "game/world/lights/street/PostesDeLuz.h"
#include "game/world/weather/ConfiguracaoClima.h"
#include "game/world/weather/JanelasNoturnas.h"
#include "game/world/weather/MarMobile.h"

namespace content {
namespace {

using KelsaClima::ConfiguracaoClima;
using KelsaClima::JanelasNoturnas;

Asset<ConfiguracaoClima> weatherSettings() {
    const auto settings = makeAsset<ConfiguracaoClima>();
    settings->ClimaInicial = KelsaClima::TipoDeClima::Limpo;
    settings->FaseInicialDaLua = 0.4f;
    settings->CorDaNeblinaLimpa = Color::hex(0xb4cde4);
    settings->LuaRealista = Texture::require("Clima/lua");
    settings->SomDeChuvaLeve = Resources::load<SoundClip>("Sons/Clima/chuva_leve");
    settings->SomDeChuvaForte = Resources::load<SoundClip>("Sons/Clima/chuva_forte");
    settings->SomDeTrovao = Resources::load<SoundClip>("Sons/Clima/trovao");
    // A narrow shower keeps the few drops where the camera sees them.
    settings->AreaDaChuva = 10;
    settings->AlturaDaChuva = 12;
    return settings;
}

Asset<FlareData> lampFlare() {
    const auto flare = makeAsset<FlareData>();
    flare->glow = Texture::require("Clima/brilho_da_lampada");
    return flare;
}

/// The lamps of bikes and cars alike take their look and their tick from the cars' settings.
void equipLamps() {
    const Asset<Vekt_Settings> settings = KelsaLuzes::LuzesNoturnas::AjustesDoVkt();
    if (!settings->lensFlareData) settings->lensFlareData = lampFlare();
    if (!settings->indicatorClip) settings->indicatorClip = Resources::load<SoundClip>("Sons/Luzes/pisca");
}

Ref<SceneObject> litWindows() {
    const auto windows = SceneObject::create(JanelasNoturnas::CaminhoNoResources)->add<JanelasNoturnas>();
    windows->m_Brilho = 1.5f;
    windows->m_Tom = {1, 0.8f, 0.5f};
    return windows->object();
}

/// Each load paints the town anew, while the service that lights its windows lives on.
void lightWindows(const Asset<Material>& windows) {
    Resources::loadTemplate(JanelasNoturnas::CaminhoNoResources)->get<JanelasNoturnas>()->SetMateriais({windows});
    if (const auto service = Find::first<JanelasNoturnas>()) service->SetMateriais({windows});
}

void motorise(SceneObject& leaf, const town::Gate& plan) {
    const Ref<Transform> place = leaf.transform();
    const auto gate = leaf.add<KelsaPortoes::PortaoBasculante>();
    gate->posicaoAberta = place->parent()->inverseTransformPoint(plan.openPosition());
    gate->rotacaoAberta = place->localRotation() * Quat::euler(plan.openPitch(), 0, 0);
    gate->poseAbertaDefinida = true;
}

/// Hung a little under their fittings, so that the ceiling is lit too.
void lightInteriors(const town::TownPlan& plan, SceneObject& map) {
    const Ref<SceneObject> group = SceneObject::create("Luzes de teto", &map);
    const auto hang = [&](Vec3 position, float strength, float range) {
        const auto lamp = SceneObject::create("Luz de teto", group)->add<KelsaLuzes::LuzDeTeto>();
        lamp->transform()->setPosition(position);
        lamp->forca = strength;
        lamp->alcance = range;
    };
    for (const Vec3 fitting : town::tunnelLamps(plan)) hang(fitting + Vec3::down() * 2.5f, 26, 18);
    struct Room {
        const char* place;
        Vec3 offset;
        float strength, range;
    };
    for (const Room& room : {Room{"CasaGuardaRoupa", {0, 1.9f, -2}, 3.5f, 7},
                             {"GaragemPoint", {0, 1.9f, 0}, 3, 6},
                             {"MansaoGuardaRoupa", {0, 1.9f, 2.5f}, 3, 9},
                             {"Garagem Mansao", {0, 1.9f, 0}, 3, 6},
                             {"DinamometroMoto", {0, 3, 0}, 12, 10},
                             {"Ponto da Vadarez", {0, 3.5f, 11}, 24, 18}}) {
        hang(plan.place(room.place).placement.toWorld(room.offset), room.strength, room.range);
    }
}

} // namespace

void installWorld() {
    Resources::define<ConfiguracaoClima>(ConfiguracaoClima::CaminhoResources, weatherSettings);
    Resources::defineTemplate(JanelasNoturnas::CaminhoNoResources, litWindows);
    Startup::add(StartupStage::BeforeFirstScene, equipLamps);
}

void bringTownToLife(const town::TownObjects& town, const town::TownPlan& plan) {
    // Dim and amber: the night's grading lifts it about sevenfold and turns it blue, so the street stays a dark night
    // for the lamps to light; where nothing grades (the light mode) it is a faint warm dark, and the haze it lends
    // the fog is the town's own glow on the horizon rather than a grey dusk.
    Environment::current().ambient.glow = {0.26f, 0.22f, 0.16f};
    town.lampPosts->add<KelsaLuzes::PostesDeLuz>();
    lightWindows(town.windows);
    lightInteriors(plan, *town.map);
    const auto sea = town.sea->add<KelsaMar::MarMobile>();
    sea->superficie = town.sea;
    sea->faixaDaPraia = town.surf;
    sea->praia = town.surf->transform();
    for (size_t i = 0; i < town.gates.size(); ++i) motorise(*town.gates[i], plan.gates[i]);
    for (const Ref<SceneObject>& arm : town.barriers) arm->add<KelsaPortoes::CancelaAutomatica>();
}

} // namespace content
