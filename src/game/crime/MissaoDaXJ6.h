#pragma once

#include "engine/Prelude.h"

#include "game/crime/LugaresDaXJ6.h"

namespace KelsaXJ6 {

/// Runs the stolen-bike mission.
class MissaoDaXJ6 : public Behaviour {
public:
    /// It holds the player's input.
    static bool Interagindo();
    static Ref<MissaoDaXJ6> Instancia();
    bool SoltarMotoGuardada();

    enum class Fase : int32_t { Procurar, Micha, Montar, Fugir };
    Fase Estado = Fase::Procurar;
    /// Null until the mission has its places.
    std::shared_ptr<LugaresDaXJ6> Locais;
    /// It shows an action on its bottom strip.
    bool TemAcaoNaTarja() const;
    /// A bike stands on the chop-shop bench or a parts pile lies there: where, and how far to keep away.
    static bool BancadaEmUso(Vec3& centro, float& raio);

    void onCreate();
    void onDestroy();
};

} // namespace KelsaXJ6
