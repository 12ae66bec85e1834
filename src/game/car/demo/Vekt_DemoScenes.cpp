/*
 * Keeps the registry of demo scenes, loaded on first request, and ties each scene reference to its
 * load path. Pairs is the one table behind GetPaths, Clean and HasPath, so a scene missing from it
 * is missed by all three.
 */
#include "game/car/demo/Vekt_DemoScenes.h"

Static<Asset<Vekt_DemoScenes>> Vekt_DemoScenes::instance;

Asset<Vekt_DemoScenes> Vekt_DemoScenes::Instance() {
    if (!*instance) *instance = Resources::load<Vekt_DemoScenes>(kResource);
    return *instance;
}

void Vekt_DemoScenes::Forget() {
    *instance = nullptr;
}

// The pointers lead into this object's own fields, so writing through them changes the registry,
// and they last no longer than it does.
std::array<std::pair<std::string*, std::string*>, 14> Vekt_DemoScenes::Pairs() {
    return {{{&demo_protototype, &path_demo_protototype},
             {&city_AIO, &path_city_AIO},
             {&demo_City, &path_demo_City},
             {&demo_CarSelection, &path_demo_CarSelection},
             {&demo_APIBlank, &path_demo_APIBlank},
             {&demo_BlankMobile, &path_demo_BlankMobile},
             {&demo_Damage, &path_demo_Damage},
             {&demo_Customization, &path_demo_Customization},
             {&demo_OverrideInputs, &path_demo_OverrideInputs},
             {&demo_Transport, &path_demo_Transport},
             {&demo_City_AI, &path_demo_CityWithAI},
             {&demo_CityWithTraffic, &path_demo_CityWithTraffic},
             {&demo_StabilityTest, &path_demo_StabilityTest},
             {&demo_FeatureLab, &path_demo_FeatureLab}}};
}

// An unset reference leaves its path as it was.
void Vekt_DemoScenes::GetPaths() {
    // Our scenes are named by their paths, so a reference is its own path.
    for (auto [reference, path] : Pairs())
        if (!reference->empty()) *path = *reference;
}

void Vekt_DemoScenes::Clean() {
    for (auto [reference, path] : Pairs()) {
        if (reference != &demo_protototype) reference->clear();
        path->clear();
    }
}

bool Vekt_DemoScenes::HasPath(std::string_view scene) const {
    // Unset paths are empty too, so an empty name would otherwise match one of them.
    if (scene.empty()) return false;
    // The cast is needed because Pairs hands out writable pointers; this loop only reads through
    // them.
    for (auto [reference, path] : const_cast<Vekt_DemoScenes*>(this)->Pairs())
        if (*path == scene) return true;
    return false;
}
