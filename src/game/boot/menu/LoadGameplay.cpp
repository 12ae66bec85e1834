// The way from the menu into the city.
#include "game/boot/menu/KelsaMenuController.h"

#include "engine/core/Heap.h"
#include "engine/platform/Settings.h"
#include "engine/render/TextureStreaming.h"
#include "game/ads/Anuncios.h"
#include "game/boot/CenaDeJogo.h"
#include "game/boot/TelaEmTransicao.h"
#include "game/boot/memory/EngasgosDaEntrada.h"
#include "game/boot/memory/VigiaDeMemoria.h"
#include "game/boot/menu/TelaDeCarregamento.h"
#include "game/boot/settings/ConfiguracoesGraficas.h"
#include "game/boot/settings/graphics/PrimeiroMinuto.h"
#include "game/boot/ui/Pecas.h"
#include "game/jobs/gps/RedeDeRuas.h"
#include "game/vehicles/CatalogoDeVeiculos.h"

namespace KelsaMenu {
namespace {

using KelsaAnuncios::Anuncios;
using KelsaBoot::CenaDeJogo;
using KelsaBoot::VigiaDeMemoria;
using KelsaUI::PrimeiroMinuto;
using KelsaUI::TelaEmTransicao;

constexpr double k_MsDeBootPorQuadro = 6;
constexpr int k_OrdemDoCarregamento = 32500;

// Seconds.
constexpr float k_TetoDosBoots = 8;
constexpr float k_TetoDoVeiculo = 2;
constexpr float k_SemAnunciosNaCarga = 90;
constexpr float k_SemAnunciosNaChegada = 5;
constexpr float k_Fade = 0.6f;
constexpr float k_VigiaDeEngasgos = 30;
constexpr float k_LeituraDaFalha = 1.6f;
// The longest wait for the streamed textures to reach their levels: on the lowest quality, and on the others.
constexpr float k_TexturasNoBaixo = 1.5f;
constexpr float k_Texturas = 3;

// Where the bar stands once the city is read, and once the boots have run.
constexpr float k_CidadeLida = 0.9f;
constexpr float k_BootsRodados = 0.95f;

constexpr const char* k_Carregando = "CARREGANDO O MUNDO...";
constexpr const char* k_Falhou = "NAO FOI POSSIVEL CARREGAR A CENA";

/// Streamed textures still waiting for their levels, and those being unpacked.
uint64_t TexturasPendentes() {
    const StreamingCounts contagem = TextureStreaming::counts();
    return uint64_t(contagem.pending) + uint64_t(contagem.loading);
}

/// False once it has ended. Should the spread run itself fail, the whole run is made at once.
bool AvancarBoots(Routine& boots) {
    bool continua = false;
    if (!guarded("the spread boots", [&] { continua = boots.step(); }))
        guarded("the boots", CenaDeJogo::RodarBootsAdiados);
    return continua;
}

} // namespace

/// One load of the city. The moments are seconds since it began.
struct KelsaMenuController::Carga {
    Stopwatch relogioDaCarga;
    std::shared_ptr<SceneLoad> operation;
    std::shared_ptr<ResourceLoad<Ref<SceneObject>>> veiculo; ///< Held until the city runs; may be null.
    bool veiculoPronto = false;
    double cidadeLidaEm = 0, veiculoEm = 0, bootsEm = 0, ativadaEm = 0, startEm = 0, gpsEm = 0, texturasEm = 0;
    uint64_t texturasPendentes = 0;
    int quadroDaAtivacao = 0;

    double Agora() const { return relogioDaCarga.seconds(); }

    void RelatarLeitura() const {
        Log::info("[Carga] JOGAR +{0:.1f} s: cidade lida do disco aos {1:.1f} s, veiculo {2} aos {3:.1f} s, boots ate "
                  "{0:.1f} s (quadro {4}); ATIVANDO a cidade agora. {5}",
                  bootsEm, cidadeLidaEm, veiculoPronto ? "pronto" : "NAO pronto", veiculoEm, Time::frameCount(),
                  VigiaDeMemoria::Resumo());
    }

