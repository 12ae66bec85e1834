#pragma once

#include "engine/Prelude.h"

namespace KelsaControles {

/// Decides whether the player has a keyboard and a mouse. A desktop always has; a phone switches to them, once and for
/// good, when it turns out to be an emulator or a PC, or when either is attached or used. The touch HUD stays.
class ModoPC final : public Behaviour {
public:
    static constexpr int kOrder = -1100; // Before everything that asks.
    static constexpr const char* NomeDaTecla = "F1";

    /// What the system says about the device.
    struct Sinais {
        std::string Fingerprint, Modelo, Fabricante, Marca, Aparelho, Produto, Hardware, Placa;
        std::string Abis; ///< Joined with commas.
        std::string ArquiteturaJava;
        std::string PonteNativa;
        bool Qemu = false;
        std::string Arquivos; ///< The emulators whose files were found, joined with commas.
        bool PlayGamesPC = false;
        bool ChromeOS = false;
        bool HardwarePC = false;
    };

    /// Raised once, when a phone switches.
    static Static<Event<>> AoLigar;

    /// The game runs on a phone, or on something that passes for one.
    static bool ComoNoAparelho();
    /// Keyboard and mouse apply.
    static bool Ativo();
    /// They apply, on a phone.
    static bool NoAparelho();
    static bool Emulador();
    static const std::string& Motivo();
    /// The device was seen refusing to capture the pointer.
    static bool CapturaRecusada();
    static void NovaTentativaDeCaptura();

    /// Why the device counts as a PC or an emulator; nothing for an ordinary phone.
    static std::optional<std::string> Classificar(const Sinais& sinais);
    static Sinais LerSinais();

    static void CriarSozinho();

    void onCreate();
    void onStart() { DetectarNoAndroid(); }
    void onUpdate();
    void onFocus(bool comFoco);

private:
    static void Ligar(const std::string& motivo, bool emulador);
    static void DetectarNoAndroid();
    static void ConferirTecladoEMouse();
    static int SdkInt();
    static std::optional<bool> TemCapturaDoPonteiro();

    void DetectarPeloUso();
    void ConferirACaptura();
    void AvisarNaCidade();

    static Static<std::string> s_Diagnostico;

    // Unscaled times.
    std::optional<float> m_AvisarEm;
    std::optional<float> m_ConferirCapturaEm;
    bool m_AvisouNestaCena = false;
    bool m_EraTravado = false;
    std::optional<Vec2> m_UltimoMouse;
    int m_QuadrosDeMouse = 0;
};

} // namespace KelsaControles
