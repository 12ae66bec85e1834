#pragma once

#include "engine/Prelude.h"
#include "game/bike/rider/MotoCongelada.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Material;
class MeshRenderer;
class Renderer;
class RigidBody;
} // namespace engine

namespace Brivo_Pro {
class BrivoBikeController;
}

namespace KelsaBikeIntegration {
class LqmBikeDriveSource;
class LqmBikeEngineSound;
} // namespace KelsaBikeIntegration

namespace KelsaVadarez {
class PecasDaMoto;
}

namespace KelsaLavaRapido {
class SujeiraDoVeiculo;
}

namespace KelsaMissaoMotoca {

/// Turns an ordinary "MT07" into the story mission's wrecked bike: dusty and muddy, parts missing, an engine that
/// won't start, unridable until the mission releases it, at walking pace where it lets the player push it along.
class MotoDoMotoca : public Behaviour {
public:
    /// The id under which the bike is registered with the trailers and scenes.
    static constexpr std::string_view NomeNaCena = "MotoDoMotoca";
    /// The dirt model's overlay renderers.
    static constexpr std::string_view k_Camada = "Sujeira (lava-rapido)";

    /// While true an unfrozen, unreleased mission bike may be mounted (the loading scene sets it).
    static inline Static<bool> PodeMontarNaCena{false};

    /// The mission bike, made from the catalogue's "MT07" at the point and heading when there is none yet.
    static Ref<MotoDoMotoca> Criar(Vec3 posicao, float yaw);
    static Ref<MotoDoMotoca> Atual();
    /// The mission bike's component on the object or one of its parents.
    static Ref<MotoDoMotoca> De(const SceneEntity* objeto);
    /// The object is the wrecked bike or a part of it; the workshop, the partner and the stuck-bike pull leave it.
    static bool EhDoMotoca(const SceneEntity* objeto);
    /// Why that vehicle cannot be ridden yet, if it is this bike.
    static std::optional<std::string> Bloqueia(Ref<SceneObject> veiculo);
    static std::string MotivoParada();
    /// Its drive source while ridden and no mission scene runs.
    static Ref<KelsaBikeIntegration::LqmBikeDriveSource> MontadaAgora();

    Ref<KelsaBikeIntegration::LqmBikeDriveSource> Ponte() const;
    Ref<KelsaBikeIntegration::LqmBikeEngineSound> Motor() const;
    Ref<RigidBody> Corpo() const;
    Ref<KelsaVadarez::PecasDaMoto> Pecas() const;
    Ref<KelsaLavaRapido::SujeiraDoVeiculo> Sujeira() const;
    Ref<Brivo_Pro::BrivoBikeController> Controlador() const;
    bool Congelada() const;
    bool Liberada() const;
    bool Solta() const;

    /// Between the wheels, where the scenes aim.
    Vec3 Centro() const;
    /// Forward on the ground plane, normalised.
    Vec3 Frente() const;
    /// Stands it upright at the point and heading; true when the drive source did it.
    bool PorEmPe(Vec3 ponto, float yaw, bool congelar);
    void Tombar(Vec3 ponto, float yaw, float lado);
    /// Still settling where Tombar put it, before it lies down.
    bool Tombando() const { return m_Tombando.isRunning(); }
    void Sujar(float nivel);
    void Tingir();
    std::vector<std::string> EscolherPecasQueFaltam();
    Routine Faltar(std::vector<std::string> ids, int jaPostas);
    void Por(std::string_view peca);
    bool CaixaDa(std::string_view peca, Bounds& caixa) const;
    void Congelar();
    void Descongelar();
    void Segurar(bool segurar);
    /// Released by the mission: it starts and can be ridden.
    void Liberar();
    void SujeiraSegueAsPecas();
    /// A self-check: visible dirt overlays showing dirt where their part is hidden.
    int SujeiraBoiando() const;

    /// Program start.
    static void NoBoot();
    /// Keeps only the renderers of removable parts with options that are shown as the model is built.
    static void SoOModeloMontado(KelsaVadarez::PecasDaMoto& pecas);
    /// Lets the front go missing, though an ordinary bike cannot lose it.
    static void FrenteQueSai(KelsaVadarez::PecasDaMoto& pecas);

    void onCreate();
    void onUpdate();
    void onPhysicsStep();
    void onDestroy();

private:
    Routine CongelarDepois();
    Routine TombarDepois(float lado);
    void AcharAsCamadas();

    static inline Static<Ref<MotoDoMotoca>> s_Atual;

    Ref<KelsaBikeIntegration::LqmBikeDriveSource> m_Ponte;
    Ref<Brivo_Pro::BrivoBikeController> m_Lqm;
    Ref<RigidBody> m_Corpo;
    Ref<KelsaVadarez::PecasDaMoto> m_Pecas;
    Ref<KelsaLavaRapido::SujeiraDoVeiculo> m_Sujeira;
    KelsaBikeIntegration::MotoCongelada m_Gelo;
    RoutineHandle m_Tombando;
    bool m_Liberada = false;
    float m_ProximaTinta = 0;
    Ref<KelsaBikeIntegration::LqmBikeEngineSound> m_Motor;
    uint8_t m_PresoPeloSegurar = 0;
    Transient<std::map<Ref<Renderer>, std::vector<Asset<Material>>>> m_SujeiraOriginal;
    Transient<std::set<const Material*>> m_Tingidos;
    /// Reused by the passes once a second, which then allocate nothing.
    Transient<std::vector<Ref<MeshRenderer>>> m_Camadas;
};

} // namespace KelsaMissaoMotoca
