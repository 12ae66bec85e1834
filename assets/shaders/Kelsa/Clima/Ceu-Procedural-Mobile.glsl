// The weather's sky: gradient, sun, moon, stars, clouds, rainbow and lightning.
#pragma property color _CorTopo 0.22 0.46 0.76 1
#pragma property color _CorHorizonte 0.72 0.82 0.9 1
#pragma property color _CorNuvemClara 0.88 0.9 0.92 1
#pragma property color _CorNuvemEscura 0.48 0.52 0.57 1
#pragma property float _Cobertura 0.2
#pragma property float _Densidade 0.38
#pragma property float _EscalaNuvens 1.15
#pragma property float _TempoNuvens 0
#pragma property float _Noite 0
#pragma property float _Chuva 0
#pragma property float _Nublado 0
#pragma property float _ArcoIris 0
#pragma property float _Flash 0
#pragma property float _Crepusculo 0
#pragma property float _Amanhecer 0
#pragma property float _FaseLua 0.5
#pragma property float _ModoLeve 0
#pragma property vector _DirecaoSol 0 1 0 0
#pragma property vector _DirecaoSolArco 0 0.2 0.98 0
#pragma property texture _LuaTex white
#pragma property texture _NuvemTex grey
#pragma feature CLOUD_PICTURE _NuvemTex
// A software renderer works out both sides of a branch at every pixel: the night's moon and stars and the rainbow
// are left out of the programs that would show none of them. Where programs are spared, the day draws with the
// night's moon and stars, which add nothing until dusk.
#pragma feature NIGHT_SKY _Noite 0.3 adds
#pragma feature RAINBOW _ArcoIris 0
#include "include/sky.glsl"

#ifdef FRAGMENT
#include "include/noise.glsl"

// The night's grading is dark and blue. These are as bright and warm as they must be to come through it.
const vec3 NIGHT_ZENITH = vec3(0.06, 0.075, 0.085);
// Overhead the night deepens to an ink blue, beyond the town's glow.
const vec3 NIGHT_OVERHEAD = vec3(0.018, 0.03, 0.065);
const vec3 TOWN_GLOW = vec3(0.36, 0.27, 0.19);
const vec3 MOONLIGHT = vec3(10.0, 6.6, 2.4);
const float MOON_RADIUS = 0.035;
// Where nothing grades the picture (the light mode), the night sky is dimmed and tinted as the grading would have
// done, or those colours show at their full strength as a grey, brown dusk.
const vec3 NIGHT_UNGRADED = vec3(0.1, 0.14, 0.34);

// How high above the horizon the rain's fog climbs the sky: 1 / sine of the angle.
const float RAIN_VEIL = 1.6;

float overcast() { return max(_Nublado, _Chuva * _Chuva); }
float twilight() { return _Crepusculo * (1.0 - 0.8 * overcast()) * smoothstep(0.55, 0.1, _DirecaoSol.y); }
vec3 twilightColor() { return mix(vec3(1.25, 0.33, 0.07), vec3(1.25, 0.58, 0.26), _Amanhecer); }

float towardsSun(vec3 direction) {
    float share = dot(direction, _DirecaoSol.xyz) * 0.5 + 0.5;
    return share * share;
}

vec3 gradient(vec3 direction) {
    float low = 1.0 - saturate(direction.y);
    low *= low;
    // A clear sky is deepened: the tropics are bluer than the haze that the fog colour is matched to.
    vec3 zenith = _CorTopo.rgb * mix(vec3(0.55, 1.2, 1.42), vec3(1.0), max(overcast(), twilight()));
    vec3 rose = mix(vec3(0.5, 0.24, 0.3), vec3(0.62, 0.42, 0.5), _Amanhecer) * (1.0 - 0.6 * _Noite);
    vec3 color = mix(zenith, _CorHorizonte.rgb, low * low);
    color = mix(color, mix(rose, twilightColor(), towardsSun(direction)), twilight() * low * (0.45 + 0.55 * low));
    vec3 night = mix(mix(NIGHT_OVERHEAD, NIGHT_ZENITH, smoothstep(0.0, 0.8, low)), TOWN_GLOW, low * low * low);
    return color + night * _Noite * _Noite;
}

vec3 sun(vec3 direction) {
    float away = 1.0 - dot(direction, _DirecaoSol.xyz);
    float glow = 0.12 * exp2(-away * 14.0) + (0.6 + twilight()) * exp2(-away * 320.0);
    float disc = 24.0 * smoothstep(0.0003, 0.0002, away);
    return mix(vec3(1.0, 0.94, 0.82), twilightColor(), twilight()) * (glow + disc) * smoothstep(-0.14, 0.0, _DirecaoSol.y);
}

// Opposite the sun, and off its path far enough never to stand overhead.
vec3 moon(vec3 direction) {
    vec3 centre = normalize(vec3(-_DirecaoSol.x + 0.45, -_DirecaoSol.y * 0.6, -_DirecaoSol.z - 0.55));
    vec3 across = normalize(cross(vec3(0.0, 1.0, 0.0), centre));
    vec2 place = vec2(dot(direction, across), dot(direction, cross(centre, across))) / MOON_RADIUS;
    float reach = dot(place, place);
    if (dot(direction, centre) < 0.0) return vec3(0.0);
    vec3 normal = vec3(place, sqrt(saturate(1.0 - reach)));
    float lit = smoothstep(-0.05, 0.15, dot(normal, vec3(sin(_FaseLua * 2.0 * PI), 0.0, -cos(_FaseLua * 2.0 * PI))));
    vec3 face = toLinear(textureLod(_LuaTex, place * 0.5 + 0.5, 1.0).rgb) * (lit + 0.01) * smoothstep(1.0, 0.9, reach);
    return MOONLIGHT * (face + 0.03 / (1.0 + reach * 0.25));
}

