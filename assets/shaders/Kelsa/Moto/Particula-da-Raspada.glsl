// Dust and grit thrown up where a foot or a hand drags on the road, and the sparks of a scraped part.
// The blend factors are fixed to one and one-minus-source-alpha; the two properties record them for the material.
#pragma property float _Intensidade 1
#pragma property float _Origem 1
#pragma property float _Destino 10
// 1 for the sparks of a scraped part, drawn over the road rather than added to it.
#pragma property float _Faisca 0
#pragma queue 3000
#pragma blend premultiplied
#pragma depth_write off
#pragma cull off
#include "include/vertex.glsl"

VARYING vec2 v_uv;
VARYING vec4 v_color;

#ifdef VERTEX
void main() {
    vec3 position = toWorld(a_position);
    // Dust and grit take the light of the hour, so that they never glow at night; sparks, above 1, glow. Dust in
    // the air catches the sun as the road does, or it reads as a grey smudge on the asphalt.
    vec3 daylight = u_ambientSky.rgb + u_sunColor.rgb * 0.9;
    vec3 light = mix(daylight, vec3(_Intensidade), saturate(_Intensidade - 1.0));
    v_uv = a_uv0.xy;
    v_color = toLinear(a_color) * vec4(light, fogVisibility(position));
    gl_Position = toClip(position);
}
#else
void main() {
    vec2 fromCentre = v_uv * 2.0 - 1.0;
    float body = saturate(1.0 - dot(fromCentre, fromCentre));
    // A broad soft disc: a squared falloff leaves the thin dust a faint speck.
    float alpha = v_color.a * body;
    // A spark is a thread a pixel or two wide: without a white-hot core and a firm edge it reads as a pink dash on
    // a sunlit road.
    float spark = saturate(_Intensidade - 1.0);
    alpha = mix(alpha, v_color.a * sqrt(body), spark);
    vec3 core = vec3(1.0, 0.9, 0.6) * (spark * 3.0 * body * body * body * v_color.a);
    o_color = vec4(v_color.rgb * alpha + core, alpha);
    // Added to a sunlit road, an orange thread only pales it to pink, and an 8-bit screen clips it white. Laid over
    // the road instead, firm across the whole thread, it keeps its hue at full strength: yellow-orange as it leaves
    // the scrape, red as it cools, with a white-hot heart, a little brighter than paint so that it glows, and held
    // through the night's grade as hot light is.
    float firm = saturate(body * 3.0) * v_color.a;
    vec3 hue = v_color.rgb / max(max(v_color.r, v_color.g), max(v_color.b, 1e-3));
    vec3 heat = mix(hue, vec3(1.0, 0.96, 0.82), saturate(body * 2.0 - 1.0)) * (0.6 * _Intensidade) * u_grade.yzw;
    o_color = mix(o_color, vec4(heat * firm, firm), _Faisca);
}
#endif
