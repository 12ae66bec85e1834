#pragma once

#include "engine/Prelude.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Key.h"
#include "game/vehicles/BotaoDeIgnicao.h"

class Vekt_CarController;
class Vekt_SceneManager;

namespace engine {
class Canvas;
}

namespace KelsaReboque {

class CarretinhaAvulsa;

/// Offers "ENGATAR" while the player's slow car has its hitch by a trailer's, and "SOLTAR" for the trailer it tows.
class ReboqueControle : public Behaviour {
public:
    static constexpr std::string_view k_NomeDoObjeto = "Controle de Reboque";

    float m_Alcance = 0.9f;            ///< m across the ground between the two hitches
    float m_AlturaMaxima = 1;          ///< m between them in height
    float m_VelocidadeParaEngatar = 6; ///< km/h
    float m_VelocidadeParaSoltar = 3;  ///< km/h
    Key m_Tecla = Key::G;
    PadButton m_BotaoDoPad = PadButton::West;
    /// Its letter on the pads that the game names.
    static constexpr const char* k_NomeDoBotaoDoPad = "X";
    std::string m_NomeDoEngateDoCarro = "f_hitch";
    Vec2 m_Ancora{1, 0.5f};
    Vec2 m_Posicao{-80, 160};
    float m_Tamanho = 100;

    static void Garantir();
    static void NoBoot();
    static Ref<ReboqueControle> Instancia() { return *s_Instancia; }

    /// The car's hitch node: the first named after `m_NomeDoEngateDoCarro`, else one made at its rear bumper.
    Ref<Transform> EngateDoCarro(Vekt_CarController& carro);
    Ref<CarretinhaAvulsa> Alvo() const { return m_Alvo; }
    bool Soltando() const { return m_Soltando; }
    Ref<Vekt_CarController> Carro() const { return m_Carro; }

    /// What the shown button and the key do.
    void Apertar();

    void onUpdate();
    void onDestroy();

private:
    Ref<Vekt_CarController> CarroDoJogador();
    void PorPorCima(std::string_view nome);
    void TestarOClique(std::string_view nome, Transform& botao);

    static Static<Ref<ReboqueControle>> s_Instancia;

    Transient<std::map<Ref<Vekt_CarController>, Ref<Transform>>> m_Engates;
    Transient<std::unique_ptr<KelsaVeiculos::BotaoDeIgnicao>> m_BotaoEngatar;
    Transient<std::unique_ptr<KelsaVeiculos::BotaoDeIgnicao>> m_BotaoSoltar;
    Ref<Vekt_SceneManager> m_Gerente;
    float m_ProximaProcuraDoGerente = 0;
    Ref<CarretinhaAvulsa> m_Alvo;
    Ref<Vekt_CarController> m_Carro;
    bool m_Soltando = false;
    Ref<Canvas> m_Canvas;
    Transient<std::map<std::string, Ref<Transform>, std::less<>>> m_Botoes;
    Transient<std::set<std::string, std::less<>>> m_Conferidos;
};

} // namespace KelsaReboque
