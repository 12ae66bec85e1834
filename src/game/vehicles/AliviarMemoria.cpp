/*
 * Gives memory back in one pass: adverts, then the texture budget, then idle traffic cars and the
 * stored bike, and a frame later the resources that nothing uses any more. A request may come from
 * any thread but runs on the main one, and a cooldown with an in-progress flag keeps passes apart.
 * The first budget cut at each quality level is remembered, and a scene load writes those budgets
 * back. Armar has to run first, or the spawner stays unknown and the budgets stay cut.
 */
#include "game/vehicles/AliviarMemoria.h"

#include "engine/core/Jobs.h"
#include "engine/render/Quality.h"
#include "engine/render/TextureStreaming.h"
#include "game/ads/Anuncios.h"
#include "game/boot/CenaDeJogo.h"
#include "game/boot/settings/ConfiguracoesGraficas.h"
#include "game/crime/MissaoDaXJ6.h"
#include "game/police/OpcoesDoJogo.h"
#include "game/police/PatrulhaDaPolicia.h"
#include "game/vehicles/traffic/Qzt_CarController.h"
#include "game/vehicles/traffic/Qzt_TrafficSpawner.h"

namespace KelsaVeiculos {
namespace {

using ZavivuvAzuv::OpcoesDoJogo;

// Real seconds.
constexpr double k_Trava = 45;
// Low enough that the first request passes the cooldown even at time 0: 0 - (-1000) is 1000, well
// over 45.
constexpr double k_Nunca = -1000;
constexpr float k_AnunciosSemCarga = 60;
constexpr int k_CarrosDeReserva = 2;

// Megabytes of the texture budget.
constexpr float k_PisoDoOrcamento = 192;
constexpr float k_PisoDoModoLeve = 96;
constexpr float k_CorteDoOrcamento = 0.7f;

Static<double> s_Ultimo{k_Nunca};
Static<int> s_Vezes;
Static<bool> s_Descarregando; ///< Until the unload of unused resources has run.
Static<Ref<Qzt_TrafficSpawner>> s_Spawner;
/// Each quality level's budget before its first cut since the last scene load, -1 where none was cut: the player may
/// change the level between a cut and the restore.
Static<std::vector<float>> s_OrcamentoOriginal;

void AoNascerOSpawner(Ref<Qzt_TrafficSpawner> spawner) {
    *s_Spawner = spawner;
}

// Patrol cars are neither counted as spare nor destroyed, and neither are null entries in the
// spawner's list.
bool EhCarroComum(const Ref<Qzt_CarController>& carro) {
    return carro && !carro->get<ZavivuvAzuv::PatrulhaDaPolicia>();
}

/// Leaves the pool enough cars for the densest traffic that the player could choose.
void SoltarCarrosDesligados() {
    if (!*s_Spawner || !KelsaBoot::CenaDeJogo::EhDeJogo(Scenes::active())) return;
    std::vector<Ref<Qzt_CarController>>& carros = s_Spawner->spawnedTrafficVehicles;
    const int precisa = std::max(s_Spawner->maximumActiveVehicles,
                                 std::min(OpcoesDoJogo::CarrosDoTrafego.back(), OpcoesDoJogo::TetoDeCarros()));
    // With 30 ordinary cars, 20 needed and 2 in reserve, 8 may go; zero or less leaves the pool
    // whole.
    int sobra = int(std::ranges::count_if(carros, EhCarroComum)) - k_CarrosDeReserva - precisa;
    // Runs backwards so that an erase shifts only entries already visited. Cars in use are
    // skipped, so fewer than `sobra` may go.
    for (int i = int(carros.size()) - 1; i >= 0 && sobra > 0; --i) {
        if (!EhCarroComum(carros[i]) || carros[i]->object()->activeSelf()) continue;
        destroy(carros[i]->object());
        carros.erase(carros.begin() + i);
        --sobra;
    }
}

void SoltarAMotoRoubada() {
    if (const auto missao = KelsaXJ6::MissaoDaXJ6::Instancia()) missao->SoltarMotoGuardada();
}

} // namespace

void AliviarMemoria::Agora(std::string motivo) {
    // The statics below have no lock, so another thread only posts the request, and the cooldown
    // is judged when it reaches the main thread.
    if (!Jobs::onMainThread()) return Jobs::postToMain([motivo] { Agora(motivo); });
    if (s_Descarregando || Time::real() - s_Ultimo < k_Trava) return;
    s_Ultimo = Time::real();
    s_Vezes += 1;
    guarded("freeing adverts", [] { KelsaAnuncios::Anuncios::SoltarGuardados(k_AnunciosSemCarga); });
    Orcamento();
    guarded("freeing traffic cars", SoltarCarrosDesligados);
    guarded("freeing the stolen bike", SoltarAMotoRoubada);
    // By the next frame what was just destroyed has let go of its meshes and textures.
    s_Descarregando = true;
    Resources::onNextFrame([] {
        guarded("unloading resources", Resources::unloadUnused);
        Terminar();
    });
}

void AliviarMemoria::Orcamento() {
    if (!TextureStreaming::active()) return;
    const float orcamento = TextureStreaming::budgetMb();
    const float piso = KelsaUI::ConfiguracoesGraficas::ModoLeve() ? k_PisoDoModoLeve : k_PisoDoOrcamento;
    const float novo = math::max(piso, orcamento * k_CorteDoOrcamento);
    // 512 MB becomes 358.4; 250 would become 175 and is held at 192. A budget already at or under
    // its floor stops here, so the floor never raises it.
    if (novo >= orcamento - 1) return;
    s_OrcamentoOriginal.resize(Quality::levels().size(), -1);
    float& original = s_OrcamentoOriginal[size_t(Quality::index())];
    // Only the first cut is recorded: after 512, 358.4 and 250.9 the restore still gives 512.
    if (original < 0) original = orcamento;
    TextureStreaming::setBudgetMb(novo);
}

void AliviarMemoria::RestaurarOrcamento(Scene, LoadMode) {
    const std::span<QualityLevel> niveis = Quality::levels();
    for (size_t nivel = 0; nivel < s_OrcamentoOriginal.size() && nivel < niveis.size(); ++nivel)
        if (s_OrcamentoOriginal[nivel] > 0) niveis[nivel].textureBudgetMb = s_OrcamentoOriginal[nivel];
    s_OrcamentoOriginal.clear();
}

void AliviarMemoria::Terminar() {
    s_Descarregando = false;
}

int AliviarMemoria::Vezes() {
    return s_Vezes;
}

void AliviarMemoria::Zerar() {
    s_Ultimo = k_Nunca;
    s_Vezes = 0;
    s_Descarregando = false;
    *s_Spawner = nullptr;
    s_OrcamentoOriginal.clear();
}

void AliviarMemoria::Armar() {
    // Removing before adding keeps a second Armar from registering the same listener twice.
    Qzt_TrafficSpawner::OnSpawnerSpawned.remove(AoNascerOSpawner);
    Qzt_TrafficSpawner::OnSpawnerSpawned.add(AoNascerOSpawner);
    Scenes::loaded.remove(RestaurarOrcamento);
    Scenes::loaded.add(RestaurarOrcamento);
}

} // namespace KelsaVeiculos
