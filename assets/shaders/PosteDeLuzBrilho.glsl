// What shines at a street lamp. a_uv0.z: 0 for its halo, 1 for its cone, 2 for its lens, 3 for its gleam on wet
// ground; a_uv1: threshold, strength; a_uv2: the lamp.
#pragma property vector _CorBrilho 1 0.8 0.56 0
#pragma property vector _CorCone 0.04 0.03 0.02 0
#pragma property float _Noite 0
#pragma property float _Raio 0.55
#pragma queue 3010
#pragma blend additive
#pragma depth_write off
#pragma cull off
#include "include/vertex.glsl"
#include "include/streetlamp.glsl"

VARYING vec3 v_position;
VARYING vec3 v_normal;
VARYING vec2 v_uv;
flat VARYING vec2 v_lamp; // what it is, and how bright
flat VARYING vec3 v_tint;

// How wet the town's ground is, 0..1.
uniform float _ChaoMolhado;

#ifdef VERTEX
// Wet ground mirrors the lamp where the line from the eye to its image under the ground meets it, and its roughness
// draws the image out along the ground towards the lamp's foot. Dry, the quad shrinks to nothing.
vec3 gleamPlace(vec3 ground) {
    vec3 lamp = toWorld(a_uv2.xyz);
    vec3 eye = u_cameraPosition.xyz;
    float height = max(lamp.y - ground.y, 0.5);
    float above = eye.y - ground.y;
    vec2 toLamp = lamp.xz - eye.xz;
    float reach = max(length(toLamp), 0.01);
    vec2 along = toLamp / reach;
    // Only from about the lamp's own street: seen from a street below, or from high over a hill, the quad would
    // float over the ground between.
    float shown = step(0.02, _ChaoMolhado) * step(reach, 70.0) * step(0.5, above) * step(above, 12.0);
    above = max(above, 0.5);
    float mirrored = reach * above / (above + height);
    float near = max(mirrored - 0.4, 0.0), far = mirrored + (reach - mirrored) * 0.6;
    float halfLength = 0.5 * (far - near) * shown;
    // As wide on the screen all along, as the streaks on a wet night's street are.
    float fromEye = near + halfLength * (1.0 + v_uv.y);
    float halfWidth = 0.026 * fromEye * shown;
    vec2 place = eye.xz + along * fromEye + vec2(-along.y, along.x) * (v_uv.x * halfWidth);
    return vec3(place.x, ground.y + 0.04, place.y);
}

void main() {
    v_position = toWorld(a_position);
    v_normal = normalToWorld(a_normal);
    v_uv = a_uv0.xy;
    if (a_uv0.z < 0.5) {
        // Far halos grow, so that a street of lamps still twinkles from the hills.
        float radius = _Raio * max(2.0, distance(v_position, u_cameraPosition.xyz) * 0.018);
        v_position += (cameraRight() * v_uv.x + cameraUp() * v_uv.y) * radius + towardsCamera(v_position) * 0.6;
    } else if (a_uv0.z > 2.5) {
        v_position = gleamPlace(v_position);
    }
    float wet = a_uv0.z > 2.5 ? _ChaoMolhado : 1.0;
    v_lamp = vec2(a_uv0.z, a_uv1.y * saturate((_Noite - a_uv1.x) * 8.0) * fogVisibility(v_position) * wet);
    v_tint = lampTint(toWorld(a_uv2.xyz));
    gl_Position = toClip(v_position);
}
#else
vec3 halo() {
    float reach = dot(v_uv, v_uv);
    float edge = saturate(1.0 - reach);
    return _CorBrilho.rgb * edge * edge * (0.12 * edge + 2.0 * exp2(-reach * 40.0));
}

// Thickest where the eye looks through its middle, and gone before it meets the ground or the camera.
vec3 cone() {
    float through = abs(dot(normalize(v_normal), towardsCamera(v_position)));
    float fall = 1.0 - v_uv.x;
    float near = smoothstep(1.0, 6.0, distance(v_position, u_cameraPosition.xyz));
    return _CorCone.rgb * vec3(1.5, 1.15, 0.6) * through * through * fall * (0.3 + fall) * near;
}

vec3 lens() { return _CorBrilho.rgb * smoothstep(1.0, 0.7, max(abs(v_uv.x), abs(v_uv.y))); }

// A long, soft streak, brightest where the image itself lies and fading towards the lamp's foot.
vec3 gleam() {
    float toFoot = v_uv.y * 0.5 + 0.5;
    float across = v_uv.x * v_uv.x;
    float ends = smoothstep(0.0, 0.06, toFoot) * smoothstep(1.0, 0.4, toFoot);
    return _CorBrilho.rgb * saturate(1.0 - across) * ends * (0.02 + 0.18 * exp2(-across * 4.0 - toFoot * 3.0));
}

void main() {
    vec3 shine = v_lamp.x < 0.5 ? halo() : v_lamp.x < 1.5 ? cone() : v_lamp.x < 2.5 ? lens() : gleam();
    o_color = vec4(shine * v_tint * v_lamp.y, 1.0);
}
#endif
