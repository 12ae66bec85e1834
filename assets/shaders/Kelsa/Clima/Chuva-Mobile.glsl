// Streaks of rain, which take their light from the sky. Each comes as a long strip down from its drop; the eye sees
// a drop falling through one frame as a short dash, leaning with the wind. The same program draws, with `_Respingo` 1,
// a drop bursting on the ground (a little crown of spray, its lower half hidden in the ground), and with 2 the soft
// puffs of spray that wheels throw up, which spares a light phone the memory of other programs.
#pragma property color _BaseColor 0.92 0.92 0.92 0.46
#pragma property float _Respingo 0
#pragma blend alpha
#define STREAK_MOVED
#define STREAK_LIGHT
#include "include/streak.glsl"
#include "include/streetlamp.glsl"

// Metres taken off the top of each strip, and how far the wind leans what is left, per metre of its height.
const float SHORTENED = 0.92;
const vec2 WIND = vec2(0.42, 0.2);
// The share of a street lamp's light that a wheel's mist throws towards the eye.
const float MIST_SCATTER = 0.35;

#ifdef VERTEX
// The strip's top (u = 0) comes down towards the drop, and is pushed upwind as gusts come and go.
vec3 movedStreak(vec3 position) {
    float top = (1.0 - a_uv0.x) * step(_Respingo, 0.5);
    float lean = 0.5 * top * (0.85 + 0.15 * sin(u_time.x * 0.9 + position.x * 0.05));
    return position + vec3(-WIND.x * lean, -SHORTENED * top, -WIND.y * lean);
}

// The street lamps over the spray, at its few corners: a mist under a lamp glows with its light.
vec3 streakLight(vec3 position) {
    vec3 light = vec3(0.0);
    int lamps = _Respingo > 1.5 ? int(_QuantosPostes) : 0;
    for (int i = 0; i < lamps; ++i) {
        vec3 toLamp;
        light += streetLampAt(i, position, toLamp);
    }
    return light;
}
#else
// A rim thrown up and out, in a few jets.
float crown() {
    vec2 place = v_uv * 2.0 - 1.0;
    float rim = smoothstep(0.25, 0.0, abs(length(place * vec2(1.0, 1.6)) - 0.7));
    float jets = 0.55 + 0.45 * cos(atan(place.y, place.x) * 7.0);
    return rim * jets * step(0.0, place.y);
}

// A tuft of spray: a soft middle with two lumps off it, mirrored for some puffs (told apart by their alpha's last
// digits), so that they run together into one ragged mist rather than a row of round drops. Its lower half thins
// out, since the road cuts straight across a puff born on it.
float mist() {
    vec2 p = v_uv * 2.0 - 1.0;
    p.x *= fract(v_color.a * 97.0) > 0.5 ? -1.0 : 1.0;
    float middle = saturate(1.0 - dot(p, p));
    vec2 a = p * 1.7 + vec2(0.5, -0.25);
    vec2 b = p * 2.1 - vec2(0.3, 0.45);
    float lumps = saturate(1.0 - dot(a, a)) + saturate(1.0 - dot(b, b));
    return middle * middle * (0.45 + 0.55 * saturate(lumps)) * smoothstep(-0.5, 0.6, p.y);
}

void main() {
    vec4 drop = v_color * _BaseColor;
    // Brightest at the drop itself, fading up the dash.
    float dash = saturate(acrossStreak() * 2.0) * v_uv.x * smoothstep(1.0, 0.85, v_uv.x) * 1.8;
    // A drop on the lens would fill the screen.
    float near = smoothstep(0.6, 2.0, distance(v_position, u_cameraPosition.xyz));
    // By night the town's lamps catch the drops: half way to what keeps a glow as bright under the night's grade.
    vec3 light = (0.55 + u_ambientSky.rgb * 1.5) * mix(1.0, u_grade.x, 0.5);
    float shape = _Respingo < 0.5 ? dash : _Respingo < 1.5 ? crown() : mist();
    // The spray's colour already says what lights it at night: a tail lamp, a headlight, or the dark; the street lamps
    // over it add their own light. Its broad puffs thin out further from the lens, or a wheel beside the camera would
    // cover the screen in cotton.
    if (_Respingo > 1.5) {
        light = max(light, vec3(0.9)) + v_light * MIST_SCATTER;
        near = smoothstep(1.0, 3.5, distance(v_position, u_cameraPosition.xyz));
    }
    o_color = vec4(drop.rgb * light, drop.a * shape * near);
}
#endif
