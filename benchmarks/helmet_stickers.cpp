// What a dressed-up helmet holds: a helmet of the catalogue standing in an empty yard with its own paint, then worn
// with a paint imported at 2048 px and twelve stickers, each a picture of its own imported as a player's logo would
// be (512 px). Budget: at most 24 MB more than the same helmet with its own paint. Also what the sticker pieces cost
// a frame once mounted, timed alone: they only follow their surfaces, and allocate nothing.

#include "Frames.h"
#include "GameStart.h"
#include "Measure.h"
#include "content/scenes/CityScene.h"
#include "content/town/TownResources.h"
#include "engine/core/Heap.h"
#include "engine/navigation/NavMesh.h"
#include "engine/render/Image.h"
#include "game/character/outfit/AdesivosDoCapacete.h"
#include "game/character/outfit/CatalogoDeCapacetes.h"
#include "game/character/outfit/PecasDoCapacete.h"
#include "game/character/outfit/PinturasDoCapacete.h"
#include "game/workshop/ImagensDaVadarez.h"

#include <benchmark/benchmark.h>

namespace {

using namespace KelsaPersonagem;
using bench::frames;
using KelsaVadarez::ImagensDaVadarez;

/// A picture with detail in it, so that its encoding is as large as a photo's or a logo's.
std::vector<uint8_t> picture(int width, int height, uint64_t seed) {
    Image image(width, height);
    Rng grain(seed);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.at(x, y) = Color32((x / 5 + static_cast<int>(seed) * 40) % 256, y * 255 / height,
                                     static_cast<int>(grain.next() % 64) + 96);
    return *image.encodePng();
}

struct Helmet {
    Ref<PecasDoCapacete> pecas;
    const ModeloDeCapacete* modelo = nullptr;

    Helmet() {
        bench::startGameIn(content::kCitySceneName, [] {
            Scenes::define(content::kCitySceneName, SceneRecipe::Build([] { bench::addFlatGround(50, 50, "Chao"); }));
            Resources::define<NavMesh>(content::town::kNavMeshPath, [] { return Asset<NavMesh>(); });
        });
        frames(2);
        const CatalogoDeCapacetes* catalogo = CatalogoDeCapacetes::Carregar();
        if (!catalogo || catalogo->Capacetes.empty()) throw std::runtime_error("the game has no helmet catalogue");
        modelo = catalogo->Achar("Ronda");
        if (!modelo) modelo = &catalogo->Capacetes.front();
        const Ref<SceneObject> suporte = SceneObject::create("Suporte");
        suporte->transform()->setPosition({0, 1.2f, 0});
        pecas = PecasDoCapacete::Criar(*modelo, suporte->transform());
        if (!pecas) throw std::runtime_error("the helmet was not built");
        frames(30);
    }

    /// The imported paint on it and twelve stickers round it, waited for until their textures are in.
    Ref<AdesivosDoCapacete> dressUp() {
        std::string erro;
        const std::optional<std::string> pintura =
            PinturasDoCapacete::GuardarBytes(modelo->Id, picture(2048, 2048, 1), erro);
        if (!pintura) throw std::runtime_error(erro);
        CatalogoDeCapacetes::EscolherPintura(DonoDoCapacete::Piloto, modelo->Id, *pintura);
        pecas->Pintar(PinturasDoCapacete::Textura(*modelo, *pintura));
        KelsaVadarez::ListaDeAdesivos lista;
        for (int i = 0; i < AdesivosDoCapacete::k_Maximo; ++i) {
            const std::optional<std::string> id =
                ImagensDaVadarez::GuardarBytes(picture(512, 512, 10 + i), erro, ImagensDaVadarez::SecaoCapacete, false);
            if (!id) throw std::runtime_error(erro);
            auto adesivo = std::make_shared<KelsaVadarez::AdesivoDaMoto>();
            adesivo->Imagem = *id;
            adesivo->Vista = i % 5;
            adesivo->Centro = {(i % 3 - 1) * 0.05f, (i / 5 - 1) * 0.04f};
            adesivo->Tamanho = 0.08f;
            lista.push_back(adesivo);
        }
        AdesivosDoCapacete::Gravar(DonoDoCapacete::Piloto, modelo->Id, lista);
        const Ref<AdesivosDoCapacete> adesivos = AdesivosDoCapacete::Instalar(pecas, DonoDoCapacete::Piloto);
        if (!adesivos) throw std::runtime_error("no sticker was mounted");
        frames(120);
        return adesivos;
    }
};

void dressedHelmetMemory(benchmark::State& state) {
    for (auto _ : state) {
        Helmet helmet;
        Heap::trim();
        const double before = bench::residentMegabytes();
        const Ref<AdesivosDoCapacete> adesivos = helmet.dressUp();
        Heap::trim();
        state.counters["mb"] = bench::residentMegabytes() - before;
        state.counters["pieces"] = adesivos->PedacosVisiveis();
    }
}
BENCHMARK(dressedHelmetMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

void mountedStickersFrame(benchmark::State& state) {
    Helmet helmet;
    const Ref<AdesivosDoCapacete> adesivos = helmet.dressUp();
    bench::timeAfterEachFrame(state, [&](int64_t) { adesivos->onLateUpdate(); });
}
BENCHMARK(mountedStickersFrame)->Iterations(600)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
