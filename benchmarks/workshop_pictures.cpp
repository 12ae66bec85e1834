// What the workshop's pictures cost: importing one photo, and the memory that the pictures of a customised bike and
// car hold once loaded, imported at 1024 px as a phone under 4500 MB imports them: three on the bike's parts, three
// as stickers. Budget: the customised bike and car under 40 MB more than the same town without them.

#include "Frames.h"
#include "app/Assemble.h"
#include "engine/core/Heap.h"
#include "engine/platform/Files.h"
#include "engine/platform/SimulatedDevice.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "game/workshop/ImagensDaVadarez.h"

#include <benchmark/benchmark.h>

namespace {

using KelsaVadarez::ImagensDaVadarez;

using bench::frames;
using bench::residentMegabytes;

struct Store {
    Store() {
        Files::setDataFolder(*Files::createTemporaryFolder());
        Loop::reset();
        Time::useVirtualClock();
        SimulatedDevice::install(PlatformKind::Android).facts.memoryMb = 3000;
        app::assembleGame();
    }
    ~Store() { Loop::reset(); }

    /// A photo-like picture: smooth colour with fine grain, so that it compresses as photos do.
    static std::string Photo(int width, int height, int seed) {
        Image image(width, height);
        Rng rng(static_cast<std::uint64_t>(seed) + 1);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.at(x, y) = Color32((x * 255 / width + seed * 40) % 256, y * 255 / height,
                                         static_cast<int>(rng.next() % 64) + 96);
        const std::string path = Files::join(Files::dataFolder(), fmt::format("foto{}.jpg", seed));
        Files::writeBytes(path, *image.encodeJpeg(90));
        return path;
    }
};

/// One 2000 x 1500 photo through the whole import: checked, decoded, reduced, encoded, thumbnailed and written.
void importingAPhoto(benchmark::State& state) {
    const Store store;
    std::vector<std::string> photos;
    for (int i = 0; i < 8; ++i) photos.push_back(Store::Photo(2000, 1500, i));
    size_t next = 0;
    for (auto _ : state) {
        std::string erro;
        if (!ImagensDaVadarez::Guardar(photos[next++ % photos.size()], erro, ImagensDaVadarez::SecaoPintura))
            throw std::runtime_error(erro);
    }
}
BENCHMARK(importingAPhoto)->Iterations(8)->Unit(benchmark::kMillisecond);

/// Six pictures imported at 1024 px, three loaded as paint and three as stickers, as the customised bike and car
/// show them.
void picturesAt1024(benchmark::State& state) {
    for (auto _ : state) {
        const Store store;
        std::vector<std::string> ids;
        for (int i = 0; i < 6; ++i) {
            std::string erro;
            const auto id = ImagensDaVadarez::Guardar(Store::Photo(1600, 1200, i), erro, "");
            if (!id) throw std::runtime_error(erro);
            ids.push_back(*id);
        }
        frames(10);
        // What the allocator keeps of freed blocks would hide what the pictures hold.
        Heap::trim();
        const double before = residentMegabytes();
        std::vector<Asset<Texture>> held;
        for (size_t i = 0; i < ids.size(); ++i) {
            const auto keep = [&held](Asset<Texture> texture) { held.push_back(texture); };
            if (i < 3)
                ImagensDaVadarez::Carregar(ids[i], keep);
            else
                ImagensDaVadarez::CarregarAdesivo(ids[i], keep);
        }
        for (int i = 0; i < 300 && held.size() < ids.size(); ++i) frames(1);
        if (held.size() < ids.size()) throw std::runtime_error("the pictures did not load");
        frames(10);
        Heap::trim();
        state.counters["mb"] = residentMegabytes() - before;
        state.counters["side"] = held.front()->width();
    }
}
BENCHMARK(picturesAt1024)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
