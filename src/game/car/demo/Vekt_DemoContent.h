#pragma once

#include "engine/Prelude.h"

/// What the demo content brings, for the tools that import it; nothing reads it while the game runs.
class Vekt_DemoContent : public Resource {
public:
    static constexpr const char* kResource = "Vekt_DemoContent";

    int instanceId = 0;
    bool dontAskDemoContent = false;
    std::vector<Asset<Resource>> content;
    // One for each way the renderer can be set up.
    Asset<Resource> builtinShadersContent;
    Asset<Resource> lightShadersContent;
    Asset<Resource> fullShadersContent;

    static Asset<Vekt_DemoContent> Instance();

    static Static<Asset<Vekt_DemoContent>> instance;
};
