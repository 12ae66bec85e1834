#pragma once

#include "engine/Prelude.h"

namespace KelsaBikeIntegration {
class ItemDoMolejo;
}

namespace KelsaCelular {

class Celular;

/// The one item of the body spring that the adjust bar edits: the row last tapped in the app, kept between runs.
class EscolhaDoMolejo {
public:
    static constexpr const char* k_Chave = "KelsaMolejo.v1.item";

    /// The chosen item, else the catalogue's first; none only for an empty catalogue.
    static const KelsaBikeIntegration::ItemDoMolejo* Item();
    static void Escolher(const KelsaBikeIntegration::ItemDoMolejo* item);
    static bool NoCatalogo(const KelsaBikeIntegration::ItemDoMolejo* item);
    static void Zerar();
};

/// The body spring's adjust bar across the top of the screen while riding.
class BarraDoMolejo : public Behaviour {
public:
    static Ref<BarraDoMolejo> Instancia();
    /// Makes the bar for that phone when missing.
    static Ref<BarraDoMolejo> Garantir(Ref<Celular> celular);
    /// Closes the phone and shows the bar on that item.
    void Mostrar(const KelsaBikeIntegration::ItemDoMolejo* item);
    /// Switched on, whether or not something covers it now.
    bool Ativa() const;
    /// Switches it off.
    void Esconder();
};

} // namespace KelsaCelular
