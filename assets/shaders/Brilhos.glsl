// The night's small glows, one kind a material, each told by its own number set to 1: a vehicle's lamp
// (_LampadaDoVeiculo), a traffic car's eight lamps (_DoTrafego), what shines at a street lamp (_DoPoste), a police
// light bar's lenses (_DoGiroflex) and the helicopter's searchlight at its lamp (_DoHolofote). Each kind compiles only
// its own code, but where programs are spared all share one: each program held a megabyte of a software driver's
// memory. All are added and face the camera; the kinds drawn later set their own queue.
#pragma property float _LampadaDoVeiculo 0
#pragma property float _DoTrafego 0
#pragma property float _DoPoste 0
#pragma property float _DoGiroflex 0
#pragma property float _DoHolofote 0
#pragma feature BRILHO_LAMPADA _LampadaDoVeiculo 0.5 adds
#pragma feature BRILHO_TRAFEGO _DoTrafego 0.5 adds
#pragma feature BRILHO_POSTE _DoPoste 0.5 adds
#pragma feature BRILHO_GIROFLEX _DoGiroflex 0.5 adds
#pragma feature BRILHO_HOLOFOTE _DoHolofote 0.5 adds

// A vehicle's lamp, on a quad whose coordinates run from -1 to 1; the searchlight's glare, on a quad with UVs 0..1.
#pragma property vector _Cor 1 1 1 0
#pragma property texture _Textura white
// A traffic car's lamps: a vertex holds its side in x and its end in z; its colour holds the lamp's kind (in thirds)
// and the layer.
#pragma property color _CorFarol 1 1 1 1
#pragma property color _CorLanterna 1 0 0 1
#pragma property color _CorSeta 1 0.5 0 1
#pragma property vector _Forcas 0 0 0 0 // the light bar's too
#pragma property vector _Ganho 1 1 1 0 // undoes the night's grading
#pragma property vector _Frente 0.6 0.7 2 0
#pragma property vector _Tras 0.6 0.8 -2 0
#pragma property vector _Seta 0.75 0.7 0 0
// A street lamp's: a_uv0.z: 0 for its halo, 1 for its cone, 2 for its lens, 3 for its gleam on wet ground; a_uv1:
// threshold, strength; a_uv2: the lamp.
#pragma property vector _CorBrilho 1 0.8 0.56 0
#pragma property vector _CorCone 0.04 0.03 0.02 0
#pragma property float _Noite 0
#pragma property float _Raio 0.55
// A light bar's two lenses: each vertex is the centre of a side (x = -1 or 1, red channel of its colour) and one of two
// layers (green channel: 0 the wide halo, 1 the hot core); a_uv0 is the corner of its camera-facing quad.
#pragma property vector _CorA 1 0.05 0.04 1
#pragma property vector _CorB 0.1 0.28 1 1
#pragma property float _Meia 0.34
#pragma property float _Forca 0
#pragma queue 3000
#pragma blend additive
#pragma depth_write off
#pragma cull off
#include "include/vertex.glsl"
#include "include/streetlamp.glsl"

VARYING vec2 v_uv; // across the quad, -1 to 1
VARYING vec3 v_position;
VARYING vec3 v_normal; // a street lamp's cone's
VARYING vec3 v_light;  // what a traffic lamp, a lens and the searchlight add at their middle
VARYING float v_core;  // 1 for a lens's hot core
flat VARYING vec2 v_lamp; // of a street lamp: what it is, and how bright
flat VARYING vec3 v_tint;

// How wet the town's ground is, 0..1.
uniform float _ChaoMolhado;

#ifdef VERTEX
#ifdef BRILHO_LAMPADA
void lampDoVeiculo() {
    v_uv = a_uv0.xy;
    v_position = toWorld(a_position);
    gl_Position = toClip(v_position);
}
#endif

#ifdef BRILHO_TRAFEGO
const float kCoreRadius = 0.2;
const float kHaloRadius = 0.6;
const float kGrowthPerMetre = 0.012; // so that a far lamp still covers a few pixels
const float kClearOfBody = 0.45;

void lampsDoTrafego() {
    int kind = int(a_color.r * 3.0 + 0.5);
    float halo = a_color.g;
    float end = a_position.z;

    vec3 place = end > 0.0 ? _Frente.xyz : _Tras.xyz;
    if (kind >= 2) place.x = _Seta.x;
    if (kind >= 2 && end > 0.0) place.y = _Seta.y;
    vec3 centre = toWorld(vec3(place.x * a_position.x, place.yz));

    vec3 toEye = u_cameraPosition.xyz - centre;
    float range = length(toEye);
    toEye /= range;
    float facing = smoothstep(-0.2, 0.45, dot(toEye, normalize(directionToWorld(vec3(0.0, 0.0, end)))));
    float strength = _Forcas[kind] * facing;

    vec3 tint = kind == 0 ? _CorFarol.rgb : kind == 1 ? _CorLanterna.rgb : _CorSeta.rgb;
    float radius = mix(kCoreRadius, kHaloRadius, halo) * (1.0 + range * kGrowthPerMetre) * sqrt(min(strength * 2.0, 1.0));
    v_uv = a_uv0.xy;
    v_light = tint * _Ganho.rgb * strength * mix(3.0, 0.16, halo);
    v_position = centre + toEye * kClearOfBody + (cameraRight() * v_uv.x + cameraUp() * v_uv.y) * radius;
    gl_Position = toClip(v_position);
}
#endif

#ifdef BRILHO_POSTE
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

