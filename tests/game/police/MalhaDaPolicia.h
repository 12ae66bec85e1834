#pragma once

#include "content/town/TownResources.h"
#include "engine/navigation/NavMesh.h"
#include "engine/scene/Resources.h"

/// The empty city has no police mesh: this gives the next scene load a flat one, 100 m square round the origin.
inline void DarMalhaPlanaDaPolicia() {
    engine::Resources::define<engine::NavMesh>(content::town::kNavMeshPath, [] {
        engine::NavGeometry chao;
        const std::array<engine::Vec3, 4> cantos{engine::Vec3{-50, 0, -50}, engine::Vec3{50, 0, -50},
                                                 engine::Vec3{50, 0, 50}, engine::Vec3{-50, 0, 50}};
        const std::array<uint32_t, 6> indices{0, 2, 1, 0, 3, 2};
        chao.addTriangles(cantos, indices, 0);
        return engine::NavMesh::bake(chao);
    });
}
