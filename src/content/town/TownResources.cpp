#include "content/town/TownResources.h"

#include "content/kit/KeptPictures.h"
#include "content/kit/PicturesLater.h"
#include "content/town/TownPlan.h"
#include "content/town/plan/SchoolYard.h"
#include "engine/navigation/NavMesh.h"
#include "engine/platform/StartCache.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/scene/ByteFile.h"

#include <condition_variable>
#include <mutex>
#include <optional>

namespace content::town {
namespace {

constexpr int kMapPixels = 2048;

/// Made and painted ahead for a game that draws, held until the minimap has it.
Static<Asset<Texture>> g_mapAhead;

// The police mesh, baked once on a worker and kept: baking it when the city wakes would hold that frame for most of
// a second, each time the player comes back from the menu.
std::mutex g_navigationMutex;
std::condition_variable g_navigationBaked;
bool g_navigationBaking = false;
Asset<NavMesh> g_navigation;

Image paintKeptMapPicture() {
    return std::move(
        keptPictures("town-map", 1, [] { return std::vector{paintMapPicture(townPlan(), kMapPixels)}; })[0]);
}

/// Flat colours and gentle relief: five and six bits a channel draw it the same, at half the bytes. Narrowed where
/// it is painted, the city's first draw holds only the texels, not the picture and its narrowed levels beside them.
Texture::Narrowed paintNarrowedMapPicture() {
    return Texture::narrow(paintKeptMapPicture(), TextureFormat::Rgb565);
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

void holdMapPictureAhead() {
    if (!g_mapAhead) g_mapAhead = Resources::load<Texture>(kMapPicturePath);
}

void letTheMapPictureGo() {
    g_mapAhead = nullptr;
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
    // Nothing but the minimap, the map screens and the phone's map draws it: it is painted for their first draw, or
    // on a worker once the game allows it (`paintWhenAllowed`).
    Resources::define<Texture>(kMapPicturePath, [] {
        const Asset<Texture> picture = Texture::createNarrowedLater(
            kMapPixels, kMapPixels, TextureFormat::Rgb565, paintNarrowedMapPicture, {.wrap = TextureWrap::Clamp});
        paintWhenAllowed({picture});
        return picture;
    });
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
