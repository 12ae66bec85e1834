#pragma once

#include "engine/Prelude.h"
#include "engine/core/Text.h"
#include "game/police/PainelDeTempo.h"

namespace engine {
class SoundClip;
} // namespace engine

namespace ZavivuvAzuv {

/// Times each pursuit and keeps the longest, with a panel at the top right and a banner for a beaten record.
class TempoDeFuga : public Behaviour {
public:
    /// Of the best time, in seconds.
    static constexpr std::string_view k_Chave = "ZavivuvAzuv.recordeDeFuga";
    static constexpr float k_DuracaoDoAviso = 3.2f;
    /// What a label shows: minutes, seconds and tenths.
    using Tripla = std::array<int, 3>;
    /// Nothing shown yet; no time gives it.
    static constexpr Tripla k_Nada{-1, -9, -1};

    /// A shorter time is no record.
    float MinimoParaRecorde = 5;
    Color CorDoTempo = Color::white();
    Color CorDoRecorde{1, 0.84f, 0.2f, 1};

    /// Seconds of the running escape; 0 when none.
    static float Atual();
    static float Recorde();
    static bool BateuNestaFuga();
    /// Record banners shown since the program started.
    static int Avisos();
    static Ref<TempoDeFuga> Instancia();
    /// The panel is on screen, fading in or out included.
    static bool Mostrando();
    /// From the top of the safe area, in the panel's units: under the compass strip, which crosses its column.
    static constexpr float k_Topo = 62;
    static constexpr float k_Altura = 66;

    /// Truncated, never rounded: 59.99 s is (0, 59, 9).
    static Tripla Partes(float segundos);
    /// 75.36 gives "01:15.3".
    static std::string Formatar(float segundos) {
        const Tripla p = Partes(segundos);
        return text::format("{0:00}:{1:00}.{2}", p[0], p[1], p[2]);
    }
    /// False when the label would read the same; otherwise the triple takes the new parts.
    static bool Mudou(float segundos, Tripla& mostrado);
    /// Three rising notes for a beaten record, made on first use.
    static Asset<SoundClip> ToqueDoRecorde();

    static void Zerar();

    void onCreate();
    void onUpdate();
    void onLateUpdate();
    void onPause(bool pausado);
    void onDestroy();

private:
    void Montar();
    void Terminar();
    void Avisar();
    void Gravar(bool salvar) const;

    PainelDeTempo m_Painel;

    bool m_Contando = false;
    float m_RecordeAntes = 0;
    float m_ProximaGravacao = 0;
    float m_AvisoDesde = -100;
    float m_Alpha = 0;
    Tripla m_MostradoAtual = k_Nada;
    Tripla m_MostradoRecorde = k_Nada;
    Tripla m_MostradoAntes = k_Nada;
    Tripla m_MostradoAgora = k_Nada;
};

} // namespace ZavivuvAzuv
