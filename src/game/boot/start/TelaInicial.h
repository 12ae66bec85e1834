#pragma once

#include "engine/Prelude.h"

#include "game/boot/Cenas.h"
#include "game/boot/start/DetectorDeDns.h"
#include "game/boot/start/PainelDosTermos.h"

namespace engine {
class SoundClip;
}

namespace KelsaInicio {

class VisualDeCarregamento;

/// The start scene. While the menu loads behind it, it goes through the terms of use, the fiction notice, the warning
/// about an advert-blocking resolver, advert consent and the app-open advert, each only when it is due.
class TelaInicial : public Behaviour {
public:
    Asset<Font> m_FonteDaMarca;
    Asset<SoundClip> m_MusicaDoCarregamento;
    DadosDosTermos m_Termos;
    float m_EsperaMaximaDoDns = 4;    ///< Seconds, from the creation of this screen.
    bool m_SimularDnsAdGuard = false; ///< For looking at the warning.
    std::string m_ProximaCena = KelsaBoot::k_CenaDoMenu;

    static bool TermosAceitos();
    static bool AvisoDeFiccaoVisto();

    void onCreate();
    Routine onStart() { return Sequencia(); }
    void onUpdate();

private:
    void MontarBase();
    Routine Sequencia();
    /// Fades from the panel on show, if any, to this one, and waits until the player has dealt with it.
    Routine Apresentar(Ref<PainelDoInicio> painel);
    Routine AvisarDoDns();
    Routine PassarPelosAnuncios();
    Routine AbrirOMenu();

    Ref<VisualDeCarregamento> m_Visual;
    Ref<UiRect> m_Conteudo;
    Ref<UiGroup> m_GrupoDaMarca;
    Ref<UiGroup> m_Cortina;
    Ref<PainelDoInicio> m_PainelNaTela;
    std::shared_ptr<SceneLoad> m_Carga;
    DetectorDeDns::Verificacao m_VerificacaoDeDns;
    double m_InicioDaVerificacao = 0;
};

} // namespace KelsaInicio
