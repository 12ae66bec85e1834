#pragma once

#include "game/vehicles/CatalogoDeVeiculos.h"
#include "game/vehicles/ZonaDaGaragem.h"

namespace KelsaVeiculos {

class PainelDaGaragem;

/// Why an action is refused, as a sentence for the player; nothing when it may go ahead.
using Recusa = std::optional<std::string>;

/// Gives the player his vehicles: spawns the chosen one as the city starts, fetches and stores the others, and
/// remembers what is parked inside a garage. A null zone means the one he was last seen in.
class GaragemDoJogador : public Behaviour {
public:
    static constexpr int kOrder = -32000; // The vehicle must exist before the rest of the city starts.
    static constexpr size_t Maximo = 2;   ///< Vehicles saved.

    using Veiculo = CatalogoDeVeiculos::Veiculo;

    struct Salvo {
        std::string id;
        Vec3 pos;
        float yaw = 0;

        void fields(JsonFields& field);
    };

    struct Estado {
        std::vector<Salvo> itens;
        std::string escolhaAplicada;

        void fields(JsonFields& field);
    };

    bool m_Spawnar = true;

    static Ref<GaragemDoJogador> Instancia();
    /// The first vehicle spawned for the player in this visit to the city, while it lasts.
    static Ref<SceneObject> Atual();
    /// Not on a bike, in a car, on the jet ski or up a ladder.
    static bool JogadorAPe();
    /// Empty when nothing is stored, or it is damaged.
    static Estado Ler();
    /// Spawns a copy of `modelo` as one of the player's vehicles, with no questions asked.
    static Ref<SceneObject> Nascer(const Veiculo& v, Ref<SceneObject> modelo, const Pose& lugar,
                                   const SceneEntity* pai = nullptr);
    static void Reiniciar();

    const Asset<CatalogoDeVeiculos>& Catalogo() const { return m_Catalogo; }
    /// The id itself when it is not in the catalogue.
    std::string NomeDe(std::string_view id) const;
    void Salvar();

    // Zones. Each answer may be null.
    const std::vector<ZonaDaGaragem>& Zonas() const { return m_Zonas; }
    const ZonaDaGaragem* Zona() const { return m_Zona; }
    /// That of his main house.
    const ZonaDaGaragem* ZonaPrincipal();
    const ZonaDaGaragem* ZonaDaMansao();
    const ZonaDaGaragem* ZonaQueContem(Vec3 ponto) const;
    /// `ZonaDaGaragem::Veiculos` of the current zone.
    int NaGaragem(std::vector<Ref<VeiculoDaGaragem>>* meus) const;
    /// Also makes the zone he is in the current one.
    bool JogadorDentro();

    // Actions. A refused one changes nothing.
    Recusa PorQueNaoPega(const Veiculo* v, bool paraAlugar, const ZonaDaGaragem* onde = nullptr);
    /// Spawns it. Renting it is the caller's step.
    Recusa Pegar(const Veiculo* v, bool alugado, const ZonaDaGaragem* onde = nullptr);
    Recusa PorQueNaoTraz(const Veiculo* v, const ZonaDaGaragem* onde = nullptr);
    /// Brings it in from wherever it was left.
    Recusa Trazer(const Veiculo* v, const ZonaDaGaragem* onde = nullptr);
    /// Takes it out of the world.
    Recusa Guardar(Ref<VeiculoDaGaragem> alvo);
    /// Takes out of the world what is neither bought nor financed, unless it is being ridden.
    void RecolherAlugadosExceto(std::string_view id);
    /// Drops the unused resources after the next frame.
    void PedirDescarga();
    /// A free spot, facing out, on the side away from the player where that has a way out.
    std::optional<Pose> LugarParaNascer(const ZonaDaGaragem& zona, const Veiculo& v,
                                        std::optional<Vec3> ondeOJogadorVaiEstar = std::nullopt);
    /// How high its root stands.
    float AlturaSobreOChao(const Veiculo& v);
    /// Why a gate may not close: someone else's vehicle stands in its garage.
    Recusa ImpedirOPortao(Ref<KelsaPortoes::PortaoBasculante> portao) const;

    GaragemDoJogador() = default;
    GaragemDoJogador(const GaragemDoJogador&) = delete; // It points into its own zones.

    void onCreate();
    void onStart();
    void onUpdate();
    void onPause(bool pausado);
    void onQuit();
    void onDestroy();

private:
    static void TornarAtualSeNaoHa(Ref<SceneObject> veiculo);

    void AcharAsZonas();
    void PrepararOEscolhido();
    void LevarParaAMansao();
    void Acordar();
    /// Of one vehicle, or with null of all, once their own start hooks have run.
    Routine ReaplicarControles(Ref<SceneObject> veiculo);
    Routine Descarregar();

    Asset<CatalogoDeVeiculos> m_Catalogo;
    std::vector<ZonaDaGaragem> m_Zonas;
    const ZonaDaGaragem* m_Zona = nullptr;
    const ZonaDaGaragem* m_ZonaDaCasaPadrao = nullptr;
    const ZonaDaGaragem* m_ZonaDaMansao = nullptr;
    bool m_ProcurouMansao = false;
    Ref<PainelDaGaragem> m_Painel;
    Ref<SceneObject> m_Espera; ///< Inactive, so that what is under it sleeps until the first frame.
    Ref<SceneObject> m_Nascendo;
    std::vector<Ref<VeiculoDaGaragem>> m_Meus;
    std::map<std::string, float> m_Alturas;
    std::string m_EscolhaAplicada;
    float m_ProximoSalvar = 0;
    float m_ProximaOlhada = 0;
    bool m_Pronto = false;
    bool m_DescargaPedida = false;
};

} // namespace KelsaVeiculos
