#pragma once

#include "game/hud/panels/Estado.h"
#include "game/hud/panels/kit/Montagem.h"
#include "game/hud/panels/widgets/R1250.h"

namespace KelsaPainel {

/// Only the ignition: nothing of it is stored.
class IgnicaoDaR1250 : public EstadoDoPainel {
public:
    static constexpr const char* k_Prefixo = "";
    static constexpr float k_EntreGravacoes = math::kInfinity;

    void Ler() override {}
    void Andar(float) override {}
};

/// A colour screen that is black until the ignition comes on.
class TelaDaR1250 : public Mostrador, public ComEstado<IgnicaoDaR1250> {
public:
    explicit TelaDaR1250(const Lugar& lugar);

private:
    void Desenhar(Ref<Moto> moto, const Leitura& leitura) override;

    Ref<UiGroup> m_Conteudo;
    Ref<FitaRpmR1250> m_Fita;
    Ref<NumeroR1250> m_Velocidade;
    Ref<Label> m_Marcha, m_Relogio;
    Ref<SimboloR1250> m_SetaEsquerda, m_SetaDireita, m_Farol, m_FarolNaTela;
    Ref<SimboloXre> m_Injecao;
    float m_Suave = 0;
};

} // namespace KelsaPainel
