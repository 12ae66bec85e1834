// Cheap noise for clouds, water and dirt.

// Tiles once a unit. Red and green are two fields of soft clouds, blue is fine grain, alpha is one broad octave.
uniform sampler2D u_noise;

float hash(vec2 point) {
    vec3 mixed = fract(point.xyx * vec3(0.1371, 0.1193, 0.0977));
    mixed += dot(mixed, mixed.yzx + 31.7);
    return fract((mixed.x + mixed.y) * mixed.z);
}

float hash(vec3 point) { return hash(point.xy + point.z * vec2(37.3, 17.9)); }
