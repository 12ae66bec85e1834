#pragma once

#include "engine/Prelude.h"

#include <optional>

namespace engine {
class Animator;
class JsonFields;
} // namespace engine

namespace KelsaBikeIntegration {
class LqmBikeDriveSource;
}

namespace KelsaUber {

/// One body's measures, in metres at the body's own scale.
struct MedidaDaSkin {
    std::string Id;
    float Bunda = 0.14f;    ///< Hip above the seat surface, seated.
    float Cintura = 0.16f;  ///< Half the width of the hips.
    float Traseiro = 0.13f; ///< Hip joint to the back of the buttocks.
    float Barriga = 0.13f;  ///< Hip joint to the front of the belly.
    float Costas = 0.12f;
    float Peito = 0.13f;
    bool DaMalha = false; ///< Measured on the mesh rather than estimated.

    MedidaDaSkin Escalada(float s) const;
    void fields(JsonFields& field);
};

/// One bike model's seat, in the local space of its leaning frame (z forward, y up).
struct MedidaDaMoto {
    std::string Id; ///< The catalogue id, or a fragment of the bike object's name.
    bool Ok = false;
    std::string Motivo;
    float ZDoPiloto = 0;
    float YDoPiloto = 0;
    float AssentoDoPiloto = 0;
    float ZDoGarupa = 0;
    float AssentoDoGarupa = 0;
    float FimDoBanco = 0;
    bool TemPedaleiraE = false;
    bool TemPedaleiraD = false;
    Vec3 PedaleiraE{};
    Vec3 PedaleiraD{};
    float ZDoPerfil = 0;
    float PassoDoPerfil = 0.01f;
    /// Seat-top height at ZDoPerfil + i x PassoDoPerfil; below -100 or NaN where there is no seat.
    std::vector<float> Perfil;

    /// Lowest and highest seat-top between two z; NaN when no sample counts.
    float BaixoEntre(float z0, float z1) const;
    float TopoEntre(float z0, float z1) const;
    void fields(JsonFields& field);
};

/// The measured seats and bodies, from the optional resource "MedidasDaGarupa", and estimates of the bodies it lacks.
class MedidasDaGarupa {
public:
    static constexpr const char* Recurso = "MedidasDaGarupa";
    static constexpr int Versao = 1;

    struct Arquivo {
        int Versao = 0;
        std::vector<MedidaDaMoto> Motos;
        std::vector<MedidaDaSkin> Skins;
        void fields(JsonFields& field);
    };

    /// Read once a run; null when missing, unreadable or of another version.
    static const Arquivo* Dados();
    /// The defaults scaled by the humanoid's size, the waist from its upper legs; kept per skin and avatar.
    static MedidaDaSkin Estimar(const std::string& id, Ref<Animator> animador);
    /// The file's record for the skin, or the estimate, scaled to the body's size.
    static MedidaDaSkin Skin(const std::string& id, Ref<Animator> animador);
    /// The record whose id is the bike's catalogue id, else the longest that its top object's name contains.
    static const MedidaDaMoto* Moto(Ref<KelsaBikeIntegration::LqmBikeDriveSource> moto);
    /// Forgets the file, that it was looked for, and the estimates.
    static void Zerar();
    /// Reads this text in place of the resource, as though it were the resource; for tests.
    static void UsarTexto(std::optional<std::string> texto);
};

} // namespace KelsaUber
