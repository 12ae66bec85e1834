// A street lamp's pool. Over light it is blended as a factor on the ground already drawn, so it writes the lamp's light
// as a multiple of the light that the ground had. Drawn straight into the screen, where a blend can at most double a
// painted colour, it is added instead, as the step that the light makes on a dark asphalt.
// a_uv0: place in the pool; a_uv1: strength, threshold; a_uv2: the lamp.
#pragma property vector _Cor 1 0.8 0.56 0
#pragma property float _Noite 0
#pragma property vector _SombraCentro 0 -100000 0 0
#pragma property vector _SombraEixo 0 0 1 0
#pragma property vector _SombraTamanho 0.45 0.45 0 0
#pragma queue 2800
#pragma blend additive
#pragma direct_blend additive
#pragma depth_write off
#pragma depth_bias 3
#pragma cull off
// Drawn straight into the screen, the pool writes its painted step itself.
#define PAINTS_ITSELF
#include "include/vertex.glsl"
#include "include/streetlamp.glsl"

VARYING vec3 v_position;
VARYING vec3 v_pool;
flat VARYING vec4 v_lamp; // w: 1 when the player is near enough for his shadow to fall in its pool
#ifndef DIRECT
flat VARYING vec3 v_light; // the lamp's light at the middle of its pool, as a factor on what the ground had
#endif
#ifdef DIRECT
// The pool's graded light is linear in its strength, so the ground under it and the step a unit of the pool adds are
// worked out here once, desaturated as the finish would: an asphalt's light under the sky alone, and the lamp's.
flat VARYING vec3 v_ground;
flat VARYING vec3 v_groundStep;
flat VARYING vec3 v_groundPainted;
flat VARYING float v_falloff; // wet, the pool gathers under its lamp as a gleam
#endif
// How far the player's height throws his shadow away from the lamp (z: one over its square), and his shadow's axes
// scaled by its size, worked out once a pool.
flat VARYING vec3 v_thrown;
flat VARYING vec4 v_shadowAxes;

const float BODY_HEIGHT = 1.5;

#ifdef VERTEX
const vec3 SODIUM = vec3(3.0, 2.1, 0.9);
const float ASPHALT = 0.1;
// The player's shadow reaches a couple of metres beyond him, and a pool 14 m from its lens.
const float SHADOW_REACH = 17.0;
// Wet asphalt takes in less of the lamp's light and gives it back off the water nearer under the lamp, brighter.
const float WET_DARKENING = 0.55;
const float WET_GLEAM = 1.2;
const float WET_GATHER = 14.0;
uniform float _ChaoMolhado;
// The lamps' light between their pools, which the ground under a pool already has too.
uniform vec4 _EntreAsManchas;

void main() {
    v_position = toWorld(a_position);
    vec3 lamp = toWorld(a_uv2.xyz);
    v_lamp = vec4(lamp, step(distance(lamp.xz, _SombraCentro.xz), SHADOW_REACH));
    vec2 thrown = (_SombraCentro.xz - lamp.xz) * BODY_HEIGHT / max(lamp.y - v_position.y - BODY_HEIGHT, 1.0);
    v_thrown = vec3(thrown, 1.0 / max(dot(thrown, thrown), 1e-4));
    v_shadowAxes = vec4(_SombraEixo.xz / _SombraTamanho.x, vec2(_SombraEixo.z, -_SombraEixo.x) / _SombraTamanho.y);
    vec3 already = max(u_ambientSky.rgb + u_sunColor.rgb * max(u_sunDirection.y, 0.0), 0.02) + _EntreAsManchas.rgb;
    vec3 light = _Cor.rgb * lampTint(lamp) * SODIUM / already;
#ifndef DIRECT
    v_light = light;
#else
    vec3 ground = ASPHALT * (1.0 - WET_DARKENING * _ChaoMolhado) * already * u_finishGain.rgb;
    vec3 lamplit = ground * light * (1.0 + WET_GLEAM * _ChaoMolhado);
    v_ground = mix(vec3(luminance(ground)), ground, u_finishLook.x);
    v_groundStep = mix(vec3(luminance(lamplit)), lamplit, u_finishLook.x);
    v_groundPainted = toPainted(ground);
    v_falloff = 2.5 + WET_GATHER * _ChaoMolhado;
#endif
    v_pool = vec3(a_uv0.xy, a_uv1.x * saturate((_Noite - a_uv1.y) * 8.0) * fogVisibility(v_position));
    gl_Position = toClip(v_position);
}
#else
// The player as a soft ellipse, smeared away from the lamp as far as his height throws it.
float shadow() {
    vec2 offset = v_position.xz - _SombraCentro.xz;
    if (dot(offset, offset) > 64.0 || abs(v_position.y - _SombraCentro.y) > 2.5) return 0.0;
    offset -= v_thrown.xy * saturate(dot(offset, v_thrown.xy) * v_thrown.z);
    vec2 local = vec2(dot(offset, v_shadowAxes.xy), dot(offset, v_shadowAxes.zw));
    return 0.85 * smoothstep(1.15, 0.45, length(local));
}

void main() {
    float reach = dot(v_pool.xy, v_pool.xy);
    float edge = saturate(1.0 - reach);
#ifdef DIRECT
    float strength = v_pool.z * edge * edge / (1.0 + v_falloff * reach);
#else
    float strength = v_pool.z * edge * edge / (1.0 + 2.5 * reach);
#endif
    // The whole pool takes one side: a chip skips the shadow in every pool but those near the player.
    if (v_lamp.w > 0.5) strength *= 1.0 - shadow();
#ifdef DIRECT
    o_color = vec4(toPainted(clamp(v_ground + v_groundStep * strength, 0.0, 1.0)) - v_groundPainted, 1.0);
#else
    o_color = vec4(v_light * strength, 0.0);
#endif
}
#endif