void shineDoPoste() {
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
#endif

#ifdef BRILHO_GIROFLEX
void lensesDoGiroflex() {
    float side = a_color.r;
    float core = a_color.g;
    // The lens sits two thirds of the way out, the halo reaching the bar's end.
    vec3 centre = toWorld(vec3(a_position.x * _Meia * 0.62, 0.05, 0.0));
    float range = distance(centre, u_cameraPosition.xyz);
    float strength = mix(_Forcas.x, _Forcas.y, side);
    vec3 color = mix(_CorA.rgb, _CorB.rgb, side);
    // A far bar keeps a few pixels, so a chase still reads from a block away.
    float least = range * 0.0035;
    float radius = core > 0.5 ? max(_Meia * 0.32, least) : max(_Meia * (0.7 + 1.5 * strength), 2.5 * least);
    vec3 position = centre + towardsCamera(centre) * 0.25 + (cameraRight() * a_uv0.x + cameraUp() * a_uv0.y) * radius;
    v_uv = a_uv0.xy;
    v_core = core;
    float flash = smoothstep(0.14, 1.21, strength);
    v_light = (core > 0.5 ? mix(color, vec3(1.0), 0.55) * (0.35 + 2.6 * flash) : color * (0.12 + 1.9 * flash * flash)) *
              u_grade.x * fogVisibility(centre);
    gl_Position = toClip(position);
}
#endif

#ifdef BRILHO_HOLOFOTE
// It grows with distance, so the lamp still dazzles from the street.
void glareDoHolofote() {
    vec3 centre = toWorld(vec3(0.0));
    float scale = length(directionToWorld(vec3(1.0, 0.0, 0.0)));
    float range = distance(centre, u_cameraPosition.xyz);
    float radius = scale * max(0.9, range * 0.028);
    v_uv = a_uv0.xy * 2.0 - 1.0;
    v_light = _Cor.rgb * _Forca * u_grade.x * fogVisibility(centre);
    vec3 position = centre + towardsCamera(centre) * 0.8 + (cameraRight() * v_uv.x + cameraUp() * v_uv.y) * radius;
    gl_Position = toClip(position);
}
#endif

void main() {
    gl_Position = vec4(0.0);
#ifdef BRILHO_LAMPADA
    if (_LampadaDoVeiculo > 0.5) lampDoVeiculo();
#endif
#ifdef BRILHO_TRAFEGO
    if (_DoTrafego > 0.5) lampsDoTrafego();
#endif
#ifdef BRILHO_POSTE
    if (_DoPoste > 0.5) shineDoPoste();
#endif
#ifdef BRILHO_GIROFLEX
    if (_DoGiroflex > 0.5) lensesDoGiroflex();
#endif
#ifdef BRILHO_HOLOFOTE
    if (_DoHolofote > 0.5) glareDoHolofote();
#endif
}
#else
#ifdef BRILHO_LAMPADA
vec4 lampDoVeiculo() {
    float reach = dot(v_uv, v_uv);
    float edge = saturate(1.0 - reach);
    float glow = edge * edge * (0.12 * texture(_Textura, v_uv * 0.5 + 0.5).r + exp2(-reach * 18.0));
    return vec4(_Cor.rgb * glow, fogVisibility(v_position));
}
#endif

#ifdef BRILHO_TRAFEGO
vec4 lampsDoTrafego() {
    float edge = saturate(1.0 - dot(v_uv, v_uv));
    return vec4(v_light * edge * edge * edge, fogVisibility(v_position));
}
#endif

#ifdef BRILHO_POSTE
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

vec4 shineDoPoste() {
    vec3 shine = v_lamp.x < 0.5 ? halo() : v_lamp.x < 1.5 ? cone() : v_lamp.x < 2.5 ? lens() : gleam();
    return vec4(shine * v_tint * v_lamp.y, 1.0);
}
#endif

#ifdef BRILHO_GIROFLEX
vec4 lensesDoGiroflex() {
    float reach = dot(v_uv, v_uv);
    float edge = saturate(1.0 - reach);
    float glow = v_core > 0.5 ? edge * edge * edge : edge * edge * (0.25 + 0.75 * exp2(-reach * 6.0));
    return vec4(v_light * glow, 1.0);
}
#endif

#ifdef BRILHO_HOLOFOTE
vec4 glareDoHolofote() {
    float reach = dot(v_uv, v_uv);
    float edge = saturate(1.0 - reach);
    // A hot centre, a soft halo and a faint horizontal streak.
    float streak = exp2(-abs(v_uv.y) * 40.0) * saturate(1.0 - abs(v_uv.x));
    float glow = 3.0 * exp2(-reach * 60.0) + 0.5 * edge * edge * exp2(-reach * 6.0) + 0.6 * streak;
    return vec4(v_light * glow, 1.0);
}
#endif

void main() {
    o_color = vec4(0.0);
#ifdef BRILHO_LAMPADA
    if (_LampadaDoVeiculo > 0.5) o_color = lampDoVeiculo();
#endif
#ifdef BRILHO_TRAFEGO
    if (_DoTrafego > 0.5) o_color = lampsDoTrafego();
#endif
#ifdef BRILHO_POSTE
    if (_DoPoste > 0.5) o_color = shineDoPoste();
#endif
#ifdef BRILHO_GIROFLEX
    if (_DoGiroflex > 0.5) o_color = lensesDoGiroflex();
#endif
#ifdef BRILHO_HOLOFOTE
    if (_DoHolofote > 0.5) o_color = glareDoHolofote();
#endif
}
#endif
