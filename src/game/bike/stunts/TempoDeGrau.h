#pragma once

#include "engine/Prelude.h"

namespace engine {
class Canvas;
}

namespace KelsaBikeIntegration {

class LqmBikeDriveSource;
class TelaDoTempoDeGrau;

/// Times the player's wheelies and keeps the longest.
class TempoDeGrau : public Behaviour {
public:
    /// The record's key in the settings, in seconds.
    static constexpr std::string_view k_Chave = "KelsaBike.recordeDeGrau";

    /// Shorter wheelies are neither shown nor records.
    float SegundosParaMostrar = 15;
    float AnguloMinimo = 8;
    Color CorDoTempo = Color::white();
    Color CorDoRecorde{1, 0.84f, 0.2f};

    static Ref<TempoDeGrau> Instancia();
    /// Seconds of the present wheelie; 0 outside one.
    static float Atual();
    static float Recorde();
    /// Stays set until the next wheelie begins.
    static bool BateuNesteGrau();
    static bool Mostrando();
    /// "01:15.3"
    static std::string Formatar(float segundos);
    Ref<Canvas> Tela() const;

    static void Zerar();
    static void NoBoot();

    void onCreate();
    void onUpdate();
    void onLateUpdate();
    void onPause(bool pausado);
    void onDestroy();

private:
    static void Criar();
    Ref<LqmBikeDriveSource> MotoMontada();
    bool NoGrau();
    void Comecar();
    void BaterORecorde();
    void Terminar();
    void Gravar() const;

    Ref<TelaDoTempoDeGrau> m_Tela;
    Ref<LqmBikeDriveSource> m_Moto;
    float m_ProximaBusca = 0;
    bool m_Contando = false;
    float m_Desde = 0;
    float m_Atual = 0;
    bool m_Mostrando = false;
    bool m_Bateu = false;
    float m_Recorde = 0;
    float m_RecordeAntes = 0;
    float m_ProximaGravacao = 0; ///< Unscaled time.
};

} // namespace KelsaBikeIntegration
