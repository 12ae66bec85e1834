// What the sea and the surf on the sand share.
#pragma property float _WaveHeight 0.24
#pragma property float _Speed 1
#pragma property float _FoamWidth 1.8
#pragma property float _FoamStrength 0.75
#pragma property float _NormalStrength 0.78
#pragma property float _ReflectionStrength 0.24
#pragma property float _Runup 3.4
#include "include/vertex.glsl"
#include "include/lighting.glsl"
#include "include/noise.glsl"

VARYING vec3 v_position;
VARYING float v_fromShore; // metres from the waterline

#ifdef VERTEX
void main() {
    v_position = toWorld(a_position);
    v_fromShore = a_uv0.x;
    gl_Position = toClip(v_position);
}
#else
const vec3 FOAM = vec3(0.92);
const vec3 SHALLOWS = vec3(0.08, 0.62, 0.6);

float seaTime() { return u_time.x * _Speed; }

// Counts the breakers as they arrive; they reach the shore at different times along it.
float breakerPhase() { return seaTime() * 0.13 + texture(u_noise, v_position.xz * 0.0035).r * 1.6; }

float froth() { return texture(u_noise, v_position.xz * 0.11 + seaTime() * 0.01).g; }

vec3 waterLight() { return ambientLight(vec3(0.0, 1.0, 0.0)) + u_sunColor.rgb * max(u_sunDirection.y, 0.0); }
#endif
