#pragma once

#include "engine/Prelude.h"

#include <unordered_set>

namespace engine {
class SoundClip;
}

class Qzt_CarController;

namespace KelsaSom {

/// Gives the traffic cars the library's engines and horn, and keeps their volume at the effects level.
class TrafegoComSomReal : public Behaviour {
public:
    static void CriarSozinho();
    static void NoBoot();

    void onCreate();
    void onUpdate();

private:
    void TrocarOsClipes(Qzt_CarController& carro) const;

    std::unordered_set<Ref<Qzt_CarController>> m_Feitos;
    Asset<SoundClip> m_Acelerando, m_Aliviando, m_Pesado, m_Buzina;
    float m_Proxima = 0;
    float m_UltimoFator = -1;
    int m_VersaoDaFrota = -1;
};

} // namespace KelsaSom
