#pragma once

#include "game/car/Vekt_GenericComponent.h"

/// A scene helper of which there is one: `class Manager : public Vekt_Singleton<Manager>`. Main thread only.
template <class T> class Vekt_Singleton : public Vekt_GenericComponent {
public:
    /// Never null: with none in the scene, it is made on an object named after its class.
    static Ref<T> Instance() {
        if (!Existing()) {
            const Ref<T> made = SceneObject::create("")->add<T>();
            made->object()->setName(made->typeName());
            *m_Instance = made;
        }
        return *m_Instance;
    }

    /// Null when the scene has none.
    static Ref<T> Existing() {
        if (!*m_Instance) *m_Instance = Find::first<T>();
        return *m_Instance;
    }

private:
    static Static<Ref<T>> m_Instance;
};

template <class T> Static<Ref<T>> Vekt_Singleton<T>::m_Instance;
