#pragma once

#include "game/car/Vekt_Singleton.h"

class Vekt_Skidmarks;

/// The skid marks of every wheel in the scene, one mesh for each kind of ground.
class Vekt_SkidmarksManager : public Vekt_Singleton<Vekt_SkidmarksManager> {
public:
    static constexpr int kOrder = -50;

    /// Continues the strip from `lastIndex`, or starts one at -1. Returns the index to continue from.
    int AddSkidMark(Vec3 point, Vec3 normal, float intensity, float width, int lastIndex, int groundIndex);
    void CleanSkidmarks();
    void CleanSkidmarks(int groundIndex);
    /// Null for a ground without marks.
    Ref<Vekt_Skidmarks> MarksOf(int groundIndex) const;

    void onCreate();

private:
    std::vector<Ref<Vekt_Skidmarks>> skidmarks;
    std::vector<int> skidmarksIndexes;
    int _lastGroundIndex = 0;
};
