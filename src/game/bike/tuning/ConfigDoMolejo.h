/*
 * Holds the spring's settings as a plain record that can be copied, compared field by field and
 * passed to the JSON layer. A single macro list gives the name and default of each number, and the
 * struct expands it twice: once to declare the floats and once to hand them to JsonFields under
 * the same names. A number added to the list therefore gets its field and its text key together.
 * To be adjustable it also needs an item in CatalogoDoMolejo::Criar, which repeats the default and
 * sets the range.
 */
#pragma once

#include "engine/Prelude.h"
#include "engine/core/Json.h"

namespace KelsaBikeIntegration {

// Every number of the spring's record, in the order of its text: name and default. "%" values are of the bike's own.
#define KELSA_NUMEROS_DO_MOLEJO(X)                                                                                     \
    X(Ligado, 0)                                                                                                       \
    X(Intensidade, 100)                                                                                                \
    X(Firmeza, 2.2f)                                                                                                   \
    X(Amortecimento, 45)                                                                                               \
    X(FrenteTras, 100)                                                                                                 \
    X(Curva, 100)                                                                                                      \
    X(Buracos, 100)                                                                                                    \
    X(Tronco, 100)                                                                                                     \
    X(Cabeca, 60)                                                                                                      \
    X(Limite, 6)                                                                                                       \
    X(NoGrau, 25)                                                                                                      \
    X(PrimeiraPessoa, 40)                                                                                              \
    X(Ginga, 0)                                                                                                        \
    X(RitmoDaGinga, 0.8f)                                                                                              \
    X(GingaAte, 60)                                                                                                    \
    X(RespostaDoCorpo, 100)                                                                                            \
    X(RapidezDaInclinacao, 100)                                                                                        \
    X(TroncoNaCurva, 100)                                                                                              \
    X(QuadrilNaCurva, 100)                                                                                             \
    X(BundaPraDentro, 100)                                                                                             \
    X(ContrapesoAndando, 100)                                                                                          \
    X(PeitoNaCurva, 100)                                                                                               \
    X(PeitoNoFim, 100)                                                                                                 \
    X(OmbrosAlinhados, 100)                                                                                            \
    X(Joelhos, 100)                                                                                                    \
    X(Debruco, 100)                                                                                                    \
    X(GrauRapidez, 100)                                                                                                \
    X(GrauPeito, 100)                                                                                                  \
    X(GrauBundaTras, 0)                                                                                                \
    X(GrauAlturaBunda, 0)                                                                                              \
    X(GrauContrapeso, 100)                                                                                             \
    X(GrauMinima, 100)                                                                                                 \
    X(GrauSubida, 100)                                                                                                 \
    X(GrauTroca, 100)                                                                                                  \
    X(GrauRespostaTronco, 100)                                                                                         \
    X(GrauNaFrente, 100)                                                                                               \
    X(GrauBundaAcompanha, 100)                                                                                         \
    X(GrauQuadrilGira, 0)                                                                                              \
    X(SalvarPeito, 0)                                                                                                  \
    X(SalvarBunda, 100)                                                                                                \
    X(SalvarRapidez, 100)                                                                                              \
    X(PuxadaBunda, 100)                                                                                                \
    X(PuxadaLevanta, 100)                                                                                              \
    X(PuxadaTronco, 100)                                                                                               \
    X(PuxadaLado, 100)                                                                                                 \
    X(PuxadaDuracao, 100)                                                                                              \
    X(PuxadaImpulso, 100)                                                                                              \
    X(PuxadaGolpe, 100)                                                                                                \
    X(PuxadaNaCurva, 100)                                                                                              \
    X(PuxadaNaCurvaDuracao, 100)                                                                                       \
    X(TrancoForca, 100)                                                                                                \
    X(TrancoMola, 100)                                                                                                 \
    X(TrancoBalanco, 100)                                                                                              \
    X(Cotovelos, 100)                                                                                                  \
    X(CotovelosNoGrau, 100)                                                                                            \
    X(CotovelosRapidez, 100)                                                                                           \
    X(CabecaRapidez, 100)                                                                                              \
    X(OlharLonge, 100)                                                                                                 \
    X(AlturaDoOlhar, 100)                                                                                              \
    X(CabecaNaRua, 100)                                                                                                \
    X(Drift, 100)                                                                                                      \
    X(DriftPeito, 100)                                                                                                 \
    X(Manobras, 100)                                                                                                   \
    X(BorrachaoSubida, 100)                                                                                            \
    X(BorrachaoTronco, 100)                                                                                            \
    X(RlTronco, 100)                                                                                                   \
    X(RlInercia, 100)                                                                                                  \
    X(RlTrancoDoFreio, 100)                                                                                            \
    X(RlBunda, 100)                                                                                                    \
    X(ReAltura, 100)                                                                                                   \
    X(ReTamanho, 100)                                                                                                  \
    X(ReRitmo, 100)

/// The stored settings of the rider's body spring: a profile name and 72 numbers. Its defaults leave the spring off
/// and every pose as the bike makes it.
struct ConfigDoMolejo {
    // A label beside the numbers, not something that selects them: changing a number leaves the
    // name as it was, and changing the name loads nothing. Code that edits a preset's values has
    // to update the name itself. The text equals the first entry of NomesDosPerfis, so a new
    // record carries the same name as CatalogoDoMolejo::Perfil(0).
    std::string Perfil = "PADRÃO";
// Turns an entry such as X(Firmeza, 2.2f) into the member float Firmeza = 2.2f. The type is float
// even for the on/off setting, stored as 0 or 1, because the catalogue reaches the fields through
// pointers of type float ConfigDoMolejo::*, and a bool or int member could not be used that way.
#define KELSA_CAMPO(nome, padrao) float nome = padrao;
    // Declares the 72 numbers in list order. The defaults appear again as Padrao in the catalogue,
    // for example 60 for Cabeca in both places. If the two drifted apart, a new record would start
    // from one number while Limitar fell back on the other. The entries bring their own
    // semicolons, so none follows the list.
    KELSA_NUMEROS_DO_MOLEJO(KELSA_CAMPO)
#undef KELSA_CAMPO

    ConfigDoMolejo Copia() const {
        // Gives a separate record with its own string and numbers, so a caller can try out changes
        // or keep an earlier state without touching this one.
        return *this;
    }

    // Names the record's members for the JSON layer, the profile first and then the numbers in
    // list order. No range is applied here, so a number outside an item's limits passes through as
    // it is; bringing it back is the work of ItemDoMolejo::Limitar. The method is not const, so
    // code holding a const record has to take a Copia before calling it.
    void fields(JsonFields& field) {
        // Written by hand because the list is for floats: an entry for the name would be declared
        // as a float by the first expansion.
        field("Perfil", Perfil);
// The # turns the name into text, so X(Firmeza, 2.2f) becomes field("Firmeza", Firmeza). The
// member's name is thus also its key, and renaming a member changes the stored format along with
// the code. The default goes unused in this expansion; it was already set when the record was
// made.
#define KELSA_CAMPO(nome, padrao) field(#nome, nome);
        // Expands to 72 calls, from Ligado to ReRitmo. Moving an entry in the list changes both
        // the order of these calls and the layout of the struct, but not the keys.
        KELSA_NUMEROS_DO_MOLEJO(KELSA_CAMPO)
#undef KELSA_CAMPO
    }
};

} // namespace KelsaBikeIntegration
