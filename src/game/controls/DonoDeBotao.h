#pragma once

#include "engine/Prelude.h"
#include "engine/ui/Placement.h"

namespace engine {
class Picture;
}

namespace KelsaControles {

class BotaoDeToque;

/// What the owners of the action buttons share. They outlive the city's touch canvas, so each builds its button again
/// whenever it is missing.
class DonoDeBotao : public Behaviour {
protected:
    /// True at most once every two seconds.
    bool HoraDeTentar();

    /// A touchable picture of that HUD art, not dressed yet.
    static Ref<Picture> NovaImagem(const Transform& grupo, const char* nome, const Placement& lugar, const char* arte);
    /// The button of that name wherever it has been moved to, else a new one in the vehicle's group; null without it.
    static Ref<BotaoDeToque> BotaoDoVeiculo(const char* nome, const Placement& lugar, const char* arte);

private:
    float m_ProximaTentativa = 0;
};

} // namespace KelsaControles
