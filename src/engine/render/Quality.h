#pragma once

#include <span>
#include <string>

namespace engine {

/// What one quality level costs and buys. Write the fields at any time.
struct QualityLevel {
    static constexpr float kMinRenderScale = 0.1f;
    static constexpr float kMaxRenderScale = 2;

    std::string name;
    float renderScale = 1; ///< Of the scene; the overlay is always at full size.
    int multisamples = 1;
    /// Off: a camera that draws over nothing draws its scene in one pass straight into the screen, each shader
    /// grading its own pixels, with no light buffer, occlusion, flares, depth of field or smoothed edges.
    bool lightBuffer = true;
    bool edgeSmoothing = true; ///< Whether cameras that ask for smoothed edges get them.
    /// Shaders leave out what costs a texture read and shows little, under `CHEAP`: the town's windows' mirrored
    /// sky, a clear coat's second reflection, the finer layer of the clouds' edges.
    bool cheapShading = false;
    /// Off: what is cut out (leaves, railings) takes the sun's, the moon's and the sky's light but no lamp's, in a
    /// program without the lamps' loop, which a software renderer runs at every pixel of a crown even for no lamp.
    bool lampsOnCutouts = true;
    /// On: where every branch is run (a software renderer), a shader laid in large pieces (the town's surface) keeps
    /// a program without the lamps' loop beside the one with them, for the draws that no lamp reaches. Faster, but
    /// each such twin holds a megabyte or two of the driver's memory.
    bool lampTwins = true;
    /// On: a feature whose code adds nothing while it is off (`#pragma feature ... adds`: the night sky, the lit
    /// windows, the interface's letters, pictures and masks) is always compiled in, so that one program serves with it
    /// and without. Every pixel then runs its code, but each program saved holds a megabyte or two of a software
    /// driver's memory.
    bool fewerPrograms = false;
    float shadowDistance = 80; ///< Metres.
    int shadowMapSize = 2048;  ///< Texels a side, shared by the cascades.
    int shadowCascades = 3;    ///< 1 to 4.
    bool wideShadowFilter = false;
    /// What has a lighter copy of itself casts its shadow with it (`Renderer::setShadowMesh`), where the map is too
    /// coarse to show the difference.
    bool lightCasters = false;
    /// The far cascade keeps the shadows of what stands still for a few frames, in a depth picture of its own (a
    /// tile's worth of memory), and draws over them only what moves.
    bool holdsFarShadows = false;
    bool hasAmbientOcclusion = false; ///< Whether the level offers it,
    bool ambientOcclusion = false;    ///< and whether it is on.
    int lampLimit = 8;                ///< Point and spot lights drawn at once, 16 at most.
    /// Above 0, the widest a particle may look: its side over its distance from the eye. Smoke born beside the
    /// camera would otherwise lay sprites over most of the screen, many deep, which a software renderer pays for
    /// pixel by pixel; further off it keeps its size.
    float widestParticle = 0;
    /// On: the player's bike and body draw their coarse models while they are as small as the riding camera shows
    /// them, since a software renderer sets up every triangle on the main thread.
    bool coarseRide = false;
    float detailBias = 1;          ///< Above 1, finer levels of detail are kept further away.
    float smallestObject = 0.004f; ///< Share of the screen's height under which an object is not drawn.
    int textureMipLimit = 0;       ///< How many of the largest mip levels are left out.
    /// Off: a picture filtered across its mip levels reads only the nearest one, half the texels.
    bool blendsMipLevels = true;
    bool textureStreaming = true; ///< See `TextureStreaming`.
    float textureBudgetMb = 512;  ///< For the streamed and the fixed pictures together.
    int textureReduction = 2;     ///< Levels that the budget may take from a streamed texture.
};

/// The three levels, "Baixo", "Médio" and "Alto", and which is in use.
class Quality {
public:
    static std::span<QualityLevel> levels();
    static int index();
    /// Clamped to the levels there are.
    static void select(int index);
    static QualityLevel& current() { return levels()[index()]; }
};

} // namespace engine
