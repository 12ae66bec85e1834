/*
 * Hands out the shared table of grounds, compares materials and looks up entries by index.
 */
#include "game/car/settings/Vekt_GroundMaterials.h"

#include "engine/physics/PhysicsMaterial.h"
#include "game/car/effects/Vekt_WheelSlipParticles.h"
#include "game/car/util/KeptResource.h"

namespace {
Static<Asset<Vekt_GroundMaterials>> s_instance;
}

Asset<Vekt_GroundMaterials> Vekt_GroundMaterials::Instance() {
    return loadAndKeep(s_instance, "Vekt_GroundMaterials");
}

bool Vekt_GroundMaterials::IsSameGround(const Asset<PhysicsMaterial>& a, const Asset<PhysicsMaterial>& b) {
    // Two nulls count as the same ground, but a null never matches a material.
    return a == b || (a && b && a->name() == b->name());
}

const Vekt_GroundMaterials::GroundMaterialFrictions* Vekt_GroundMaterials::At(int index) const {
    return index >= 0 && index < int(frictions.size()) ? &frictions[index] : nullptr;
}

void Vekt_GroundMaterials::CheckWheelSlipParticles() {
    // Changes the templates themselves; a repeated call adds nothing more.
    for (const GroundMaterialFrictions& ground : frictions)
        if (ground.groundParticles) ground.groundParticles->getOrAdd<Vekt_WheelSlipParticles>();
}
