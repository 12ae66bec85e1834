#pragma once

#include "engine/Prelude.h"
#include "engine/ui/Ui.h"

namespace KelsaAnuncios {

/// The test provider's rewarded advert: a countdown, then a button that claims the reward.
class TelaDoAnuncioDeTeste : public Behaviour {
public:
    static constexpr int k_OrdemDaTela = 30000;

    void Comecar(Asset<Font> fonte, Callback<bool> fim);
    void Acabar(bool ganhou);

    void onUpdate();
    void onDestroy();

private:
    Ref<SceneObject> Botao(std::string nome, const Asset<Font>& fonte, std::string_view rotulo, Color cor, Vec2 pos,
                           Vec2 tam, bool ganha);

    Callback<bool> m_Fim;
    Ref<Label> m_Contagem;
    Ref<SceneObject> m_Receber;
    float m_Inicio = 0;
    bool m_Acabou = false;
};

} // namespace KelsaAnuncios
