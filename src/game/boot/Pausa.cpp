/*
 * Stops time and audio, then opens a screen; resuming puts back the time scale saved on the way
 * in. The s_Pausado flag guards both ends, so a second pause cannot save the zero scale over the
 * real one.
 */
#include "game/boot/Pausa.h"

#include "engine/audio/Audio.h"
#include "game/boot/pause/TelaDePause.h"
#include "game/boot/settings/TelaConfiguracoes.h"
#include "game/car/camera/Vekt_CrashCamera.h"
#include "game/police/Captura.h"

namespace KelsaControles {

using KelsaUI::TelaConfiguracoes;
using KelsaUI::TelaDePause;

namespace {

Static<bool> s_Pausado;
Static<float> s_EscalaAntes{1};

} // namespace

bool Pausa::Pausado() {
    return s_Pausado;
}

void Pausa::Pausar(Ref<TelaConfiguracoes> configuracoes) {
    if (s_Pausado || ZavivuvAzuv::Captura::Prendendo()) return;
    s_Pausado = true;
    // A crash shot's slow motion would otherwise be the speed that the pause gives back.
    if (Vekt_CrashCamera::OwnsTimeNow()) Vekt_CrashCamera::Instance()->EndSequenceImmediate();
    // A scale of 0.5 comes back as 0.5, but one already at 0 is saved as 1, or resuming would
    // leave the game frozen.
    s_EscalaAntes = Time::scale() > 0 ? Time::scale() : 1;
    Time::setScale(0);
    Audio::setPaused(true);

    if (TelaDePause::Existe())
        TelaDePause::AbrirTela();
    else if (configuracoes)
        configuracoes->Abrir();
}

void Pausa::Despausar() {
    if (!s_Pausado) return;
    s_Pausado = false;
    Time::setScale(s_EscalaAntes);
    Audio::setPaused(false);
}

void Pausa::VigiarOFechamento(Ref<TelaConfiguracoes> configuracoes) {
    if (!s_Pausado || TelaDePause::Aberta()) return;
    // A missing settings screen counts as closed.
    if (!configuracoes || !configuracoes->object()->activeInHierarchy()) Despausar();
}

} // namespace KelsaControles