    void RelatarChegada() const {
        Log::info("[Carga] cidade no ar: ativacao {:.1f} s (quadro {}), Start do mundo {:.1f} s, rede do GPS {:.1f} s, "
                  "texturas {:.1f} s ({} pendentes), fade {:.1f} s; total {:.1f} s desde o JOGAR. {}",
                  ativadaEm - bootsEm, quadroDaAtivacao, startEm - ativadaEm, gpsEm - startEm, texturasEm - gpsEm,
                  texturasPendentes, Agora() - texturasEm, Agora(), VigiaDeMemoria::Resumo());
    }
};

Routine KelsaMenuController::LoadGameplay() {
    Carga carga;
    CobrirOMenu();
    co_await nextFrame();
    Resources::unloadUnused();

    guarded("the vehicle preload", [&] { carga.veiculo = KelsaVeiculos::CatalogoDeVeiculos::PreCarregarOEscolhido(); });
    carga.operation = Scenes::loadAsync(GameplayScene);
    if (!carga.operation) {
        auto devolver = DevolverOMenu();
        co_await devolver;
        co_return;
    }
    carga.operation->holdActivation(true);
    PorCimaDeTudo();
    object()->keepAcrossScenes();

    auto ler = LerACidade(carga);
    co_await ler;
    auto boots = RodarOsBoots(carga);
    co_await boots;
    auto ativar = AtivarACidade(carga);
    co_await ativar;
    auto texturas = EsperarAsTexturas(carga);
    co_await texturas;
    auto fade = loadingRoot->FadeOutLoading(k_Fade);
    co_await fade;

    carga.RelatarChegada();
    KelsaBoot::EngasgosDaEntrada::Vigiar(k_VigiaDeEngasgos);
    PrimeiroMinuto::Vigiar();
    TelaEmTransicao::Desligar(this);
    guarded("releasing the adverts", [] { Anuncios::LiberarPedidos(k_SemAnunciosNaChegada); });
    guarded("CenaDeJogo::AoChegar", [] { KelsaBoot::CenaDeJogo::AoChegar.raiseUnguarded(); });
    destroy(object());
    // The menu's and the loading screen's pictures are held by nothing once they are gone.
    Resources::onNextFrame([] {
        Resources::unloadUnused();
        Heap::trim();
    });
}

void KelsaMenuController::CobrirOMenu() {
    m_Loading = true;
    m_WaitingForSettingsClose = false;
    Anuncios::SegurarPedidos(k_SemAnunciosNaCarga);
    if (settingsRoot) settingsRoot->setActive(false);
    MostrarPainel(false);
    // Held by nothing else once the loading screen shows its first picture, the start screen's and the menu's pictures
    // go with the next `unloadUnused`, rather than stand beside the city's first draw.
    if (mainArt) KelsaUI::SegurarArte(*mainArt, mainArtPath, false);
    loadingRoot->Mostrar();
    loadingRoot->SetProgress(0, "PREPARANDO A CIDADE...");
    TelaEmTransicao::Ligar(this);
}

void KelsaMenuController::PorCimaDeTudo() {
    const Ref<Canvas> proprio = getInParent<Canvas>();
    if (const Ref<Canvas> canvas = proprio ? proprio : loadingRoot->getInParent<Canvas>())
        canvas->root()->setSortOrder(k_OrdemDoCarregamento);
}

Routine KelsaMenuController::DevolverOMenu() {
    Anuncios::LiberarPedidos(0);
    loadingRoot->SetProgress(0, k_Falhou);
    TelaEmTransicao::Desligar(this);
    co_await realSeconds(k_LeituraDaFalha);

    m_Loading = false;
    loadingRoot->object()->setActive(false);
    if (mainArt) KelsaUI::SegurarArte(*mainArt, mainArtPath, true);
    MostrarPainel(true);
    ShowNotice(k_Falhou);
}

Routine KelsaMenuController::LerACidade(Carga& carga) {
    while (carga.operation->progress() < SceneLoad::kReady) {
        loadingRoot->SetProgress(k_CidadeLida * carga.operation->progress() / SceneLoad::kReady, k_Carregando);
        co_await nextFrame();
    }
    carga.cidadeLidaEm = carga.Agora();

    const double limiteDoVeiculo = carga.cidadeLidaEm + k_TetoDoVeiculo;
    while (carga.veiculo && !carga.veiculo->isDone() && carga.Agora() < limiteDoVeiculo) co_await nextFrame();
    carga.veiculoEm = carga.Agora();
    carga.veiculoPronto = carga.veiculo && carga.veiculo->isDone();
}

Routine KelsaMenuController::RodarOsBoots(Carga& carga) {
    loadingRoot->SetProgress(k_CidadeLida, k_Carregando);
    Routine boots = CenaDeJogo::RodarBootsAdiadosEspalhado(k_MsDeBootPorQuadro, k_TetoDosBoots);
    while (AvancarBoots(boots)) {
        loadingRoot->SetProgress(math::lerp(k_CidadeLida, k_BootsRodados, CenaDeJogo::ProgressoDosBoots()),
                                 k_Carregando);
        co_await nextFrame();
    }
    loadingRoot->SetProgress(k_BootsRodados, k_Carregando);
    carga.bootsEm = carga.Agora();
    carga.RelatarLeitura();
    co_await nextFrame();
}

Routine KelsaMenuController::AtivarACidade(Carga& carga) {
    // The city's first frames store several things in turn (the garage, the licence's points, the stolen bike's turn),
    // each a write of the whole file and a wait for the disk: held, they reach it in one save.
    const Settings::OneSave umaSoGravacao;
    carga.operation->holdActivation(false);
    while (!carga.operation->isDone()) co_await nextFrame();
    carga.ativadaEm = carga.Agora();
    carga.quadroDaAtivacao = Time::frameCount();
    loadingRoot->SetProgress(1, "TUDO PRONTO");

    // By then the city's components have started.
    co_await nextFrame();
    co_await nextFrame();
    carga.startEm = carga.Agora();
    guarded("warming the road graph", KelsaMapa::RedeDeRuas::Aquecer);
    co_await nextFrame();
    carga.gpsEm = carga.Agora();
}

Routine KelsaMenuController::EsperarAsTexturas(Carga& carga) {
    if (TextureStreaming::active()) {
        float espera = k_Texturas;
        guarded("reading the graphics settings", [&] {
            if (KelsaUI::ConfiguracoesGraficas::Atual().Qualidade == KelsaUI::EstadoGrafico::k_Baixo)
                espera = k_TexturasNoBaixo;
        });
        const double limiteDasTexturas = carga.Agora() + espera;
        while (TexturasPendentes() != 0 && carga.Agora() < limiteDasTexturas) co_await nextFrame();
    }
    carga.texturasEm = carga.Agora();
    carga.texturasPendentes = TexturasPendentes();
}

} // namespace KelsaMenu
