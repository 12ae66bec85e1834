#pragma once

#include "engine/Prelude.h"

namespace KelsaBikeIntegration {
class LqmBikeDriveSource;
}

namespace KelsaUber {
class PassageiroDeMoto;
}

namespace KelsaParceiro {

/// The partner who follows the player.
class ParceiroDoJogador : public Behaviour {
public:
    /// Null while there is no partner.
    static Ref<Behaviour> Corpo();
    /// That body is the partner's: he joins the bike's tricks on the pillion.
    static bool EhOParceiro(const KelsaUber::PassageiroDeMoto* passageiro);

    static inline Static<Event<>> Mudou;
    static inline Static<Ref<ParceiroDoJogador>> s_Instancia;

    std::string m_Skin; ///< Empty without a partner.
    std::string m_Situacao;
    std::vector<std::string> m_Candidatos;

    /// Null outside the city.
    static Ref<ParceiroDoJogador> Instancia();
    /// While the partner is still to come his app says so, rather than send the player into the city.
    static bool AindaPorVir();
    /// The partner's character id; empty without one.
    static std::string Skin();
    static std::string NomeDe(const std::string& skin);
    static std::string Situacao();
    static std::vector<std::string> Candidatos();
    /// Returns the refusal, or nothing when he comes.
    static std::string Chamar(const std::string& skin);
    static void Dispensar();
    /// The partner rides pillion on that bike.
    static bool GarupaOcupada(Ref<KelsaBikeIntegration::LqmBikeDriveSource> moto);
    /// He is around: rides are refused while he is.
    static bool Ativo();
    // The same locks on the player's bike as a ride passenger's.
    static bool TravaAMoto();
    static bool SeguraADescida(Ref<KelsaBikeIntegration::LqmBikeDriveSource> moto);
    static bool BloqueiaMontar(Ref<KelsaBikeIntegration::LqmBikeDriveSource> moto);
};

} // namespace KelsaParceiro
