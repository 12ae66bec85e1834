#pragma once

#include "engine/Prelude.h"

namespace KelsaSom {

/// What surrounds the player, judged four times a second from the names of the colliders near him.
class ZonaDoJogador : public Behaviour {
public:
    static Static<Event<bool>> AoMudarTunel;

    static bool NoTunel();
    /// How built-up and how wooded the place is, each 0..1.
    static float Cidade();
    static float Mata();
    /// Where the last reading was taken.
    static Vec3 Posicao();

    /// Colliders whose kind is remembered, for tests.
    static size_t ColisoresConhecidos();

    static void NoBoot();
    static void CriarSozinho();

    void onCreate();
    void onUpdate();

private:
    void LerTunel();
    void LerVizinhanca();

    float m_Proxima = 0;
    bool m_NoTunel = false;
    int m_LeiturasFora = 0;
    float m_Cidade = 0;
    float m_Mata = 0;
    Vec3 m_Posicao;
};

} // namespace KelsaSom
