/*
 * Resolves a kit's short name to its full scene path, and runs the three kits' installers in turn.
 */
#include "content/kits/KitScenes.h"

#include "engine/Prelude.h"
#include "game/boot/Cenas.h"

#include <array>

namespace content {

std::string kitScenePath(std::string_view name) {
    for (const char* path : {kitScene::kCar, kitScene::kHumanoid, kitScene::kOnFoot}) {
        const std::string_view full = path;
        // Compares only what follows the slash, so "KitCar" matches "Kits/KitCar"; a path whose
        // scene isn't defined yet is passed over.
        if (full.substr(full.find('/') + 1) == name && Scenes::isDefined(full)) return std::string(full);
    }
    return {};
}

void installKitContent() {
    installKitCar();
    installKitHumanoid();
    installKitOnFoot();
}

} // namespace content
