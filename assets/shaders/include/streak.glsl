// The vertex stage of an unlit, see-through strip coloured by its vertices.
#pragma queue 3000
#pragma depth_write off
#pragma cull off
#include "include/vertex.glsl"

VARYING vec2 v_uv;
VARYING vec4 v_color;
VARYING vec3 v_position;
#ifdef STREAK_LIGHT
// Light that the shader that includes this works out at the strip's corners.
VARYING vec3 v_light;
#endif

#ifdef VERTEX
#ifdef STREAK_MOVED
// Defined by the shader that includes this, to move its strip's corners in the world.
vec3 movedStreak(vec3 position);
#endif
#ifdef STREAK_LIGHT
vec3 streakLight(vec3 position);
#endif

void main() {
    v_uv = a_uv0.xy;
    v_color = toLinear(a_color);
    v_position = toWorld(a_position);
#ifdef STREAK_MOVED
    v_position = movedStreak(v_position);
#endif
#ifdef STREAK_LIGHT
    v_light = streakLight(v_position);
#endif
    gl_Position = toClip(v_position);
}
#else
// 1 along the middle of the strip, 0 at its edges.
float acrossStreak() { return 1.0 - abs(v_uv.y * 2.0 - 1.0); }
#endif
