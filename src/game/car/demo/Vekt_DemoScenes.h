#pragma once

#include "engine/Prelude.h"

/// The demo scenes: a reference to each and the path that loads it.
class Vekt_DemoScenes : public Resource {
public:
    static constexpr const char* kResource = "Vekt_DemoScenes";

    int instanceId = 0;

    // A reference is the scene's own name; empty when unset.
    std::string demo_protototype;
    std::string city_AIO;
    std::string demo_City;
    std::string demo_CarSelection;
    std::string demo_APIBlank;
    std::string demo_BlankMobile;
    std::string demo_Damage;
    std::string demo_Customization;
    std::string demo_OverrideInputs;
    std::string demo_Transport;
    std::string demo_City_AI;
    std::string demo_CityWithTraffic;
    std::string demo_StabilityTest;
    std::string demo_FeatureLab;

    std::string path_demo_protototype;
    std::string path_city_AIO;
    std::string path_demo_City;
    std::string path_demo_CarSelection;
    std::string path_demo_APIBlank;
    std::string path_demo_BlankMobile;
    std::string path_demo_Damage;
    std::string path_demo_Customization;
    std::string path_demo_OverrideInputs;
    std::string path_demo_Transport;
    std::string path_demo_CityWithTraffic;
    std::string path_demo_CityWithAI;
    std::string path_demo_StabilityTest;
    std::string path_demo_FeatureLab;

    static Asset<Vekt_DemoScenes> Instance();
    static void Forget();

    /// Each set reference gives its path.
    void GetPaths();
    /// Every reference but the prototype's, and every path, emptied.
    void Clean();

    /// The fourteen pairs, in the order of the references.
    std::array<std::pair<std::string*, std::string*>, 14> Pairs();
    /// Whether a scene of that name is one of the demo scenes.
    bool HasPath(std::string_view scene) const;

    static Static<Asset<Vekt_DemoScenes>> instance;
};
