#pragma once

#include "engine/Prelude.h"

namespace engine {
class JsonFields;
}

namespace KelsaUber {

/// The ride-hailing driver's career: recent ratings and the fare factor they earn, the five-star streak, cancellations,
/// police escapes, earnings and offers. Stored in the settings after every change.
class PerfilDoMotorista {
public:
    static constexpr std::string_view k_Chave = "KelsaUber.Perfil.v1";
    static constexpr int k_UltimasNotas = 30;
    /// Ratings needed before the average counts.
    static constexpr int CorridasParaTerNota = 3;

    struct Dados {
        std::vector<int32_t> Notas; ///< Oldest first, each 0..5.
        int32_t Corridas = 0;
        int32_t CincoEstrelas = 0;
        int32_t Sequencia = 0;
        int32_t MelhorSequencia = 0;
        int32_t Canceladas = 0;
        int32_t Fugas = 0;
        int64_t TotalCentavos = 0;
        std::string Dia; ///< "yyyy-MM-dd" of the day counters, on the local clock.
        int64_t HojeCentavos = 0;
        int32_t HojeCorridas = 0;
        int32_t Ofertas = 0;
        int32_t Aceites = 0;

        void fields(JsonFields& field);
    };

    static inline Static<Event<>> AoMudar;

    /// Loads on first use, then rolls the day.
    static Dados& D();

    static int Corridas() { return D().Corridas; }
    static int CincoEstrelas() { return D().CincoEstrelas; }
    /// Five-star rides in a row.
    static int Sequencia() { return D().Sequencia; }
    static int MelhorSequencia() { return D().MelhorSequencia; }
    static int Canceladas() { return D().Canceladas; }
    static int64_t TotalCentavos() { return D().TotalCentavos; }
    static int64_t HojeCentavos();
    static int HojeCorridas();

    static float Media();
    static bool TemNota();
    /// What the rating multiplies the fare by.
    static float FatorDaNota();
    static float BonusDaSequencia(int sequencia);
    /// What the next five-star ride would earn on top.
    static float BonusDaProxima();
    /// "NOVO", then the average as "4,87".
    static std::string TextoDaNota();
    static float TaxaDeAceitacao();

    static void ContarOferta();
    static void ContarAceite();
    static void ContarCancelamento(bool culpaDoMotorista);
    static void Registrar(int estrelas, int centavosPagos);

    static void Salvar();
    static void Esquecer();
    static void Avisar();
    static void VirarODia(Dados& d);
    static void Zerar();

private:
    static inline Static<std::optional<Dados>> s_Dados;
};

} // namespace KelsaUber
