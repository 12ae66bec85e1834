#pragma once

#include "engine/Prelude.h"

/// The base of a component of which a scene has one. Main thread only.
template <class T> class Qzt_Singleton : public Behaviour {
public:
    /// Never null: with none in the scene, it is made on an object named after its class.
    static Ref<T> Instance() {
        Ref<T>& known = *s_Instance;
        if (!known) known = Find::first<T>();
        if (!known) {
            known = SceneObject::create("")->add<T>();
            known->object()->setName(known->typeName());
        }
        return known;
    }

private:
    static Static<Ref<T>> s_Instance;
};

template <class T> Static<Ref<T>> Qzt_Singleton<T>::s_Instance;
