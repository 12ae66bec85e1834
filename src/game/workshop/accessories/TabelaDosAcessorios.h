#pragma once

#include "engine/Prelude.h"

namespace KelsaVadarez {

/// Where the shared mirrors and hand guards sit on each bike model that can wear them, and how the workshop camera
/// frames them. Built once, before its first use, and never changed.
class TabelaDosAcessorios {
public:
    /// One mesh placed on one bike.
    struct Item {
        std::string_view Peca;  ///< "retrovisor" or "protetor".
        std::string_view Opcao; ///< "a" to "g" for mirrors, "com" for the hand guards.
        std::string_view No;    ///< The mesh's name in the shared model.
        bool Esquerdo = false;
        bool NoCorpo = false; ///< On the body, not the handlebar.
        bool TemSeta = false; ///< Carries a turn-signal point.
        Vec3 Pos;
        Vec3 Esc = Vec3::one();
        Vec3 SetaPos;
        Vec3 SetaFrente;
        Quat Rot;
    };

    /// One bike model.
    struct Moto {
        std::string_view Id; ///< Compared ignoring case.
        std::string_view Retrovisores;
        bool Protetor = false;
        bool CameraDoRetrovisorNoCorpo = false;
        Vec3 CameraDoRetrovisor;
        Vec3 CameraDoProtetor;
        float TamanhoDoRetrovisor = 0;
        float TamanhoDoProtetor = 0;
        std::vector<Item> Itens;

        /// The placement of that part, option and side; none when the bike has no such item.
        const Item* DaTabela(std::string_view peca, std::string_view opcao, bool esquerdo) const;
    };

    /// The first bike whose id equals this one, case ignored; none for an empty or unlisted id.
    static const Moto* Da(std::string_view id);
    static const std::vector<Moto>& Motos();
};

} // namespace KelsaVadarez
