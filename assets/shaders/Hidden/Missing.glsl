// Stands in for a shader that is missing or does not compile.
#include "include/vertex.glsl"

#ifdef VERTEX
void main() { gl_Position = toClip(toWorld(a_position)); }
#else
void main() { o_color = vec4(1.0, 0.0, 1.0, 1.0); }
#endif
