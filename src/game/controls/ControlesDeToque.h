#pragma once

#include "engine/Prelude.h"
#include "game/car/input/Vekt_Inputs.h"

class Vekt_CarController;

namespace Brivo_Pro {
class BikeInputProvider;
}

namespace KelsaBikeIntegration {
class CambioDaMoto;
class LqmBikeDriveSource;
} // namespace KelsaBikeIntegration

namespace KelsaUI {
class TelaConfiguracoes;
}

namespace onfoot {
class RunAbility;
}

namespace KelsaControles {

class AlavancaDeToque;
class BotaoDeToque;
class BotaoDoCambio;

/// Connects the on-screen controls to what the player is doing: it shows the group that belongs to it, and writes the
/// fingers' values into the bike, the car or the character. Any of its pieces may be missing.
class ControlesDeToque : public Behaviour {
public:
    static constexpr int kOrder = -20; // After the widgets; before the gearbox and the bike.

    // The groups that other features add their buttons to.
    static constexpr const char* k_GrupoDoVeiculo = "Controles do veiculo";
    static constexpr const char* k_GrupoAPe = "Controles a pe";

    enum class Contexto { APe, Carro, Moto, Escada };

    /// The pieces of the touch canvas.
    struct Pecas {
        Ref<SceneObject> Raiz; ///< The vehicle's group.
        Ref<SceneObject> ControlesDoPersonagem;
        Ref<SceneObject> GrupoRedondo;
        Ref<AlavancaDeToque> Redondo;
        Ref<SceneObject> GrupoHorizontal;
        Ref<AlavancaDeToque> Horizontal;
        Ref<SceneObject> GrupoSetas;
        Ref<BotaoDeToque> SetaEsquerda, SetaDireita;
        Ref<BotaoDeToque> Acelerar, Frear;
        Ref<SceneObject> GrupoGrau;
        Ref<BotaoDeToque> Grau;
        Ref<SceneObject> GrupoAPe;
        Ref<BotaoDeToque> Correr;
        Ref<BotaoDeToque> Pause;
        Ref<KelsaUI::TelaConfiguracoes> Configuracoes; ///< Opened by a pause that has no screen of its own.
        Ref<SceneObject> BotoesDoVkt;                  ///< The car's own touch buttons, which stay hidden.
    };

    /// One of the groups, from the first controller in the scene; null when there is none.
    static Ref<Transform> Grupo(std::string_view nome);

    void Preencher(const Pecas& pecas) { m_Pecas = pecas; }
    Contexto Onde() const { return m_Contexto; }
    /// Steering, -1..1, in the form that the player chose.
    float Virar() const;
    /// The share of the round stick's sideways travel that steers fully.
    float AlcanceDaCurvaNoRedondo() const { return math::clamp(m_AlcanceDaCurvaNoRedondo, 0.5f, 1); }
    /// The wheelie asked for, 0..1.
    float Diva() const;

    void onStart();
    void onUpdate();
    void onDisable();

private:
    Contexto Descobrir();
    void Trocar(Contexto onde);
    void Aplicar(Contexto onde);
    void MostrarOFormato(int tipo);
    void CuidarDaPausa();

    void AlimentarAMoto();
    void AlimentarOCambio();
    void SoltarAMoto();
    void LargarOCambio();

    void AlimentarOCarro();
    void EmbreagemDoCarro(Ref<Vekt_CarController> carro, const Vekt_Inputs& teclado);
    void SoltarEmbreagemDoCarro();
    void SoltarOCarro();

    void AlimentarOPersonagem();
    void ProcurarOCorrer();

    Pecas m_Pecas;
    float m_AlcanceDaCurvaNoRedondo = 0.85f; ///< The share of the round stick's sideways travel that steers fully.
    Ref<BotaoDoCambio> m_BotaoEmbreagem, m_BotaoMarchaCima, m_BotaoMarchaBaixo;

    Contexto m_Contexto = Contexto::APe;
    bool m_Sabe = false; ///< A context has been applied.
    int m_TipoMostrado = -1;
    bool m_ManualMostrado = false;

    Ref<KelsaBikeIntegration::LqmBikeDriveSource> m_Moto;
    Ref<Brivo_Pro::BikeInputProvider> m_EntradaDaMoto;
    Ref<KelsaBikeIntegration::CambioDaMoto> m_Cambio;
    float m_EmbreagemMinimaAte = -1;

    Ref<Vekt_CarController> m_Carro; ///< The one whose inputs are overridden.
    Vekt_Inputs m_EntradaDoCarro;    ///< What it is handed every frame.
    Ref<Vekt_CarController> m_CarroEmbreado;
    float m_EmbreagemDoCarro = 0;

    Ref<onfoot::RunAbility> m_Correndo;
    bool m_ProcurouOCorrer = false;
};

} // namespace KelsaControles
