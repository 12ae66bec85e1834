// Sea spray thrown by the jet ski: the car wash's droplets, a little whiter and more see-through; its wake is foam.
#pragma property color _BaseColor 0.97 0.99 1 0.9
#pragma queue 3000
#pragma blend alpha
#pragma depth_write off
#pragma cull off
#define DROPLET_FOAM
#include "include/droplet.glsl"
