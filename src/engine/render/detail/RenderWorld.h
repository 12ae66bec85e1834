#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vec.h"

#include <memory>
#include <span>
#include <vector>

namespace engine {

class Camera;
class LensFlare;
class Light;
class Occluder;
class PostVolume;
class ReflectionProbe;
class Renderer;
class StaticBatch;
class Transform;

/// Everything enabled that has a part in the picture. A renderer is either loose or in a static batch.
class RenderWorld {
public:
    RenderWorld();
    ~RenderWorld();
    static RenderWorld& get();

    void enable(Renderer& renderer);
    void disable(Renderer& renderer);
    /// Passes a change of what hides it on to its batch.
    void refresh(Renderer& renderer);
    void unbatch(Renderer& renderer);

    /// Before drawing: takes what has moved out of the batches, and batches the static renderers that are loose.
    /// So a run that draws nothing builds none.
    void prepare();
    void dropEmptyBatches();

    std::span<Renderer* const> loose() const { return m_loose; }
    std::span<const std::unique_ptr<StaticBatch>> batches() const { return m_batches; }
    /// The smallest probe around the point.
    ReflectionProbe* probeAt(Vec3 point) const;

    std::vector<Ref<Camera>> cameras;
    std::vector<Light*> lights;
    std::vector<ReflectionProbe*> probes;
    std::vector<LensFlare*> flares;
    std::vector<PostVolume*> volumes;
    std::vector<Occluder*> occluders;

private:
    void addLoose(Renderer& renderer);
    void removeLoose(Renderer& renderer);
    void unbatchChanged();
    void dissolveLesserBatches();
    void batchLooseStatics();

    std::vector<Renderer*> m_loose;
    std::vector<std::unique_ptr<StaticBatch>> m_batches;
    std::vector<Transform*> m_moved;
    bool m_mayHaveLooseStatics = false;
};

} // namespace engine
