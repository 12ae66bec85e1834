#pragma once

#include "engine/Prelude.h"

/// Resources are built by code and have no file to point at, so the path is always empty.
struct Vekt_GetAssetPath {
    static std::string GetAssetPath(const Resource*) { return {}; }
};
