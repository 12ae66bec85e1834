// A vehicle's dirt, foam and wet sheen, laid over each of its parts by a second renderer with the part's own mesh.
// The cell state comes from a 3D grid over the whole vehicle: red dirt, green foam, blue wetness, alpha how far the
// foam has acted. "_LinhaX/Y/Z" take a point of the part's mesh to that grid, at the pose the dirt was fixed to.
#pragma property volume _Estado
#pragma property vector _Tamanho 1 1 1 0
#pragma property vector _LinhaX 1 0 0 0
#pragma property vector _LinhaY 0 1 0 0
#pragma property vector _LinhaZ 0 0 1 0
#pragma property texture _Mascara white
#pragma property vector _Mascara_ST 1 1 0 0
#pragma property float _CorteDoAlfa 0.5
#pragma property float _ModoDaMascara 0
#pragma property float _AlfaDaCor 1
#pragma property float _SemPeca 0
#pragma property float _SemSujeira 0
#pragma property float _ComDano 0
#pragma property texture _Vistas white
#pragma property float _SoFora 0
// The dust film's and the wet mud's colours; a wreck left out in the rain is tinted rust and dark earth.
#pragma property vector _CorDaPoeira 0.55 0.47 0.36 1
#pragma property vector _CorDaLama 0.16 0.11 0.07 1
#pragma feature COM_DANO _ComDano 0.5
#pragma feature MASCARA _ModoDaMascara 0.5
#pragma feature SO_FORA _SoFora 0.5
#pragma queue 2510
#pragma blend alpha
#pragma depth_write off
#pragma depth_bias 2
// Each part's depth from 14 directions around the vehicle, into one sheet of 4 x 4 tiles, the nearest kept.
#pragma pass VistasDeFora blend min cull off depth_test always depth_write off
#include "include/vertex.glsl"
// The damaged-fender look, copied from the part, so that the dirt bends and is cut with it.
#include "include/fender.glsl"
#ifndef PASS_VistasDeFora
// Laid over the part: shading keeps the coat's own coverage.
#define TRANSPARENT
#include "include/lighting.glsl"
#include "include/noise.glsl"
#endif

uniform vec4 _VistaD;
uniform vec4 _VistaR;
uniform vec4 _VistaU;
uniform vec4 _VistaLadrilho;

#ifdef PASS_VistasDeFora
VARYING float v_depth;
#else
VARYING vec3 v_grid;   // where the point sits in the grid, 0..1 on each axis
VARYING vec3 v_local;  // the part's own space times its scale, before any bend
VARYING vec3 v_position;
VARYING vec3 v_normal;
VARYING vec3 v_up;     // the grid's up in the world: mud sits low and under, dust on top
VARYING vec2 v_uv;
VARYING float v_bend;
VARYING float v_lamp;  // 1 over a lamp painted into the trim
#ifdef SO_FORA
VARYING vec3 v_gridNormal; // the part's normal in the grid's metres
#endif
#endif

#ifdef VERTEX
vec3 toGrid(vec3 p) {
    vec4 q = vec4(p, 1.0);
    return vec3(dot(_LinhaX, q), dot(_LinhaY, q), dot(_LinhaZ, q));
}

#ifdef PASS_VistasDeFora
void main() {
    // The matrix is the part's box in the grid, so "world" here is the grid's 0..1.
    vec3 p = (toWorld(a_position) - 0.5) * _Tamanho.xyz;
    float span = max(length(_Tamanho.xyz), 1e-4);
    vec2 tile = vec2(dot(p, _VistaR.xyz), dot(p, _VistaU.xyz)) / span + _VistaLadrilho.xy + 0.5;
    v_depth = dot(p, _VistaD.xyz) / span + 0.5;
    gl_Position = vec4(tile * 0.5 - 1.0, 0.0, 1.0);
}
#else
float partScale() {
    mat3x4 rows = objectRows();
    return max(length(vec3(rows[0].x, rows[1].x, rows[2].x)), 1e-6);
}

