#pragma once

#include "engine/Prelude.h"

#include "engine/ui/Ui.h"

namespace KelsaTrabalhos {
class MapaInterativo;
}

namespace KelsaUI {

/// The map of the pause screen, which can grow to fill the stage.
class PainelDoMapa : public Widget {
public:
    /// `cobertos` are hidden while the map is large.
    static Ref<PainelDoMapa> Montar(const SceneEntity* palco, std::vector<Ref<SceneObject>> cobertos);

    /// Small, and centred on the player.
    void Mostrar();
    void SetMapaLigado(bool ligado);
    void AtualizarLocal();
    bool MapaCheio() const { return m_MapaCheio; }
    void EncolherMapa() { MostrarMapaCheio(false); }

private:
    void MontarRodape();
    void AlternarMapa() { MostrarMapaCheio(!m_MapaCheio); }
    void MostrarMapaCheio(bool cheio);
    void AtualizarMapa();
    /// A tap marks a destination, as on the phone's map.
    void EscolheuDestino(Vec3 mundo);

    std::vector<Ref<SceneObject>> m_Cobertos;
    Ref<KelsaTrabalhos::MapaInterativo> m_Mapa;
    Ref<UiRect> m_AreaDoMapa, m_Rodape, m_BotaoAbrirMapa;
    Ref<Label> m_Local, m_TextoAbrirMapa, m_TituloDoPainel;
    bool m_MapaCheio = false;
};

} // namespace KelsaUI
