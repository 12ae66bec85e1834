#pragma once

#include "engine/Prelude.h"

#include "engine/ui/Ui.h"
#include "game/ads/Anuncios.h"

namespace KelsaInicio {

/// Waits a few seconds for the app-open advert, and says in a box how that is going.
class AnuncioDeAbertura : public Behaviour {
public:
    static Ref<AnuncioDeAbertura> Montar(const SceneEntity* pai, Asset<Font> fonteDaMarca);

    /// Ends once the advert was shown, skipped or given up. A failure stays on the screen.
    Routine Aguardar();

    void onUpdate();
    void onDestroy();

private:
    void AtualizarContagemDaAbertura(int segundos);
    void MostrarStatusDaAbertura(std::string_view texto, Color cor);
    void AoFalhar();
    void AoTerminar();

    Ref<Button> m_StatusDaAbertura;
    Ref<Label> m_TextoDaAbertura;
    KelsaAnuncios::TesteDeValidade m_ValidadeDaAbertura;
    int m_SegundosDaAbertura = -1;
    bool m_AguardandoAbertura = false;
    bool m_FalhouAbertura = false;
};

} // namespace KelsaInicio
