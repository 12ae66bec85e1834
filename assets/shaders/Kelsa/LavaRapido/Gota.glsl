// Water, foam and air from the washer's tools: round droplets lit by the sky, with a bright rim where the sun
// catches them; a stretched particle reads as a streak of spray.
#pragma property color _BaseColor 1 1 1 1
#pragma queue 3000
#pragma blend alpha
#pragma depth_write off
#pragma cull off
#include "include/droplet.glsl"
