#include "content/town/TownResources.h"

#include "content/kit/KeptPictures.h"
#include "content/town/TownPlan.h"
#include "content/town/plan/SchoolYard.h"
#include "engine/navigation/NavMesh.h"
#include "engine/platform/StartCache.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/scene/ByteFile.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>

namespace content::town {
namespace {

constexpr int kMapPixels = 2048;

// A picture painted and narrowed ahead, waiting for the main thread to upload it.
std::mutex g_aheadMutex;
std::optional<Texture::Narrowed> g_ahead;
/// Map pictures alive. While one is, the resource is cached and a picture painted ahead would wait for good.
std::atomic<int> g_mapsAlive = 0;

// The police mesh, baked once on a worker and kept: baking it when the city wakes would hold that frame for most of
// a second, each time the player comes back from the menu.
std::mutex g_navigationMutex;
std::condition_variable g_navigationBaked;
bool g_navigationBaking = false;
Asset<NavMesh> g_navigation;

class MapPicture final : public Texture {
public:
    explicit MapPicture(Narrowed texels) : Texture(std::move(texels), {.wrap = TextureWrap::Clamp}) { ++g_mapsAlive; }
    ~MapPicture() override { --g_mapsAlive; }
};

Image paintKeptMapPicture() {
    return std::move(
        keptPictures("town-map", 1, [] { return std::vector{paintMapPicture(townPlan(), kMapPixels)}; })[0]);
}

/// Flat colours and gentle relief: five and six bits a channel draw it the same, at half the bytes. Narrowed where
/// it is painted, the city's first draw holds only the texels, not the picture and its narrowed levels beside them.
Texture::Narrowed paintNarrowedMapPicture() {
    return Texture::narrow(paintKeptMapPicture(), TextureFormat::Rgb565);
}

Texture::Narrowed takeMapPicture() {
    {
        const std::scoped_lock lock(g_aheadMutex);
        if (g_ahead) return *std::exchange(g_ahead, std::nullopt);
    }
    return paintNarrowedMapPicture();
}

Asset<NavMesh> bakeKeptNavigation() {
    return StartCache::keep<Asset<NavMesh>>(
        "town-navigation", [] { return bakeNavigation(townPlan()); },
        [](const Asset<NavMesh>& mesh) { return mesh->write(); },
        [](std::span<const std::uint8_t> bytes) -> std::optional<Asset<NavMesh>> {
            if (Asset<NavMesh> mesh = NavMesh::read(bytes)) return mesh;
            return std::nullopt;
        });
}

} // namespace

void paintMapPictureAhead() {
    if (g_mapsAlive > 0) return;
    Texture::Narrowed picture = paintNarrowedMapPicture();
    const std::scoped_lock lock(g_aheadMutex);
    g_ahead = std::move(picture);
}

void bakeNavigationAhead() {
    {
        const std::scoped_lock lock(g_navigationMutex);
        if (g_navigation || g_navigationBaking) return;
        g_navigationBaking = true;
    }
    Asset<NavMesh> mesh = bakeKeptNavigation();
    {
        const std::scoped_lock lock(g_navigationMutex);
        g_navigation = std::move(mesh);
        g_navigationBaking = false;
    }
    g_navigationBaked.notify_all();
}

void installResources() {
    Resources::define<Texture>(kMapPicturePath, [] { return Asset<Texture>(makeAsset<MapPicture>(takeMapPicture())); });
    Resources::define<NavMesh>(kNavMeshPath, [] {
        {
            // A worker may be baking it already: wait for that rather than bake it twice.
            std::unique_lock lock(g_navigationMutex);
            g_navigationBaked.wait(lock, [] { return !g_navigationBaking; });
            if (g_navigation) return g_navigation;
        }
        bakeNavigationAhead();
        const std::scoped_lock lock(g_navigationMutex);
        return g_navigation;
    });
    Resources::define<ByteFile>(kSchoolYardMapPath, [] {
        Asset<ByteFile> map = makeAsset<ByteFile>();
        map->bytes = schoolYardMap(townPlan().site(SiteKind::DrivingSchool).front);
        return map;
    });
}

} // namespace content::town
