#pragma once

#include "engine/core/DateTime.h"
#include "engine/ui/Sprite.h"
#include "game/economy/panels/MarcadorDaPorta.h"
#include "game/vehicles/CatalogoDeVeiculos.h"

namespace KelsaEconomia {

class PainelDoBanco;

/// The bank in the city: its door, its daily reminders and its routes. It exists only with financing switched on.
class GerenteDoBanco : public Behaviour {
public:
    static constexpr std::string_view NomeNaCena = "BancoRuv";
    static constexpr std::string_view NomeDaPorta = "BancoRuvPorta";

    static Ref<GerenteDoBanco> Instancia();
    // False when there is no bank.
    static bool PontoNoMapa(Vec3& ponto);
    static bool Porta(Vec3& ponto);
    /// Shows today's reminder, if there is one.
    static void AvisarAgora();
    /// Returns a sentence on where the player finds it.
    static std::string EntregarNaGaragem(const KelsaVeiculos::CatalogoDeVeiculos::Veiculo* v);
    // False when the place is missing.
    static bool RotaAteOBanco();
    static bool RotaAteAGaragem();
    static bool RotaAteAAutoescola();

    static void Criar();
    static void NoBoot();
    static void Zerar();

    void Abrir();

    void onCreate();
    void onStart();
    void onUpdate();
    void onPause(bool pausado);
    void onDestroy() { m_Marcador.Apagar(); }

private:
    void OlharORelogio();
    void OferecerNaPorta();

    Ref<PainelDoBanco> m_Painel;
    MarcadorDaPorta m_Marcador;
    Asset<Sprite> m_Icone;
    DateTime m_Dia;
    // In unscaled time.
    float m_ProximoRelogio = 0;
    float m_AvisarEm = math::kInfinity;
    float m_ProximaBusca = 0;
    int m_Buscas = 0;
};

} // namespace KelsaEconomia
