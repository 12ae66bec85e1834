// Street lamps differ: some are old sodium lamps, orange, the rest newer and white. Each keeps its own, by where its
// lens hangs, in its pool and in all that shines at it.
#include "include/noise.glsl"

vec3 lampTint(vec3 lens) {
    return hash(floor(lens.xz * 0.5)) < 0.4 ? vec3(1.3, 0.88, 0.5) : vec3(0.92, 0.98, 1.08);
}
