#pragma once

#include "engine/Prelude.h"
#include "game/vehicles/jet/JetSki.h"

// A jet ski for the rider's tests and benchmark, without the model's weight.
namespace rigs {

inline Ref<Transform> no(const Ref<Transform>& pai, const char* nome, Vec3 local) {
    const Ref<SceneObject> objeto = SceneObject::create(nome, pai.get());
    objeto->transform()->setLocalPosition(local);
    return objeto->transform();
}

/// A jet with only its seat, grips and footrests, standing still where it is put.
inline Ref<KelsaJet::JetSki> jetEm(Vec3 onde, Quat rumo = Quat::identity()) {
    const Ref<SceneObject> objeto = SceneObject::create("Jet");
    objeto->transform()->setPose(onde, rumo);
    const Ref<KelsaJet::JetSki> jet = objeto->add<KelsaJet::JetSki>();
    const Ref<Transform> t = objeto->transform();
    jet->Assento = no(t, "Jet_Assento", {0, 0.75f, -0.25f});
    jet->ManoplaEPonta = no(t, "ManoplaEPonta", {-0.36f, 1.05f, 0.42f});
    jet->ManoplaEBase = no(t, "ManoplaEBase", {-0.2f, 1.05f, 0.42f});
    jet->ManoplaDPonta = no(t, "ManoplaDPonta", {0.36f, 1.05f, 0.42f});
    jet->ManoplaDBase = no(t, "ManoplaDBase", {0.2f, 1.05f, 0.42f});
    jet->PeE = no(t, "Jet_PeE", {-0.3f, 0.38f, 0.1f});
    jet->PeD = no(t, "Jet_PeD", {0.3f, 0.38f, 0.1f});
    return jet;
}

} // namespace rigs