// A faint band of the galaxy across the sky, on a great circle tilted from the horizon.
const vec3 GALAXY_POLE = vec3(0.52, 0.38, -0.76);

vec3 stars(vec3 direction) {
    float band = exp2(-pow(dot(direction, GALAXY_POLE) * 4.5, 2.0));
    vec3 cell = direction * 150.0;
    float pick = hash(floor(cell));
    // More stars in the band; each its own brightness and colour, from red dwarfs to blue giants, twinkling a little.
    float brightness = saturate(pick * 50.0 - 49.0 + band * 0.6);
    float kind = fract(pick * 71.0);
    vec3 tint = mix(vec3(1.0, 0.72, 0.5), vec3(0.7, 0.85, 1.0), kind) * (0.35 + 0.9 * kind * kind);
    float twinkle = 0.8 + 0.2 * sin(u_time.y * (2.0 + 3.0 * kind) + pick * 40.0);
    float star = smoothstep(0.4, 0.0, length(fract(cell) - 0.5)) * brightness * twinkle;
    vec3 milk = vec3(0.012, 0.014, 0.02) * band * (0.6 + 0.8 * hash(floor(direction * 40.0)));
    return (MOONLIGHT * star * tint + milk) * saturate(direction.y * 4.0);
}

// A ring 42 degrees from the point opposite the sun, red outside.
vec3 rainbow(vec3 direction) {
    float band = (dot(direction, -_DirecaoSolArco.xyz) - 0.743) / 0.024;
    vec3 spectrum = saturate(1.0 - abs(vec3(band + 0.5, band, band - 0.5)) * 1.9);
    return spectrum * 0.2 * _ArcoIris * saturate(direction.y * 8.0);
}

float cloudField(vec2 place) {
#ifdef CLOUD_PICTURE
    return textureLod(_NuvemTex, place, 0.0).r;
#else
    return textureLod(u_noise, place, 0.0).r;
#endif
}

// The colour and the opacity of a flat layer, shaded by how it thickens towards the sun.
vec4 clouds(vec3 direction) {
    vec2 place = direction.xz / (max(direction.y, 0.0) + 0.16) * 0.096 * _EscalaNuvens + _TempoNuvens * 0.02;
    float body = cloudField(place);
    float thickness = body;
    // The finer layer of the clouds' edges: software runs the branch however the flag is set, so the cheap
    // level, where the light mode always draws, compiles it out.
#ifndef CHEAP
    if (_ModoLeve < 0.5) thickness += (cloudField(mat2(3.7, 2.9, -2.9, 3.7) * place) - 0.5) * 0.2;
#endif
    float slope = body - cloudField(place * 0.985 + _DirecaoSol.xz * 0.008);
    float edge = 0.67 - 0.6 * _Cobertura;
    float light = saturate(0.8 + slope * 5.0 - (thickness - max(edge, 0.3)) * 2.4);

    float sunny = 1.0 - _Densidade;
    vec3 lit = mix(_CorNuvemClara.rgb * (1.0 + sunny), twilightColor() * (0.55 + 0.7 * towardsSun(direction)) + 0.08, twilight());
    vec3 shaded = mix(_CorNuvemEscura.rgb * (1.0 + sunny * vec3(2.2, 2.5, 2.8)), vec3(0.2, 0.13, 0.2), twilight() * 0.8);
    vec3 color = mix(shaded + 0.025 * _Chuva, lit, light) + TOWN_GLOW * (0.35 + 0.4 * light) * _Noite * _Noite;
    color += vec3(0.75, 0.8, 1.0) * _Flash * (0.3 + light) * (1.0 + 3.0 * _Noite);
    return vec4(color, smoothstep(edge, edge + 0.12, thickness) * max(smoothstep(0.01, 0.16, direction.y), overcast()));
}

void main() {
    vec3 direction = skyDirection();
    vec3 color = gradient(direction) + sun(direction) * (1.0 - overcast());
#ifdef NIGHT_SKY
    color += (moon(direction) + stars(direction)) * smoothstep(0.3, 1.0, _Noite);
#endif
    vec4 cloud = clouds(direction);
    color = mix(color, cloud.rgb, cloud.a);
#ifdef RAINBOW
    color += rainbow(direction);
#endif
    // Graded, the night lifts what shines by itself about sevenfold; ungraded, it leaves it as it is.
    float ungraded = 1.0 - smoothstep(1.0, 1.5, u_grade.x);
    color *= mix(vec3(1.0), NIGHT_UNGRADED, ungraded * _Noite * _Noite);
    // At night the hills stand dark against the town's glow, and a low sun burns through the haze.
    float clear = max(_Noite * _Noite, twilight() * pow(towardsSun(direction), 8.0)) * (1.0 - 0.7 * overcast());
    // The rain's fog hides the hills well above the horizon: the sky melts into it as high, or the hills stand out
    // pale against the dark cloud above them.
    float veil = _Chuva * (1.0 - saturate(direction.y * RAIN_VEIL));
    vec3 fogged = mix(applyHorizonFog(color, direction), u_fogColor.rgb, veil * u_fogColor.w);
    o_color = vec4(mix(fogged, color, clear), 1.0);
}
#endif
