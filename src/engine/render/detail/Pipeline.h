#pragma once

#include "engine/render/detail/PostChain.h"
#include "engine/render/detail/ScenePass.h"

#include <list>

namespace engine {

/// Owns what drawing needs and puts a frame together. It lives as long as the graphics context.
class Pipeline {
public:
    /// Opens the context on first use; null when there is none to be had.
    static Pipeline* get();
    /// Null until `get` has made it: for what only lets go.
    static Pipeline* ifMade();

    /// Every enabled camera, then the overlay.
    void drawScreen(const gl::Target& screen);
    void drawIntoTarget(Camera& camera);
    void drawInOrder(const gl::Target& target, std::span<const MeshDraw> draws, const Mat4& viewProjection,
                     const PassSetup& setup);
    void blit(const Texture& source, const gl::Target& target, const Material* material);
    ScenePass& scene() { return m_scene; }

private:
    Pipeline();

    void drawCamera(Camera& camera, const gl::Target& whole);
    void drawCameras(const gl::Target& screen);
    void drawOverlay(const gl::Target& screen);
    void setFlatView(const gl::Target& target, const Mat4& viewProjection);
    /// A camera whose level keeps no light: its shaders finish their own pixels, into the screen or, at another size
    /// or sampling, into a picture of colours copied over it.
    void drawPixels(Camera& camera, const View& view, const gl::Target& output, int width, int height, int samples);
    CameraBuffers& buffersFor(Camera& camera, int width, int height, int samples, CameraBuffers::Kind kind);
    void dropIdleBuffers();
    void dropBuffersOfGoneCameras();

    Painter m_painter;
    ScenePass m_scene{m_painter};
    PostChain m_post{m_painter};
    Asset<Material> m_copy;
    std::list<CameraBuffers> m_buffers; ///< Most recently used first.
    std::vector<Ref<Camera>> m_cameras;
    std::vector<MeshDraw> m_overlay;
    DrawList m_list;
};

} // namespace engine
