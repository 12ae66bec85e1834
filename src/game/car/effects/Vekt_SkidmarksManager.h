#pragma once

#include "game/car/Vekt_Singleton.h"

/// The skid marks of every wheel in the scene.
class Vekt_SkidmarksManager : public Vekt_Singleton<Vekt_SkidmarksManager> {
public:
    static constexpr int kOrder = -50;

    /// Continues the strip from `lastIndex`, or starts one at -1. Returns the index to continue from.
    int AddSkidMark(Vec3 point, Vec3 normal, float intensity, float width, int lastIndex, int groundIndex);
    void CleanSkidmarks();
    void CleanSkidmarks(int groundIndex);
};
