// Drawn over the sky in the reflections: a street and a ring of houses, so that paint and chrome show a horizon.
#pragma blend alpha
#include "include/sky.glsl"

#ifdef FRAGMENT
#include "include/noise.glsl"

const float HOUSES = 26.0;

void main() {
    vec3 direction = skyDirection();
    float house = floor((atan(direction.x, direction.z) / (2.0 * PI) + 0.5) * HOUSES);
    float roof = 0.03 + 0.17 * hash(vec2(house, 3.0)) * hash(vec2(house, 11.0));

    vec3 facing = -normalize(vec3(direction.x, 0.0, direction.z) + 1e-5);
    vec3 paint = mix(vec3(0.1, 0.13, 0.09), vec3(0.5, 0.42, 0.34), hash(vec2(house, 7.0)));
    vec3 wall = paint * (u_ambientEquator.rgb + u_sunColor.rgb * saturate(dot(facing, u_sunDirection.xyz)));

    vec3 asphalt = vec3(0.125, 0.118, 0.11) * mix(0.45, 1.0, saturate(-direction.y * 3.0));
    vec3 street = asphalt * (u_ambientSky.rgb + u_sunColor.rgb * saturate(u_sunDirection.y));
    o_color = vec4(direction.y < -0.02 ? street : wall, smoothstep(roof + 0.012, roof - 0.012, direction.y));
}
#endif
