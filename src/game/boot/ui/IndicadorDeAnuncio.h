#pragma once

#include "engine/Prelude.h"

#include "engine/ui/Ui.h"

namespace KelsaUI {

class SimboloDeAnuncio;

/// The "ADS" badge at the left of a button whose press shows an advert.
class IndicadorDeAnuncio : public Widget {
public:
    /// Shows or hides the badge, in the label's colour `cor`. The label makes room for it.
    static void Configurar(Ref<Button> botao, Ref<Label> rotulo, bool mostrar, Color cor);

private:
    void Construir(Ref<Label> rotulo);
    void Aplicar(bool mostrar, Color cor);
    void AbrirEspaco();
    void DevolverEspaco();

    Ref<Label> m_Rotulo;
    Ref<UiRect> m_Marca;
    Ref<SimboloDeAnuncio> m_Desenho;
    Ref<Label> m_Ads;
    Insets m_MargemOriginal;
    TextStyle m_EstiloOriginal;
    bool m_Mostrando = false;
};

} // namespace KelsaUI
