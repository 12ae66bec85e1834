#pragma once

#include "engine/Prelude.h"
#include "engine/input/Key.h"
#include "game/workshop/camera/CameraDaVadarez.h"

#include <memory>
#include <vector>

class Vekt_CarController;
class Vekt_SceneManager;

namespace engine {
class UiGroup;
}

namespace KelsaBikeIntegration {
class LqmBikeDriveSource;
}

namespace KelsaTrabalhos {
class MarcadoresDoTrabalho;
}

namespace KelsaVadarez {

class PainelDaVadarez;
class PecasDaMoto;
class PortaMalas;
class TuningDoCarro;
struct PecaDaMoto;

/// The town's workshop service: finds the workshop point, offers to open the screen on a vehicle parked there, keeps
/// the town's vehicles dressed in their saved looks, toggles a tuned car's stereo and tells the rest of the game that
/// the screen is up. One hidden object, kept for the whole run.
class Vadarez : public Behaviour {
public:
    // ---- Static: read by the whole game ----------------------------------------------------------------------------

    static bool Aberta();
    /// False, with a zero point, without the service.
    static bool PontoNoMapa(Vec3& ponto);
    /// The key went down this frame; letters and Escape through the keyboard device when there is one.
    static bool Apertou(engine::Key tecla);
    /// Switches a tuned car's stereo, and saves that with the car while the screen is closed.
    static void AlternarSom(Ref<TuningDoCarro> tuning);
    static void CriarSozinho();
    static void NoBoot();
    static void AoCarregarCena(Scene cena, LoadMode modo);
    static Ref<Vadarez> Instancia();

    // ---- Called by the workshop screen -----------------------------------------------------------------------------

    void Fechar();
    void PedirAbrir();
    void AlternarSomDoCarro();
    void Vista(CameraDaVadarez::Vista vista);
    void VistaDaPeca(const PecaDaMoto* peca);
    bool Abrir(Vekt_CarController* carro);
    bool AbrirMoto(Ref<KelsaBikeIntegration::LqmBikeDriveSource> ponte);
    void EsconderOHud(bool esconder);

    // What is open, for the driver and the tests.
    Ref<Vekt_CarController> Carro() const { return m_Carro; }
    Ref<PecasDaMoto> Moto() const { return m_Moto; }
    Ref<PainelDaVadarez> Painel() const { return m_Painel; }
    Ref<CameraDaVadarez> Camera() const { return m_Camera; }
    Vec3 Ponto() const { return m_Ponto; }

    void onCreate();
    void onUpdate();
    void onDestroy();

private:
    inline static Ref<Vadarez> s_Instancia;

    engine::Key m_Tecla = engine::Key::O;
    engine::Key m_TeclaDoSom = engine::Key::H;
    float m_Raio = 6;
    float m_Velocidade = 8;
    Vec3 m_PosicaoPadrao{352, 4, 578.3f};
    std::vector<std::string> m_NomesNaCena{"Vadarez", "Ponto da Vadarez"};
    Vec3 m_Ponto{};
    bool m_TemPonto = false;
    Ref<Vekt_SceneManager> m_Gerente;
    float m_ProximoGerente = 0;
    int m_VersaoDaFrota = -1;
    float m_ProximoMarcador = 0;
    Ref<Vekt_CarController> m_Carro;
    Ref<TuningDoCarro> m_Tuning;
    std::shared_ptr<PortaMalas> m_Porta;
    Ref<PecasDaMoto> m_Moto;
    Ref<KelsaBikeIntegration::LqmBikeDriveSource> m_PonteDaMoto;
    float m_ProximaMoto = 0;
    bool m_Aberta = false;
    bool m_SoltouOCursor = false;
    std::vector<Ref<engine::UiGroup>> m_Escondidos;
    std::vector<bool> m_EscondidosCriados;
    Ref<PainelDaVadarez> m_Painel;
    Ref<CameraDaVadarez> m_Camera;
    Ref<KelsaTrabalhos::MarcadoresDoTrabalho> m_Marcadores;
    Callback<> m_DescerDoVeiculo;
    Ref<Vekt_CarController> m_CarroPedido;
    Ref<KelsaBikeIntegration::LqmBikeDriveSource> m_MotoPedida;
    Ref<Vekt_CarController> m_CarroPerto;
    Ref<KelsaBikeIntegration::LqmBikeDriveSource> m_MotoPerto;
    Ref<SceneObject> m_Jogador;
    float m_ProximaProcura = 0;
    bool m_ControleAntes = false;
    Callback<> m_PedirAbrir;

    void AcharOPonto();
    static Vec3 NoChao(Vec3 ponto);
    void ReaplicarSalvos();
    void ReaplicarMotos();
    Ref<Vekt_CarController> CarroDoJogador();
    static Ref<KelsaBikeIntegration::LqmBikeDriveSource> MotoDoJogador();
    void Fechado();
    void Aberto();
    void VeiculoNaVadarez();
    bool AbrirOQueEstaPerto();
    void ManterOCursorSolto();
    void PedirDescer(bool pedir, Ref<Vekt_CarController> carro, Ref<KelsaBikeIntegration::LqmBikeDriveSource> moto);
    void DescerDoVeiculo();
    /// What opening does the same on a car and a bike: round buttons and markers away, the cursor freed.
    void AoAbrir();
    void Marcador(const Transform* sujeito);
};

} // namespace KelsaVadarez
