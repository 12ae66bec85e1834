#include "content/town/TownResources.h"

#include "content/town/TownPlan.h"
#include "content/town/plan/SchoolYard.h"
#include "engine/navigation/NavMesh.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/scene/ByteFile.h"

#include <atomic>
#include <mutex>
#include <optional>

namespace content::town {
namespace {

constexpr int kMapPixels = 2048;

// A picture painted ahead, waiting for the main thread to upload it.
std::mutex g_aheadMutex;
std::optional<Image> g_ahead;
/// Map pictures alive. While one is, the resource is cached and a picture painted ahead would wait for good.
std::atomic<int> g_mapsAlive = 0;

class MapPicture final : public Texture {
public:
    // Flat colours and gentle relief: five and six bits a channel draw it the same, at half the bytes.
    explicit MapPicture(Image image)
        : Texture(std::move(image), {.wrap = TextureWrap::Clamp, .keepPixels = false}, TextureFormat::Rgb565) {
        ++g_mapsAlive;
    }
    ~MapPicture() override { --g_mapsAlive; }
};

Image takeMapPicture() {
    {
        const std::scoped_lock lock(g_aheadMutex);
        if (g_ahead) return *std::exchange(g_ahead, std::nullopt);
    }
    return paintMapPicture(townPlan(), kMapPixels);
}

} // namespace

void paintMapPictureAhead() {
    if (g_mapsAlive > 0) return;
    Image picture = paintMapPicture(townPlan(), kMapPixels);
    const std::scoped_lock lock(g_aheadMutex);
    g_ahead = std::move(picture);
}

void installResources() {
    Resources::define<Texture>(kMapPicturePath, [] { return Asset<Texture>(makeAsset<MapPicture>(takeMapPicture())); });
    Resources::define<NavMesh>(kNavMeshPath, [] { return bakeNavigation(townPlan()); });
    Resources::define<ByteFile>(kSchoolYardMapPath, [] {
        Asset<ByteFile> map = makeAsset<ByteFile>();
        map->bytes = schoolYardMap(townPlan().site(SiteKind::DrivingSchool).front);
        return map;
    });
}

} // namespace content::town
