#pragma once

#include "engine/Prelude.h"
#include "engine/core/DateTime.h"
#include "engine/core/Json.h"
#include "game/police/Habilitacao.h"

namespace KelsaCnh {

/// One infraction the police registered.
struct Infracao {
    /// Local calendar ticks of the registration.
    int64_t Quando = 0;
    std::string Descricao;
    /// Where or by whom: a road block's place, "Abordagem policial".
    std::string Local;
    std::string Veiculo;
    int Centavos = 0;
    int Pontos = 0;
    /// The caller had already taken the fine from the wallet; nothing pays it later.
    bool Paga = false;
    /// The vehicle went to the impound yard.
    bool Removido = false;
    std::string Natureza = "Gravissima";

    /// Now, for a record without a date.
    DateTime Data() const;

    void fields(JsonFields& field) {
        field("Quando", Quando);
        field("Descricao", Descricao);
        field("Local", Local);
        field("Veiculo", Veiculo);
        field("Centavos", Centavos);
        field("Pontos", Pontos);
        field("Paga", Paga);
        field("Removido", Removido);
        field("Natureza", Natureza);
    }
};

/// The player's licence record: his infractions, the points they add, the suspension at 20 and the licence number.
/// Loaded on first use and saved on every change. Only `Registrar` adds to it.
class Prontuario {
public:
    static constexpr int LimiteDePontos = 20;
    static constexpr int PontosGravissima = 7;
    static constexpr int k_MaximoDeInfracoes = 60;
    static constexpr std::string_view k_Chave = "KelsaCnh.Prontuario.v1";

    /// As it is stored.
    struct Dados {
        /// Newest first.
        std::vector<Infracao> Infracoes;
        /// May pass the limit: the infraction that crosses it counts whole.
        int Pontos = 0;
        bool Suspensa = false;
        /// Local ticks of the last suspension; never cleared.
        int64_t SuspensaEm = 0;
        int Suspensoes = 0;
        /// 11 digits, the first never 0.
        std::string Numero;

        void fields(JsonFields& field) {
            field("Infracoes", Infracoes);
            field("Pontos", Pontos);
            field("Suspensa", Suspensa);
            field("SuspensaEm", SuspensaEm);
            field("Suspensoes", Suspensoes);
            field("Numero", Numero);
        }
    };

    /// After every change of the record.
    static Static<Event<>> AoMudar;

    /// Always records the infraction; its points count only while he holds a licence that is not suspended, and
    /// reaching the limit suspends it. Negative amounts count as 0, an empty severity as "Gravissima". A caller that
    /// takes the fine from the wallet does both under one `Settings::OneSave`, so that the payment, the entry and any
    /// suspension reach the disk together.
    static Infracao Registrar(std::string_view descricao, std::string_view local, std::string_view veiculo,
                              int centavos, int pontos, bool paga, bool removido, std::string_view natureza = {});

    static int Pontos();
    static bool Suspensa();
    static int Suspensoes();
    static const std::string& Numero();
    /// Points left before the suspension; 0 while suspended.
    static int Faltam();
    static const std::vector<Infracao>& Infracoes();
    static int64_t SuspensaEm();

    /// Passing any exam ends a suspension, with the points back at 0.
    static void AoAprovarNaAutoescola(KelsaAutoEscola::TipoDeAula tipo);
    /// Deletes the stored record; the next read starts a new one with a new number.
    static void Esquecer();

    static void Zerar();
    static void NoBoot();
};

} // namespace KelsaCnh