void main() {
    if (_SemPeca > 0.5 || _SemSujeira > 0.5) {
        // A part the workshop took off, or a lamp's lens: nothing to draw, so every vertex goes behind the camera.
        gl_Position = vec4(0.0, 0.0, -2.0, 1.0);
        return;
    }
    v_grid = toGrid(a_position);
#ifdef SO_FORA
    v_gridNormal = vec3(dot(_LinhaX.xyz, a_normal), dot(_LinhaY.xyz, a_normal), dot(_LinhaZ.xyz, a_normal)) *
                   _Tamanho.xyz;
#endif
    // Signals and small tail lamps are painted into the trim in the lamps' own colours: they stay clear.
    vec3 painted = a_color.rgb;
    v_lamp = distance(painted, vec3(1.0, 0.604, 0.102)) < 0.03 || distance(painted, vec3(0.784, 0.063, 0.102)) < 0.03
                 ? 1.0 : 0.0;
    v_uv = a_uv0.xy * _Mascara_ST.xy + _Mascara_ST.zw;
    vec3 n = a_normal;
    float scale = partScale();
    vec3 p = a_position * scale;
    v_local = p;
    v_bend = 0.0;
#ifdef COM_DANO
    v_bend = bendFender(p, n);
#endif
    v_position = toWorld(p / scale);
    v_normal = normalToWorld(n);
    // The way the grid's height grows, in the part's space, turned into the world.
    v_up = safeNormalize(directionToWorld(safeNormalize(_LinhaY.xyz)));
    v_up = dot(v_up, v_up) > 0.5 ? v_up : vec3(0.0, 1.0, 0.0);
    gl_Position = toClip(v_position);
}
#endif
#else

#ifdef PASS_VistasDeFora
void main() { o_color = vec4(v_depth); }
#else

#ifdef SO_FORA
// Whether any of the outside views saw this point: the sheet holds the nearest depth from each direction.
const float A3 = 0.57735027;
const float B2 = 0.70710678;

vec3 viewDirection(int i) {
    if (i == 0) return vec3(1.0, 0.0, 0.0);
    if (i == 1) return vec3(-1.0, 0.0, 0.0);
    if (i == 2) return vec3(0.0, 0.0, 1.0);
    if (i == 3) return vec3(0.0, 0.0, -1.0);
    if (i == 4) return vec3(0.0, -1.0, 0.0);
    if (i == 5) return vec3(0.0, 1.0, 0.0);
    if (i == 6) return vec3(A3, -A3, A3);
    if (i == 7) return vec3(-A3, -A3, A3);
    if (i == 8) return vec3(A3, -A3, -A3);
    if (i == 9) return vec3(-A3, -A3, -A3);
    if (i == 10) return vec3(B2, 0.0, B2);
    if (i == 11) return vec3(-B2, 0.0, B2);
    if (i == 12) return vec3(B2, 0.0, -B2);
    return vec3(-B2, 0.0, -B2);
}

// The sheet is read as a shadow map is, and has its acne: one of its pixels keeps the nearest depth of all it covers,
// and a surface seen at a slant runs deeper across that pixel, so the inside of a wheel arch would lose its dirt in
// jagged stripes. The point is lifted off its surface, and the slack grows with the slant.
// How far behind what view i kept, in metres, the point lies: seen when not above zero.
float hiddenBy(int i, vec3 p, vec3 normal, vec2 shift) {
    float span = max(length(_Tamanho.xyz), 1e-4);
    vec3 d = viewDirection(i);
    vec3 axis = abs(d.y) > 0.9 ? vec3(0.0, 0.0, 1.0) : vec3(0.0, 1.0, 0.0);
    vec3 r = safeNormalize(cross(axis, d));
    vec3 u = cross(d, r);
    vec2 tile = vec2(float(i - (i / 4) * 4), float(i / 4));
    vec2 at = (vec2(dot(p, r), dot(p, u)) / span + tile + 0.5) * 0.25 + shift / 1024.0;
    float c = abs(dot(normal, d));
    float slant = sqrt(max(1.0 - c * c, 0.0)) / max(c, 0.25);
    float slack = 0.03 + 1.5 * span / 256.0 * slant;
    return (dot(p, d) / span + 0.5 - texture(_Vistas, at).r) * span - slack;
}

bool seenFromOutside(vec3 grid, vec3 normal) {
    vec3 p = (grid - 0.5) * _Tamanho.xyz + normal * 0.015;
    float least = 1e9;
    int nearest = 0;
    for (int i = 0; i < 14; ++i) {
        float behind = hiddenBy(i, p, normal, vec2(0.0));
        if (behind <= 0.0) return true;
        if (behind < least) {
            least = behind;
            nearest = i;
        }
    }
    // Just behind the edge of what hides it in one pixel, a point shows in the pixel beside, in the view that came
    // nearest to seeing it. What lies far behind in every view, as the body's far side, stays hidden.
    if (least > 0.25) return false;
    for (int k = 0; k < 4; ++k) {
        vec2 beside = k < 2 ? vec2(k == 0 ? 1.0 : -1.0, 0.0) : vec2(0.0, k == 2 ? 1.0 : -1.0);
        if (hiddenBy(nearest, p, normal, beside) <= 0.0) return true;
    }
    return false;
}
#endif

