/*
 * Gives three contact callbacks empty bodies, so contacts do nothing here.
 */
#include "game/car/effects/Vekt_Particles.h"

void Vekt_Particles::OnCollision(const Contact&) {}

void Vekt_Particles::OnStay(const Contact&) {}

void Vekt_Particles::OnExit(const Contact&) {}
