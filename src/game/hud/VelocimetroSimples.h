#pragma once

#include "engine/Prelude.h"

namespace engine {
class Canvas;
class Graphic;
class Label;
class UiGroup;
} // namespace engine

namespace KelsaBikeIntegration {
class LqmBikeDriveSource;
}

namespace KelsaHud {

/// The pill at the top of the screen with the speed and the gear of the player's vehicle, and the engine's warning
/// lamp. It replaces the car's own gauge.
class VelocimetroSimples : public Behaviour {
public:
    static void CriarSozinho();

    /// The room that it takes below the top edge, for panels that make way; 0 with nothing to show.
    static float Altura();
    static bool Visivel();
    /// "52 KM/H | 3"; empty until there has been a reading.
    static std::string TextoAtual();

    void onCreate();
    void onLateUpdate();

private:
    struct Leitura {
        float Kmh = 0;
        std::string Marcha;
        bool Recusada = false; ///< A shift was just refused.
        Ref<KelsaBikeIntegration::LqmBikeDriveSource> Moto = nullptr;
    };

    void Montar();
    void AoCarregar(Scene cena, LoadMode modo);
    void EsconderOMostradorAntigo();
    static std::optional<Leitura> Ler();
    void Mostrar(const Leitura& leitura);

    Ref<Canvas> m_Canvas;
    Ref<UiGroup> m_Grupo;
    Ref<Label> m_Velocidade;
    Ref<Label> m_Marcha;
    Ref<SceneObject> m_FundoDaInjecao;
    Ref<Graphic> m_Injecao;
    bool m_Lendo = false;
    int m_UltimaVel = -1;

    Ref<SceneObject> m_MostradorAntigo;
    int m_TentativasDoMostrador = 0;
    float m_ProximaBusca = 0;
};

} // namespace KelsaHud
