// Alpha cut-out for the fragment stage.

// Smaller mip levels average thin leaves away, so the alpha is raised as the picture shrinks.
void cutOut(float alpha, float cutoff, sampler2D map, vec2 uv) {
    vec2 footprint = fwidth(uv) * vec2(textureSize(map, 0));
    float mip = log2(max(max(footprint.x, footprint.y), 1.0));
    if (alpha * (1.0 + 0.12 * mip) < cutoff) discard;
}
