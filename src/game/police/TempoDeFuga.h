#pragma once

#include "engine/Prelude.h"
#include "engine/core/Text.h"

namespace engine {
class SoundClip;
}

namespace ZavivuvAzuv {

/// Times the player's escapes from the police.
class TempoDeFuga : public Behaviour {
public:
    /// Of the best time, in seconds.
    static constexpr std::string_view k_Chave = "ZavivuvAzuv.recordeDeFuga";

    /// 75.36 gives "01:15.3".
    static std::string Formatar(float segundos) {
        const int decimos = std::max(0, math::floorToInt(segundos * 10));
        return text::format("{0:00}:{1:00}.{2}", decimos / 600, decimos / 10 % 60, decimos % 10);
    }

    /// Three rising notes for a beaten record, made on first use.
    static Asset<SoundClip> ToqueDoRecorde();
};

} // namespace ZavivuvAzuv
