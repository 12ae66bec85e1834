// The slot of a part taken off the middle of a renderer: draws nothing and casts no shadow.
#pragma depth_write off
#pragma blend alpha
#include "include/vertex.glsl"

#ifdef VERTEX
void main() { gl_Position = vec4(2.0, 2.0, 2.0, 1.0); }
#else
void main() { discard; }
#endif
