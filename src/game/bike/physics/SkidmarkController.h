#pragma once

#include "engine/Prelude.h"

namespace engine {
class Material;
class Mesh;
} // namespace engine

namespace Brivo_Pro {

/// One bike's tyre marks: a ring of sections in world space, drawn as one mesh. The oldest give way to new ones.
class SkidmarkController : public Behaviour {
public:
    static constexpr int MaxSkidMarks = 2048;
    /// The index of no section: a mark starts from it and ends with it.
    static constexpr int kNoMark = -1;

    Asset<Material> SkidmarkMaterial;
    float SkidmarkWidth = 0.5f;

    void onCreate();

    /// Continues the mark that ends at `lastIndex`, and returns where it ends now.
    int AddSkidMark(Vec3 pos, Vec3 normal, float opacity, int lastIndex);
    int AddSkidMark(Vec3 pos, Vec3 normal, Color32 colour, int lastIndex);

private:
    struct SkidMarkSection {
        Vec3 Pos;
        Vec3 Normal;
        Vec4 Tangent;
        Vec3 Posl;
        Vec3 Posr;
        Color32 Colour;
        int LastIndex = kNoMark;
    };

    void CreateMesh(Vec3 firstPoint);
    void UpdateSkidmarksMesh();

    int markIndex = 0;
    Transient<std::vector<SkidMarkSection>> skidmarks;
    Transient<Asset<Mesh>> marksMesh;
};

} // namespace Brivo_Pro
