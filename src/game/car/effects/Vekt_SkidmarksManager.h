#pragma once

#include "game/car/Vekt_Singleton.h"

class Vekt_Skidmarks;

/// The skid marks of every wheel in the scene, one mesh for each kind of ground.
class Vekt_SkidmarksManager : public Vekt_Singleton<Vekt_SkidmarksManager> {
public:
    static constexpr int kOrder = -50;

    /// Continues the strip from `lastIndex`, or starts one at -1. Returns the index to continue from.
    /// `lastGroundIndex` is the caller's own ground of its previous request, which this keeps: each wheel's strip
    /// restarts where its own ground changes, whatever the other wheels stand on.
    int AddSkidMark(Vec3 point, Vec3 normal, float intensity, float width, int lastIndex, int groundIndex,
                    int& lastGroundIndex);
    void CleanSkidmarks();
    void CleanSkidmarks(int groundIndex);
    /// Null for a ground without marks.
    Ref<Vekt_Skidmarks> MarksOf(int groundIndex) const;

    void onCreate();

private:
    std::vector<Ref<Vekt_Skidmarks>> skidmarks;
    std::vector<int> skidmarksIndexes;
};
