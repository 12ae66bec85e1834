#pragma once

#include "engine/Prelude.h"

namespace engine {
class LowPassEffect;
class ReverbEffect;
class ReverbZone;
class SoundSource;
} // namespace engine

namespace KelsaSom {

/// Makes the place sound like itself: wind, city, forest and tunnel beds, scattered one-shots and the tunnel's echo.
class AmbienteSonoro : public Behaviour {
public:
    /// 0 in the open, 1 deep in a tunnel.
    static float PesoDoTunel();
    /// The echo's room level for that weight, in millibels.
    static int RoomDoEco(float peso);
    /// Sets the filter to the tunnel's echo, silent; the caller then drives its room level.
    static void AplicarPresetNoFiltro(Ref<ReverbEffect> filtro);

    static void NoBoot();
    static void CriarSozinho();

    void onCreate();
    void onLateUpdate();
    void onFocus(bool comFoco);
    void onPause(bool pausado);

private:
    static constexpr int k_RoomSemEco = -10000;
    static constexpr float k_CorteAberto = 22000;

    Ref<SoundSource> Camada(std::string_view chave, float& volumeBase, Ref<LowPassEffect>* abafador = nullptr);
    void MisturarCamadas(float dt);
    void Abafar();
    void AtualizarEco();
    void ConferirCamadas();
    void Retomar(Ref<SoundSource> camada);
    void EspalharToques();
    void AoSair();
    void AoVoltar(std::string_view motivo);

    Ref<SoundSource> m_Vento, m_Cidade, m_Mata, m_Tunel;
    float m_BaseVento = 1, m_BaseCidade = 1, m_BaseMata = 1, m_BaseTunel = 1;
    Ref<LowPassEffect> m_AbafaCidade, m_AbafaMata;
    Ref<ReverbZone> m_Eco;
    float m_PesoDoTunel = 0;
    float m_ProximoToqueCidade = 0;
    float m_ProximoToqueMata = 0;
    int m_RoomEscrito = k_RoomSemEco;
    float m_CorteEscrito = k_CorteAberto;
    double m_ProximaConferenciaDasCamadas = 0;
    double m_SaiuEm = -1; ///< Real time at which the game left the foreground.
    int m_CamadasRetomadas = 0;
};

} // namespace KelsaSom
