#pragma once

#include "engine/Prelude.h"
#include "game/police/Habilitacao.h"

namespace engine {
class SoundClip;
}
namespace onfoot {
class CharacterMotor;
}
namespace KelsaBikeIntegration {
class LqmBikeDriveSource;
}
namespace KelsaCarIntegration {
class VektDriveSource;
}
namespace KelsaTrabalhos {
class MarcadoresDoTrabalho;
}
namespace KelsaVeiculos {
class ZonaSemTrafego;
}

namespace KelsaAutoEscola {

class BatidaDoExame;
enum class TipoDeParada : int32_t;

enum class EstadoDaAula { Livre = 0, Escolhendo = 1, Preparando = 2, Rodando = 3 };

/// Runs the city's driving school: offers a lesson at its start point, puts the student on the school's bike or car,
/// checks the timed exam every frame, and carries him back on foot when it ends.
class AutoEscolaManager : public Behaviour {
public:
    static constexpr std::string_view Emprego = "Autoescola";
    static constexpr std::string_view NomeDoPoint = "Iniciar Aula";
    static constexpr std::string_view IdDaMoto = "Vevir";
    static constexpr std::string_view NomeDoCarro = "CarroAutoEscola";
    static constexpr std::string_view NomeDoObjeto = "Sistema da Autoescola";

    // Time limits: the route's length at this speed, plus this much.
    static constexpr float k_MetrosPorSegundoMoto = 2;
    static constexpr float k_FolgaMoto = 40;
    static constexpr float k_MetrosPorSegundoCarro = 16;
    static constexpr float k_FolgaCarro = 16;
    static constexpr float k_RaioDoPoint = 4;
    static constexpr float k_RaioDoMarcador = 60;
    static constexpr float k_EsperaParaMontar = 8;

    // The exam's checks.
    static constexpr float k_RaioMoto = 3;
    static constexpr float k_RaioCarro = 10;
    static constexpr float k_FolgaAoDescer = 0.5f;
    static constexpr float k_GrauQueReprova = 12;
    static constexpr float k_BatidaQueReprova = 3.5f;
    /// Metres round the car exam's route that the traffic keeps out of while it runs.
    static constexpr float k_RuaLivreEmVolta = 20;
    static constexpr float k_AnguloDeDerrapagem = 25;
    static constexpr float k_VelocidadeDeDerrapagem = 4;
    static constexpr float k_SegundosDeDerrapagem = 1.6f;
    static constexpr float k_SegundosParaEsvaziar = 3.5f;
    static constexpr float k_SegundosParados = 3;
    static constexpr float k_AvisoDaParada = 9;
    static constexpr float k_VelocidadeDeParado = 1;
    static constexpr float k_VelocidadeContando = 1.5f;
    static constexpr float k_LongeDemaisDaMarca = 9;
    static constexpr float k_FolgaAntesDaMarca = 0.05f;
    static constexpr float k_TempoDoSiga = 2;
    static constexpr float k_FolgaDoPatio = 1.5f;
    static constexpr float k_TempoForaDoPatio = 0.4f;

    // The end, in unscaled seconds.
    static constexpr float k_TempoLendoOResultado = 3;
    static constexpr float k_FechandoACortina = 0.8f;
    static constexpr float k_NoEscuro = 0.35f;
    static constexpr float k_AbrindoACortina = 0.8f;
    static constexpr std::string_view k_SomDeReprovado = "SomDeReprovado";
    static constexpr Color k_VermelhoDaReprovacao{1, 0.32f, 0.26f, 1};

    static Ref<AutoEscolaManager> Instancia();
    /// Seconds for a route of that length: a multiple of 5.
    static float LimiteDe(TipoDeAula tipo, float metros);
    /// Creates the controller in a city that has the start point.
    static void Criar();

    EstadoDaAula Estado() const { return m_Estado; }
    TipoDeAula Tipo() const { return m_Tipo; }
    int Faltas() const { return m_Faltas; }
    const std::string& UltimaFalta() const { return m_UltimaFalta; }
    /// Why the last lesson ended, also when no fault was counted; empty after a pass.
    const std::string& UltimoMotivo() const { return m_UltimoMotivo; }
    float Derrapagem() const { return m_Derrapagem; }
    int ParadaAtiva() const { return m_ParadaAtiva; }
    /// Vehicle sleep keeps the school car awake meanwhile.
    bool UsandoOCarro() const;
    bool Encerrando() const { return m_Encerrando; }
    int Cumpridos() const { return m_Proximo; }
    int Total() const { return static_cast<int>(m_Pontos.size()); }
    const std::vector<Vec3>& Pontos() const { return m_Pontos; }
    float Limite() const { return m_Limite; }
    /// Seconds left.
    float Restante() const;
    bool NaPrancha() const;
    bool ContandoAParada() const;
    float SegundosDaParada() const;
    bool PodeSeguir() const;
    TipoDeParada TipoDaParada() const;
    /// The school vehicle of the running lesson.
    Ref<SceneObject> Veiculo() const { return m_Veiculo; }

