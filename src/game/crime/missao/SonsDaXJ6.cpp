/*
 * Plays the mission's sounds on two sources: m_UI for clicks and the finish, m_Vadarez for metal
 * and welding at a place in the world. A missing source leaves its sounds silent.
 */
#include "game/crime/SonsDaXJ6.h"

#include "engine/audio/SoundSource.h"

namespace KelsaXJ6 {

void SonsDaXJ6::Clique(bool acerto) {
    if (m_UI) m_UI->playOnce(acerto ? m_Acerto : m_Erro);
}

void SonsDaXJ6::Concluiu() {
    if (m_UI) m_UI->playOnce(m_Concluiu);
}

void SonsDaXJ6::Metal(Vec3 posicao) {
    if (!m_Vadarez) return;
    m_Vadarez->transform()->setPosition(posicao);
    m_Vadarez->playOnce(m_Metal);
}

void SonsDaXJ6::Solda(Vec3 posicao, bool ligar) {
    if (!m_Vadarez) return;
    m_Vadarez->transform()->setPosition(posicao);
    if (ligar) {
        // Repeated calls only move the sound, without restarting the loop.
        if (m_Vadarez->isPlaying()) return;
        m_Vadarez->setClip(m_Solda);
        m_Vadarez->setLooping(true);
        m_Vadarez->play();
    } else if (m_Vadarez->looping()) {
        m_Vadarez->stop();
        m_Vadarez->setLooping(false);
    }
}

} // namespace KelsaXJ6
