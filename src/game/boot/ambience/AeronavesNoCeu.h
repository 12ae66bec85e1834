#pragma once

#include "game/boot/ambience/Voo.h"

namespace KelsaSom {

/// Sends the scene's plane and helicopter across the sky near the player from time to time.
class AeronavesNoCeu : public Behaviour {
public:
    /// For whoever borrows one; null when the scene has none of that name.
    static Ref<Transform> AeronaveDaCena(std::string_view nome, Quat& rotacaoAutorada);
    static void Suspender(std::string_view nome, bool suspenso);
    /// 0 by day, 1 at night.
    static float FatorDeNoite();

    static void NoBoot();
    static void CriarSozinho();
    /// Starts making the aircraft's sounds on workers beside the town: the city's first frame would start them, and
    /// the next one wait for them.
    static void PrepararOsSons();

    void onEnable() { Scenes::loaded.add(this, &AeronavesNoCeu::AoCarregarCena); }
    void onDisable() { Scenes::loaded.remove(this, &AeronavesNoCeu::AoCarregarCena); }
    void onUpdate();
    void onDestroy();

private:
    static Voo* Achar(std::string_view nome);
    void AoCarregarCena(Scene cena, LoadMode modo);
    void Procurar();

    std::vector<Aeronave> m_Aeronaves;
    Transient<std::deque<Voo>> m_Voos;
    bool m_Procurado = false;
    double m_ProximaConferenciaDoSom = 0;
    int m_SonsRetomados = 0;
};

} // namespace KelsaSom
