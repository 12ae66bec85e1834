#include "content/scenes/FrontScenes.h"

#include "content/scenes/CityScene.h"

#include "content/screens/MenuScreen.h"
#include "content/screens/SettingsScreen.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/Json.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Sprite.h"
#include "game/boot/menu/KelsaMenuController.h"
#include "game/boot/settings/ConfiguracoesGraficas.h"
#include "game/boot/settings/graphics/AjustesDeRender.h"
#include "game/boot/start/AvisoDePerfilEmUso.h"
#include "game/boot/start/TelaInicial.h"
#include "game/boot/ui/AjusteDoBloco.h"
#include "game/boot/ui/AreaSegura.h"
#include "game/boot/ui/Pecas.h"
#include "game/character/outfit/CatalogoDeCapacetes.h"
#include "game/hud/HudNq2.h"
#include "game/jobs/map/CatalogoDeIconesDoMapa.h"
#include "game/phone/shell/CelularNq2.h"

namespace content {
namespace {

void buildStartScene() {
    // Read on workers: the start screen's own pictures are wanted at once; the map's, the phone's and the HUD's while
    // the city is built.
    Sprite::loadAhead("KelsaInicio/Visual");
    const auto screen = SceneObject::create("Tela Inicial")->add<KelsaInicio::TelaInicial>();
    screen->m_FonteDaMarca = Font::display();
    screen->m_MusicaDoCarregamento = Resources::load<SoundClip>("Sons/Musica/carregamento");
    // Both are made on workers while the first screens show, and the music is wanted first.
    screen->m_MusicaDoCarregamento->load();
    prepareCityAhead();
    prepareVehiclesAhead();
    KelsaPersonagem::CatalogoDeCapacetes::AdiantarOEscolhido();
    // The map's icons, of which the minimap shows a few at once, wait squeezed. The emotes' panel and the phone's apps
    // are opened later, if at all: their pictures keep their files' bytes until first drawn.
    Sprite::squeezeAhead(KelsaMapa::CatalogoDeIconesDoMapa::PastaDosDesenhos);
    // Where a draw holds one picture, each icon's disc and glyph would take draws of their own: one texture holds
    // them all, at the size the minimap and the map draw them, a quarter of their pixels.
    if (Graphics::runsEveryBranch()) Sprite::gather(KelsaMapa::CatalogoDeIconesDoMapa::PastaDosDesenhos, 64);
    // The phone's first opening would wait for its own pictures to be read: they wait squeezed, a fraction of their
    // 8.6 MB of pixels, since a ride may never open it. A light-mode phone keeps their files' bytes instead.
    if (!KelsaUI::ConfiguracoesGraficas::ModoLeve()) {
        std::vector<std::string_view> phone;
        const std::vector<std::string> phoneArt = Resources::list<Sprite>(KelsaCelular::CelularNq2::PastaDaArte);
        for (const std::string& path : phoneArt)
            if (const std::string_view name = std::string_view(path).substr(path.rfind('/') + 1);
                KelsaCelular::CelularNq2::NaPrimeiraAbertura(name))
                phone.push_back(name);
        Sprite::squeezeAhead(KelsaCelular::CelularNq2::PastaDaArte, phone);
    }
    // The HUD's controls, 8.8 MB of pixels, many of which wait long for their first draw: a bike's until he rides.
    Sprite::squeezeAhead(KelsaHud::HudNq2::PastaDaArte, KelsaHud::HudNq2::ArteDaChegada());
    // The helmet's buttons are made with the city, whose build would otherwise read their files.
    Sprite::squeezeAhead(KelsaHud::HudNq2::PastaDaArte, KelsaHud::HudNq2::ArteDoCapacete());
    // Where a draw holds one picture, the riding controls alone took eleven draws: one texture holds each set of
    // pictures shown together, put together when the first of them is drawn.
    // The first set, the arrival's, is put together on a worker while the town is modelled: the HUD's first pass
    // behind the loading screen waited for it.
    if (Graphics::runsEveryBranch()) {
        const std::vector<std::vector<std::string>> conjuntos = KelsaHud::HudNq2::ArteEmConjuntos();
        for (size_t i = 0; i < conjuntos.size(); ++i)
            Sprite::gather(KelsaHud::HudNq2::PastaDaArte, conjuntos[i], 320, i == 0);
    }
    if (const Status read = json::read(Resources::load<TextFile>("KelsaInicio/Editora")->text, screen->m_Termos); !read)
        Log::warning("[TelaInicial] Editora.json: {}", read.error());
}

void buildProfileInUseScene() {
    const Ref<SceneObject> root = SceneObject::create("Perfil em uso");
    KelsaUI::CameraDeFundo(root, Color{0.07f, 0.07f, 0.09f}); // the start screen's
    const Ref<Canvas> canvas = ui::overlay("Canvas", 0, CanvasScaling::blend(ui::kReferenceSize), root);
    KelsaInicio::AvisoDePerfilEmUso::Montar(KelsaUI::AjusteDoBloco::Criar(KelsaUI::AreaSegura::Criar(canvas)),
                                            Font::display());
}

void buildMenuScene() {
    const Ref<KelsaMenu::KelsaMenuController> menu = addMenuScreen();
    menu->settingsRoot = addSettingsScreen(nullptr);
}

Asset<KelsaUI::AjustesDeRender> renderTweaks() {
    const auto tweaks = makeAsset<KelsaUI::AjustesDeRender>();
    tweaks->m_Oclusao = {KelsaUI::EstadoGrafico::k_Alto};
    return tweaks;
}

} // namespace

void installFrontScenes() {
    Scenes::define(KelsaBoot::k_CenaInicial, SceneRecipe::Build(buildStartScene));
    Scenes::define(KelsaBoot::k_CenaDoMenu, SceneRecipe::Build(buildMenuScene));
    Scenes::define(KelsaBoot::k_CenaDoPerfilEmUso, SceneRecipe::Build(buildProfileInUseScene));
    Resources::define<KelsaUI::AjustesDeRender>(std::string(KelsaUI::AjustesDeRender::Caminho), renderTweaks);
}

} // namespace content
