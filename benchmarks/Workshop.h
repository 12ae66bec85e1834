#pragma once

#include "Frames.h"
#include "GameStart.h"
#include "content/scenes/CityScene.h"
#include "content/town/TownResources.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/WheelCollider.h"
#include "engine/platform/Files.h"
#include "engine/render/Image.h"
#include "game/car/Vekt.h"
#include "game/car/Vekt_CarController.h"
#include "game/workshop/ImagensDaVadarez.h"
#include "game/workshop/Paletas.h"
#include "game/workshop/car/ConfiguracaoDoCarro.h"

#include <stdexcept>
#include <string>
#include <vector>

// What the workshop's benchmarks share: a yard to stand things in, the saloon, its tuning and imported photos.
namespace bench {

/// The game started in a yard of flat ground without the town's navigation mesh, with whatever `more` puts in it.
inline void startInAFlatYard(std::function<void()> more = [] {}) {
    using namespace engine;
    startGameIn(content::kCitySceneName, [&] {
        Scenes::define(content::kCitySceneName, SceneRecipe::Build([more] {
                           addFlatGround(200, 200, "Chao");
                           more();
                       }));
        Resources::define<NavMesh>(content::town::kNavMeshPath, [] { return Asset<NavMesh>(); });
    });
}

/// The saloon standing on its wheels on flat ground at `at`, its hub height taken from the template.
inline engine::Ref<Vekt_CarController> saloonAt(engine::Vec3 at, bool controllable, bool engineRunning) {
    using namespace engine;
    const auto original = Resources::loadTemplate("Veiculos/sabre")->get<Vekt_CarController>();
    const float hub = original->getInChildren<WheelCollider>(Inactive::Include)->transform()->position().y;
    return Vekt::SpawnVkt(original, at + Vec3(0, 0.6f - hub, 0), {}, false, controllable, engineRunning);
}

/// As the workshop leaves a tuned car: modular wheels, lowered, cambered and painted.
inline void tuneAsTheWorkshopDoes(KelsaVadarez::ConfiguracaoDoCarro& config) {
    config.Rodas.Trocar = true;
    config.Rodas.Diametro = 1.2f;
    config.Altura = -0.05f;
    config.CambagemFrente = -2;
    config.Pintar = true;
    config.Cor = KelsaVadarez::Paletas::Pintura[11].Valor;
    config.Acabamento = 3;
}

/// `count` photos of 1600 x 1200 imported into the workshop's paint pictures, as a player imports them; their ids.
inline std::vector<std::string> importedPhotos(int count) {
    using namespace engine;
    std::vector<std::string> ids;
    for (int i = 0; i < count; ++i) {
        Image foto(1600, 1200);
        Rng grao(static_cast<uint64_t>(i) + 1);
        for (int y = 0; y < foto.height(); ++y)
            for (int x = 0; x < foto.width(); ++x)
                foto.at(x, y) =
                    Color32((x / 6 + i * 60) % 256, y * 255 / foto.height(), static_cast<int>(grao.next() % 64) + 96);
        const std::string caminho = Files::join(Files::dataFolder(), fmt::format("foto{}.jpg", i));
        Files::writeBytes(caminho, *foto.encodeJpeg(90));
        std::string erro;
        const auto id =
            KelsaVadarez::ImagensDaVadarez::Guardar(caminho, erro, KelsaVadarez::ImagensDaVadarez::SecaoPintura);
        if (!id) throw std::runtime_error(erro);
        ids.push_back(*id);
    }
    return ids;
}

} // namespace bench
