/*
 * Collects the pipes at creation; a later call to GetAllExhausts replaces the list.
 */
#include "game/car/effects/Vekt_Exhausts.h"

#include "game/car/effects/Vekt_Exhaust.h"

void Vekt_Exhausts::onCreate() {
    Vekt_Component::onCreate();
    GetAllExhausts();
}

void Vekt_Exhausts::GetAllExhausts() {
    _exhausts = getAllInChildren<Vekt_Exhaust>(Inactive::Include);
}
