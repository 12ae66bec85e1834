#pragma once

#include "engine/render/Material.h"
#include "engine/render/PostVolume.h"
#include "engine/render/detail/CameraBuffers.h"
#include "engine/render/detail/Painter.h"
#include "engine/render/detail/View.h"

namespace engine {

/// Takes a camera's light to the finished picture: depth of field, flares, occlusion, grading and smooth edges.
class PostChain {
public:
    explicit PostChain(Painter& painter);
    ~PostChain();

    void run(const View& view, CameraBuffers& buffers, const gl::Target& output);
    /// For a camera whose shaders finished their own pixels: its flares, then its edges smoothed into `output`.
    void smoothPixels(const View& view, CameraBuffers& buffers, const gl::Target& output);

private:
    void fill(RenderTexture& target, const Material& material, const Texture* source);
    /// Grades the light and smooths its edges into `output`, a strip of rows at a time.
    void smoothEdges(CameraBuffers& buffers, RenderTexture& light, const gl::Target& output, BlendMode blend);
    RenderTexture& blur(CameraBuffers& buffers, const DepthOfField& lens);
    void addFlares(CameraBuffers& buffers, RenderTexture& light, bool direct = false);
    Asset<Texture> measureOcclusion(CameraBuffers& buffers);
    void setGrade(const PostEffects& effects);

    Painter& m_painter;
    Asset<Material> m_depthOfField;
    Asset<Material> m_flare;
    Asset<Material> m_occlusion;
    Asset<Material> m_occlusionBlur;
    Asset<Material> m_grade;
    Asset<Material> m_smoothEdges;
    Asset<Mesh> m_flareMesh;
    DrawList m_list;
};

} // namespace engine
