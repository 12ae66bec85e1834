// The line from the camera to the player: what stands on it near the lens is drawn as a screen door, thinning
// towards the rim, so that a pole or a parked bike never covers him. While no hole is open the programs are built
// without it: a discard in an opaque pass costs a tiled chip its early depth test even where it never runs.
#pragma feature SIGHT_CUT _SightCut

#ifdef SIGHT_CUT
uniform vec4 _SightFrom; // xyz: where the hole starts; w: its radius there
uniform vec4 _SightTo;   // xyz: where it ends, short of him; w: its radius there
uniform float _SightCut; // the share of the pixels on its axis left out

void clearTheSight(vec3 position) {
    vec3 axis = _SightTo.xyz - _SightFrom.xyz;
    float along = dot(position - _SightFrom.xyz, axis) / max(dot(axis, axis), 1e-6);
    if (along <= 0.0 || along >= 1.0) return;
    float off = length(position - (_SightFrom.xyz + axis * along)) / mix(_SightFrom.w, _SightTo.w, along);
    float share = _SightCut * saturate((1.0 - off) * 3.0);
    if (fract(dot(floor(gl_FragCoord.xy), vec2(0.7548777, 0.5698403))) < share) discard;
}
#else
#define clearTheSight(position)
#endif
