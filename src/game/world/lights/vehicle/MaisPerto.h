#pragma once

#include "engine/Prelude.h"

namespace KelsaLuzes {

/// The `N` lamps of `lampadas` nearest `daqui` within `alcance`, nearest first, empty places last; `onde` gives a
/// lamp's place, or nothing to leave it out. So smoke takes only the few lamps that the camera sees it in.
template <size_t N, class Lista, class Onde>
auto MaisPerto(const Lista& lampadas, Vec3 daqui, float alcance, Onde onde) {
    using Lampada = std::remove_cvref_t<decltype(*lampadas.begin()->get())>;
    std::array<std::pair<float, const Lampada*>, N> perto;
    perto.fill({math::square(alcance), nullptr});
    for (const auto& lampada : lampadas) {
        if (!lampada) continue;
        const std::optional<Vec3> ali = onde(*lampada);
        if (!ali) continue;
        const float longe = (*ali - daqui).lengthSquared();
        if (longe >= perto.back().first) continue;
        perto.back() = {longe, lampada.get()};
        std::ranges::sort(perto, {}, &std::pair<float, const Lampada*>::first);
    }
    std::array<const Lampada*, N> achadas;
    std::ranges::transform(perto, achadas.begin(), &std::pair<float, const Lampada*>::second);
    return achadas;
}

} // namespace KelsaLuzes