void main() {
#ifdef COM_DANO
    if (fenderLeftOver(v_local) < 0.0) discard;
#endif
    float cover = 1.0;
#ifdef MASCARA
    float maskAlpha = texture(_Mascara, v_uv).a * _AlfaDaCor;
    if (_ModoDaMascara < 1.5) {
        if (maskAlpha < _CorteDoAlfa) discard;
    } else {
        cover = maskAlpha;
    }
#endif
    vec4 cell = texture(_Estado, v_grid);
    float dirt = cell.r, foam = cell.g, wet = cell.b, acted = cell.a;
    vec3 normal = normalize(gl_FrontFacing ? v_normal : -v_normal);
    float facingUp = dot(normal, v_up);

    // Mud is thrown up by the wheels: it sits thick low on the sides and on faces turned down, and thins out upwards
    // into a film of dust. A little dirt already shows as a few splashes low down.
    vec4 clouds = texture(u_noise, v_local.xz * 2.3 + v_local.y * vec2(0.9, -1.3));
    vec4 speckle = texture(u_noise, v_local.xy * 9.0 + v_local.zy * 6.0);
    float level = pow(dirt, 0.42);
    float low = smoothstep(0.8, 0.05, v_grid.y);
    float under = clamp(0.5 - 0.5 * facingUp, 0.0, 1.0);
    float thrown = level * (0.12 + 1.05 * low + 0.35 * under * (0.4 + 0.6 * low));
    // Splashes and drips: the noise decides where a thin coat already shows and where a thick one has not reached.
    float edge = 1.0 - 0.55 * clouds.r - 0.3 * speckle.b;
    float mud = smoothstep(edge - 0.1, edge + 0.05, thrown);
    float crust = smoothstep(0.75, 1.1, thrown + 0.25 * clouds.g);
    float dustFilm = level * level * (0.12 + 0.18 * clouds.a) * (1.0 - 0.5 * low);

    vec3 dust = _CorDaPoeira.rgb;
    vec3 wetMud = _CorDaLama.rgb;
    // Dried mud keeps its lightness over the wet mud's colour.
    vec3 dried = vec3(0.33, 0.25, 0.16) * (wetMud / vec3(0.16, 0.11, 0.07));
    vec3 mudColor = mix(dried, wetMud, clamp(crust * 0.8 + low * 0.3 - 0.2 * clouds.a, 0.0, 1.0));
    // Broad patches of wetter and drier mud, and grit in it.
    mudColor *= (0.72 + 0.5 * clouds.a) * (0.85 + 0.3 * speckle.b);
    vec3 dirtColor = mix(dust, mudColor, mud);
    // Water darkens dirt; foam that has worked turns the suds grey-brown.
    dirtColor *= 1.0 - 0.4 * wet;
    float dirtAlpha = max(mud * (0.82 + 0.16 * crust), dustFilm);

    float bubbles = smoothstep(0.18, 0.5, foam * (0.7 + 0.6 * speckle.b));
    vec3 foamColor = mix(vec3(0.95, 0.96, 0.97), vec3(0.70, 0.64, 0.56), acted * 0.6 * clamp(dirt * 2.0, 0.0, 1.0));
    foamColor *= 0.86 + 0.14 * speckle.r;
    float foamAlpha = bubbles * 0.95;

    vec3 albedo = mix(dirtColor, foamColor, foamAlpha);
    float alpha = max(foamAlpha, dirtAlpha);
    // Wet paint: a thin dark film that shines.
    float film = wet * 0.3 * (1.0 - foamAlpha) * (1.0 - mud);
    albedo = mix(albedo, vec3(0.02, 0.025, 0.03), film);
    alpha = max(alpha, film);
    alpha *= cover * (1.0 - v_lamp);
    if (alpha < 0.01) discard;
#ifdef SO_FORA
    if (!seenFromOutside(v_grid, safeNormalize(gl_FrontFacing ? v_gridNormal : -v_gridNormal))) discard;
#endif

    Surface surface = plainSurface(v_position, normal, albedo);
    surface.alpha = alpha;
    surface.smoothness = mix(0.05, 0.8, clamp(wet * (1.0 - mud * 0.7) + foamAlpha * 0.25, 0.0, 1.0));
    vec4 color = shade(surface);
    o_color = vec4(applyFog(color.rgb, v_position), color.a);
}
#endif
#endif
