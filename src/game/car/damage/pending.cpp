/*
 * Gives two damage members empty bodies, so calls do nothing.
 */
#include "game/car/damage/Vekt_Damage.h"

void Vekt_Damage::MarkDamaged() {}

void Vekt_Damage::OnCollision(const Contact&) {}
