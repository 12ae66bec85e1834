#pragma once

#include "engine/Prelude.h"
#include "game/vehicles/CatalogoDeVeiculos.h"

#include <array>
#include <vector>

namespace engine {
struct RayHit;
}

namespace KelsaDrone {

class ChaveDoDrone;

/// The city's hunt for the five keys: it reads their places, shows the keys only while a drone flies, takes those
/// the drone comes near and, at the fifth, ends the flight and gives the reward. Its progress is the registry's.
class MissaoDoDrone : public Behaviour {
public:
    static constexpr float RaioDePegar = 2.2f;
    static constexpr float AlturaSobreOChao = 1.3f;

    static Ref<MissaoDoDrone> Instancia() { return *s_Instancia; }
    static Ref<MissaoDoDrone> Garantir();
    static void NoBoot();

    /// Takes every key within reach of the drone.
    void Conferir(Vec3 drone);
    /// Brings the key objects back in line with the registry.
    void Recarregar();
    /// In key order; a place that was not found has x NaN.
    const std::vector<Vec3>& Pontos() const { return m_Pontos; }
    /// A key without a place counts as taken.
    const std::vector<bool>& Pegas() const { return m_Pegas; }
    bool Concluindo() const { return m_Concluindo; }
    const Ref<ChaveDoDrone>& Chave(int i) const { return m_Chaves[static_cast<std::size_t>(i)]; }

    /// The place raised to at least `AlturaSobreOChao` above the ground below it, never lowered.
    static Vec3 AcimaDoChao(Vec3 ponto);

    void onCreate();
    void onUpdate();
    void onDestroy();

private:
    void LerPontos();
    void CriarChaves();
    Routine Concluir();

    static inline Static<Ref<MissaoDoDrone>> s_Instancia;

    std::vector<Vec3> m_Pontos;
    std::vector<bool> m_Pegas;
    std::array<Ref<ChaveDoDrone>, 5> m_Chaves;
    bool m_Concluindo = false;
    bool m_Mostrando = false;
};

/// Keeps the hunt present in the city, delivers a reward that was owed, and starts a flight once the phone is away.
class GerenteDoDrone : public Behaviour {
public:
    static void Instalar();
    static void NoBoot();
    /// The drone app's fly button, after it has closed the phone.
    static void VoarDepoisDoCelular();
    static Ref<GerenteDoDrone> Instancia() { return *s_Instancia; }

    void onUpdate();
    void onDestroy();

private:
    static void AoEntrarNaCidade();
    Routine Voar();

    static inline Static<Ref<GerenteDoDrone>> s_Instancia;
    float m_Proxima = 0;
};

/// The hunt's reward bike: found in the catalogue, unlocked, celebrated, or owed until the catalogue holds it.
class DesbloqueioDaAfricana {
public:
    static constexpr std::string_view Pendente = "KelsaDrone.v1.africanaPendente";

    /// The first catalogue vehicle, stolen ones aside, whose id or name contains "africa"; a copy.
    static std::optional<KelsaVeiculos::CatalogoDeVeiculos::Veiculo> Moto();
    /// Upper-cased, or "AT1100" without one.
    static std::string NomeDaMoto();
    /// Delivers the reward and plays the celebration.
    static void Desbloquear();
    /// Delivers the reward, or records it as owed.
    static void Entregar();
    static void EntregarPendente();
    /// Five keys taken and the hunt never concluded (the game stopped before the reward): deliver it now, without
    /// the celebration.
    static void TerminarInterrompida();
    /// The bike was once on open sale: one he bought or rented then stays found, in his lists.
    static void ManterJaDele();
};

} // namespace KelsaDrone
