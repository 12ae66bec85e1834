#pragma once

#include "engine/math/Rng.h"
#include "engine/render/ParticleSettings.h"
#include "engine/render/Renderer.h"

#include <span>

namespace engine {

/// Positions and velocities are in the world or in the object's space, as the system simulates.
struct Particle {
    Vec3 position;
    Vec3 velocity;
    Vec3 drift;
    Color color;
    float size = 1;
    float roll = 0;
    float spin = 0;
    float age = 0;
    float lifetime = 1;
    /// The height of the ground where it was born, in the world; lowest when none was found.
    float ground = -math::kMaxFloat;
};

/// For emitting by hand: what is left out is drawn from the settings.
struct ParticleStart {
    std::optional<Vec3> position;
    std::optional<Vec3> velocity;
    std::optional<float> size;
    std::optional<float> lifetime;
    std::optional<Color> color;
};

/// Emits, moves and draws particles. The settings are plain fields: `smoke->rate = 20`. Emission starts in the late
/// update, so a system can be set up after it is added. Without a material it draws soft dots.
class ParticleSystem : public Renderer, public ParticleSettings {
public:
    static constexpr int kOrder = 30000; // after whatever moves it

    ParticleSystem();
    ParticleSettings& settings() { return *this; }
    RendererKind kind() const override { return RendererKind::Particles; }

    /// These three also reach the systems under this object. `stop` lets live particles finish.
    void play();
    void stop();
    void clear();
    /// Emitting, or stopped with particles still alive.
    bool isPlaying() const { return isEmitting() || !m_state.particles.empty(); }
    bool isEmitting() const;

    void emit(int count, const ParticleStart& start = {});
    /// Runs it ahead at once, as for smoke that was there before the player came.
    void advance(float seconds);
    int particleCount() const { return static_cast<int>(m_state.particles.size()); }
    std::span<Particle> particles() { return m_state.particles; }

    Bounds localBounds() const override;
    Bounds bounds() const override;
    void collectDraws(const Viewpoint& viewpoint, std::vector<MeshDraw>& draws) override;

    void onCreate();
    void onDisable();
    void onLateUpdate();

private:
    enum class Playback : uint8_t { Fresh, Playing, Stopped };

    struct State {
        Playback playback = Playback::Fresh;
        std::vector<Particle> particles;
        float cycleTime = 0;
        float owed = 0; ///< The fraction of a particle carried to the next frame.
        std::optional<Vec3> lastPosition;
        Vec3 velocity;
        float ground = -math::kMaxFloat; ///< Under the emitter, as `groundUnder` last found it.
        Rng random;
        Asset<Mesh> quads;
    };

    template <class Action> void forSelfAndChildren(Action action);
    void step(float seconds);
    void findGround();
    void move(Particle& particle, float seconds, Vec3 fall) const;
    void emitOverTime(float seconds, Vec3 travelled);
    void advanceCycle(float seconds);
    Particle newParticle();
    Ray pickOnShape();
    Vec3 toSimulation(Vec3 worldDirection) const;
    Mat4 simulationToWorld() const;
    float particleScale() const;
    float sizeOf(const Particle& particle) const;
    float lengthOf(const Particle& particle) const;

    Transient<State> m_state;
};

} // namespace engine