    /// The start point's action: opens the choice screen.
    void AoApertar();
    /// The choice screen's start button: takes the job lock and prepares the lesson.
    void AoEscolher(TipoDeAula tipo);
    /// Gives up a lesson that is being prepared or runs.
    void Cancelar();
    /// Fails the exam at once.
    void Reprovar(const std::string& motivo);
    void Terminar(bool aprovado, const std::string& motivo = {});
    /// Ends the lesson: back to `Livre` at once, and the student carried back when there is something to bring back.
    void Encerrar();
    /// The failed exam's sound, which other failure screens borrow; null when the game has none.
    static Asset<SoundClip> SomDeReprovado();

    void onCreate();
    void onStart();
    void onUpdate();
    void onDestroy();

private:
    // Offer and choice.
    void Oferecer();
    /// What the point and the choice say while another job holds the lock.
    static std::string Recusa();
    void MostrarMarcador(bool mostrar);
    void AoFecharOPainel();

    // Preparing.
    Routine Preparar();
    bool ColocarVeiculo(Vec3 chao, Quat rumo);
    void LivrarARua(const std::vector<Vec3>& rota);
    bool ColocarMoto(Vec3 chao, Quat rumo);
    bool ColocarCarro(Vec3 chao, Quat rumo);
    void Montar(Ref<onfoot::CharacterMotor> motor);
    bool Pilotando() const;
    void ZerarOExame();
    void DistribuirAsParadas();

    // The exam step.
    void Passo();
    Vec3 PosicaoDoExame() const;
    bool ChecarLinhas();
    bool RegrasDaMoto();
    bool ChecarParadas();
    bool RegrasDoCarro(bool pilotando);
    void Apontar();

    // The end.
    /// Hosted by the curtain: it finishes even when the controller is gone, and then skips what was its part.
    static Routine Voltar(Ref<AutoEscolaManager> dono, Ref<Transform> point, Ref<SceneObject> veiculo, bool motoEhMinha,
                          Vec3 carroVoltaPara, Quat carroVoltaRot, bool preso);
    void ZerarCampos();

    Ref<Transform> m_Point;
    Ref<KelsaTrabalhos::MarcadoresDoTrabalho> m_Marcadores;
    EstadoDaAula m_Estado = EstadoDaAula::Livre;
    TipoDeAula m_Tipo = TipoDeAula::Carro;
    std::vector<Vec3> m_Pontos;
    int m_Proximo = 0;
    int m_PernaDaPrancha = -1;
    float m_Limite = 0;
    float m_Comecou = 0;
    int m_Faltas = 0;
    std::string m_UltimaFalta;
    std::string m_UltimoMotivo;
    float m_APeDesde = -1;
    bool m_MarcadorAceso = false;
    std::string m_RecusaNaTela; ///< The point's refusal while another job holds the lock, as it stands on the banner.
    bool m_JaMontou = false;
    int m_Apontado = -1;
    Ref<SceneObject> m_Veiculo;
    Ref<KelsaBikeIntegration::LqmBikeDriveSource> m_Moto;
    Ref<KelsaCarIntegration::VektDriveSource> m_Carro;
    bool m_MotoEhMinha = false;
    Vec3 m_CarroVoltaPara;
    Quat m_CarroVoltaRot;
    Vec3 m_RodaFrenteAntes;
    Vec3 m_RodaTrasAntes;
    bool m_TemRodasAnteriores = false;
    bool m_CobrandoAPrancha = false;
    bool m_EntrouNoPatio = false;
    float m_ForaDoPatioDesde = -1;
    Ref<BatidaDoExame> m_Batida;
    /// The car exam's streets, kept clear of the traffic: the town's slow cars and turns onto the route would crash
    /// into, or hold up past its time, a student who drives it well.
    Ref<KelsaVeiculos::ZonaSemTrafego> m_RuaLivre;
    bool m_ExigirCapacete = false;
    bool m_Encerrando = false;
    float m_Derrapagem = 0;
    std::vector<int> m_PernaDaParada;
    std::vector<bool> m_ParadaCumprida;
    int m_ParadaAtiva = -1;
    float m_ParadoDesde = -1;
    float m_SigaAte = 0;
    int m_ParadaJaLogada = -1;
    RoutineHandle m_Preparando;
};

} // namespace KelsaAutoEscola
