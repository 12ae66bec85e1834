#pragma once

#include "engine/Prelude.h"
#include "engine/physics/BoxCollider.h"

/// A solid box for the kit's characters to stand on, climb or walk into.
inline Ref<SceneObject> kitBlock(const char* name, Vec3 centre, Vec3 size, const char* tag = nullptr) {
    const Ref<SceneObject> box = SceneObject::create(name);
    box->transform()->setPosition(centre);
    box->add<BoxCollider>()->setSize(size);
    if (tag) box->setTag(tag);
    return box;
}
