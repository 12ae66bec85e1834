// Street lamps differ: some are old sodium lamps, orange, the rest newer and white. Each keeps its own, by where its
// lens hangs, in its pool and in all that shines at it.
#include "include/noise.glsl"

const vec3 SODIUM_TINT = vec3(1.3, 0.88, 0.5);
const vec3 WHITE_TINT = vec3(0.92, 0.98, 1.08);

vec3 lampTint(vec3 lens) { return hash(floor(lens.xz * 0.5)) < 0.4 ? SODIUM_TINT : WHITE_TINT; }

// The lit lamps nearest the camera, for what stands in their light above the ground, whose pools already light it:
// xyz the lens, w how brightly, fading out towards the farthest kept so that none comes on at once, and negative for a
// sodium lamp, which spares every pixel its `lampTint`.
uniform vec4 _PostesPerto[6];
uniform float _QuantosPostes;
// The pools' own colour, with the night's grade undone as theirs is.
uniform vec4 _LuzDosPostes;
// Beyond the kept lamps: x where it starts from the camera, y one over how far it takes to come in, z how bright.
uniform vec4 _PostesAlem;

// The player's headlight as `u_lamps` holds a lamp, where only its patch lights the road; else of no colour.
uniform vec4 _FarolNaRua[3];

// Matches a pool's middle at the ground under a lamp of the usual height; it reaches further than a pool shows,
// dimly, as a lamp between two parked cars lights them both.
const vec3 LAMP_SODIUM = vec3(3.0, 2.1, 0.9);
const float LAMP_HEIGHT = 6.5;
const float LAMP_REACH = 28.0;
// Four lamps in ten are sodium ones.
const vec3 MEAN_TINT = vec3(1.07, 0.94, 0.85);

// One lamp's light at a point, and the way to it.
vec3 streetLampAt(int lamp, vec3 position, out vec3 toLamp) {
    vec4 lens = _PostesPerto[lamp];
    vec3 offset = lens.xyz - position;
    float squared = max(dot(offset, offset), 4.0);
    toLamp = offset * inversesqrt(squared);
    float edge = saturate(1.0 - squared * (1.0 / (LAMP_REACH * LAMP_REACH)));
    vec3 tint = lens.w < 0.0 ? SODIUM_TINT : WHITE_TINT;
    return _LuzDosPostes.rgb * tint * LAMP_SODIUM * (abs(lens.w) * edge * edge * (LAMP_HEIGHT * LAMP_HEIGHT) / squared);
}

// What stands beyond the kept lamps is still among a street's lamps: it takes their mean light, mostly from above, so
// that a car 60 m down a lit street does not stand black on its lit pools.
vec3 streetLampsBeyond(vec3 position, vec3 normal) {
    float beyond = saturate((distance(position, u_cameraPosition.xyz) - _PostesAlem.x) * _PostesAlem.y);
    return _LuzDosPostes.rgb * MEAN_TINT * LAMP_SODIUM * (_PostesAlem.z * beyond * (0.55 + 0.45 * normal.y));
}
