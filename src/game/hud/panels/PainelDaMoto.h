#pragma once

#include "game/hud/panels/Mostrador.h"

namespace KelsaPainel {

/// Puts a working display into the cluster of the bike that the player rides in first person.
class PainelDaMoto : public Behaviour {
public:
    static constexpr int kOrder = 31100; // After the first-person view, before the HUD.

    enum class Desenho { Vevir, Xre, Tft, Race, Tiger, R1250, Zj6, Africa, Mt };

    /// A flat face in the bike model's frame, in metres.
    struct Chapa {
        Vec3 Centro, Normal, Cima;
        Vec2 Face;
    };

    struct Encaixe {
        Desenho Planta;
        Chapa Tela;
        bool NoGuidao;
        Chapa Lcd = {}; ///< A second screen, on the bike that has one.
    };

    /// One total for all bikes.
    struct Hodometro {
        static double Km();
        static void Somar(float kmh, float dt);
    };

    static void NoBoot();
    /// By a fragment of the name; null for a bike that has not been measured.
    static const Encaixe* EncaixeDe(std::string_view nomeDaMoto);
    static float Kmh(Ref<Moto> moto);
    static Ref<SomDoMotor> RodaDoGiro(Ref<Moto> moto);

    void onLateUpdate();
    void onPause(bool pausado);
    void onQuit() { Gravar(); }
    void onDestroy() { Gravar(); }

private:
    static void Gravar();
    std::optional<Desenho> PlantaDe(Ref<Moto> moto);
    void Esconder();

    Ref<Moto> m_Moto;
    Transient<std::shared_ptr<IMostrador>> m_Tela;
    Ref<Transform> m_PainelVornisk;
    Ref<Moto> m_Perguntada;
    std::optional<Desenho> m_Planta;
};

void install();

} // namespace KelsaPainel
