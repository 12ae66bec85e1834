/*
 * Holds the tuning and the memory of a watcher that runs in each physics step. The player's
 * history sits in single members, while each unridden bike has its own Ficha in a map. Escolher
 * fills an Observado, which NoChao, NoAr and Salvar then take as read-only. Work that outlasts a
 * step, such as the return from the sea and the curtain, is declared as a Routine, so flags and
 * handles for it are kept between steps.
 */
#pragma once

#include "engine/Prelude.h"

#include "engine/physics/Queries.h"

namespace engine {
// Forward declarations are enough because these types appear here behind Ref, pointers or
// references. A member held by value would need the full header.
class UiGroup;
}
namespace onfoot {
class CharacterMotor;
class DriveAbility;
class MoveTowardsAbility;
} // namespace onfoot
namespace Brivo_Pro {
class BrivoBikeController;
}
namespace KelsaCarIntegration {
class VektDriveSource;
}

namespace KelsaBikeIntegration {

class LqmBikeDriveSource;

/// Keeps the player inside the world. It remembers the last places where he stood on firm ground, and when he falls
/// under the map, or rides or drives into the sea, it puts him back on one of them, or on the nearest street, behind
/// a short black curtain. It also watches every other bike, and puts a walker back on a floor he fell through.
class GuardaDoLimbo : public Behaviour {
public:
    static constexpr int kOrder = -100; // Each physics step, before the gearbox, the bike and the bridge.

    enum class Modo { Nenhum, APe, Moto, Carro, Transicao };

    struct Ponto {
        Vec3 Onde;
        float Rumo = 0;
    };

    /// An unridden bike.
    struct Ficha {
        Vec3 UltimoChao;
        // UltimoChao starts at the origin, which is a real place, so a separate flag has to tell a
        // recorded floor from the default.
        bool TemChao = false;
        Vec3 Inicial;
        float SemChaoDesde = -1;
        int Salvamentos = 0;
        float PrimeiroSalvamento = 0;
        bool Desistiu = false;
    };

    static constexpr int k_Pontos = 8;
    static constexpr float k_PontoACada = 3;
    static constexpr float k_LongeDoBuraco = 4;
    static constexpr float k_Teleporte = 40;
    static constexpr float k_JanelaDeSalvamentos = 30;
    // Lower than the limit for giving up, 4 against 8, so a growing count passes this one first.
    // Keep that order when tuning them.
    static constexpr int k_SalvamentosAteARua = 4;
    static constexpr int k_SalvamentosAteDesistir = 8;
    static constexpr float k_RearmarNoChao = 2;
    static constexpr float k_FundoAbsoluto = -500;
    static constexpr float k_QuedaForaDoMapa = 15;
    static constexpr float k_AlturaDoCeu = 1500;
    static constexpr float k_CaminhadaQueTeleporta = 2.5f;
    // Layers 8 to 12, 15 to 17, 26, 30 and 31. This is not the complement of MascaraDoChao: 8 to
    // 10, 12, 15 to 17 and 26 are in both.
    static constexpr LayerMask k_NaoEPiso = 0x1Fu << 8 | 0x7u << 15 | 1u << 26 | 1u << 30 | 1u << 31;
    static constexpr float k_AguaNaMoto = 0.55f;
    static constexpr float k_AguaNoCarro = 0.8f;
    static constexpr float k_PertoDoNivel = 2.5f;
    static constexpr float k_TerraLonge = 14;
    static constexpr float k_AcimaDoMar = 0.5f;
    static constexpr float k_Preto = 0.15f;
    static constexpr float k_Clarear = 0.45f;
    /// Layers 0, 3, 4, 6 to 10 and 12 to 27.
    static constexpr LayerMask MascaraDoChao = 1u | 1u << 3 | 1u << 4 | 0x1Fu << 6 | 0xFFFFu << 12;

    // From here on the tuning belongs to the instance and can be changed while running, unlike the
    // constants above.
    float intervalo = 0.2f;
    float jogadorNoAr = 0.5f;
    float jogadorCaindo = -6;
    float alcanceDoRaio = 1000;
    float fundoDoMapa = 150;
    float tempoNoAr = 1;
    float profundidadeDeLimbo = 6;
    // Negative, like jogadorCaindo, because height grows upwards and a fall has a negative
    // vertical speed. A value further below zero stands for a faster fall.
    float quedaQueSalva = -5;
    float alturaDeRecolocar = 0.5f;

    /// Copies out the latest places where he stood safely, newest first, and returns how many.
    static int PontosSeguros(std::span<Vec3> pontos);
    static int VoltasDoMar();
    static void SetVoltasDoMar(int voltas);
    /// The player's rescues since the start.
    static int Salvamentos();
    static Ref<GuardaDoLimbo> Instancia();
    static void NoBoot();
    static void CriarSozinho();
    static void Registrar(const std::string& linha, const SceneEntity* contexto, bool aviso, bool erro);

    void Esquecer();
    bool VoltandoDoMar() const { return m_VoltandoDoMar; }
    /// The curtain's opacity, 0 when clear.
    float Escuridao() const;

    void onCreate();
    void onDestroy();
    void onPhysicsStep();

private:
    // The defaults describe nothing to watch: no mode, no body and not on the ground.
    struct Observado {
        Modo modo = Modo::Nenhum;
        Ref<Transform> corpo;
        Ref<RigidBody> rigido;
        Ref<Transform> segundo;
        Ref<KelsaCarIntegration::VektDriveSource> carro;
        bool noChao = false;
    };

    // Watching the player.
    void ConferirJogador();
    void PararDeObservar();
    void Adotar(Ref<SceneObject> jogador);
    void CaminhadaSemTeleporteLonge();
    bool Escolher(Observado& o);
    void NoChao(const Observado& o, Vec3 p, float agora);
    void NoAr(const Observado& o, Vec3 p, float v, float agora);
    void GuardarPonto(Vec3 p, float rumo, float agora);
    static float Rumo(const Transform& corpo, Modo modo);
    std::string NomeDoJogador() const;

    // Probes.
    bool DoProprio(const Collider* colisor, const Transform* corpo, const Transform* segundo) const;
    bool HaSolidoAbaixo(Vec3 p, const Transform* corpo, const Transform* segundo);
    bool MapaPorCima(Vec3 p, const Transform* corpo, const Transform* segundo, std::string& teto);
    bool CorpoCabe(Vec3 em, LayerMask mascara, const Transform* corpo);
    LayerMask SolidoDoJogador();
    bool VoltarAoPisoSeAtravessou(Vec3 p, float agora);

    void Desistir(const std::string& motivo);
    void Rearmar(const std::string& porque);

    // The sea and the unridden bikes.
    float AguaEm(Vec3 p) const;
    // A lower bar than k_AguaNaMoto and k_AguaNoCarro: a reading of 0.3 is wet here, yet under
    // both of those.
    bool Molhado(Vec3 p) const { return AguaEm(p) > 0.15f; }
    bool DentroDoMar(Vec3 p, Modo modo, float& agua) const;
    bool TerraFirme(Vec3 p) const;
    // The place comes back through `volta`, and the bool leaves room for finding none, so check it
    // before moving anything there.
    bool EscolherTerra(Vec3 de, Ponto& volta) const;
    // Takes its arguments by value because a Routine can carry on after its caller has returned,
    // when references to the caller's locals would dangle.
    Routine VoltarDoMar(Modo modo, Ref<SceneObject> jogador, Ref<Transform> corpo, Ref<RigidBody> rigido,
                        Ref<KelsaCarIntegration::VektDriveSource> carro, Vec3 p, float agua);
    void ConferirMoto(LqmBikeDriveSource& ponte);
    bool HaChaoAbaixo(Vec3 p, const Transform* moto);

    // The rescue.
    void Salvar(const Observado& o, Vec3 p, const std::string& motivo);
    bool EscolherVolta(Ponto& volta);
    bool RuaMaisPerto(Vec3 de, const Transform* corpo, Ponto& rua);
    bool ChaoFixo(Vec3 de, float alcance, Vec3& chao);
    bool LugarLivre(Vec3 chao, Quat rotacao, const Transform* corpo);
    // Static, so it has no instance at hand: moving a body here does not by itself update
    // m_PosicaoAnterior or the other history.
    static void MoverCorpo(Transform& corpo, RigidBody* rigido, Vec3 para);
    void MoverMoto(Ref<LqmBikeDriveSource> ponte, Transform& corpo, RigidBody* rigido, Vec3 para, float rumo);
    Routine SoltarEVoltar(Vec3 para, Quat rotacao);
    void AvisarCameras(const Transform* movido, Vec3 delta);
    void Escurecer();
    Routine Cortina();
    static std::string GarupaDe(Ref<LqmBikeDriveSource> ponte);
    static std::string CarretinhasDe(Ref<KelsaCarIntegration::VektDriveSource> carro);

    float m_Proxima = 0;
    std::array<Ponto, k_Pontos> m_Pontos{};
    int m_QuantosPontos = 0;
    // Together with a count of 0, -1 is the empty state. It is not a slot, so it must not be used
    // as an index into m_Pontos.
    int m_MaisNovo = -1;
    // Any time minus this start is infinite, which is longer than any interval, so the first place
    // is not held back.
    float m_UltimoPontoEm = -math::kInfinity;
    // Starts at infinity so that the first real height taken into a minimum replaces it.
    float m_ChaoMaisBaixo = math::kInfinity;
    Ref<SceneObject> m_Jogador;
    Ref<onfoot::CharacterMotor> m_Locomocao;
    Ref<onfoot::DriveAbility> m_Drive;
    Ref<LqmBikeDriveSource> m_MotoDoJogador;
    Modo m_ModoAnterior = Modo::Nenhum;
    // Without this flag the first comparison would start from the origin, and a player standing
    // 100 m away would seem to have jumped further than k_Teleporte.
    bool m_TemAnterior = false;
    Vec3 m_PosicaoAnterior;
    float m_TempoAnterior = 0;
    // The start value of -1 lies outside a clock that counts up from 0, unlike 0 itself, which
    // could be a real moment.
    float m_NoArDesde = -1;
    int m_SemChaoSeguido = 0;
    Vec3 m_InicioDoVoo;
    int m_Salvamentos = 0;
    float m_PrimeiroSalvamento = 0;
    bool m_Desistiu = false;
    float m_DesistiuEm = 0;
    float m_NoChaoDesde = -1;
    bool m_AvisouQuase = false;
    Vec3 m_PisoAPe;
    float m_PisoAPeEm = 0;
    bool m_TemPisoAPe = false;
    float m_VoltouAoPisoEm = -math::kInfinity;
    Ref<SceneObject> m_CamadasDe;
    // Starts as the default physics mask rather than 0, because an empty mask matches no layer and
    // a probe would find nothing.
    LayerMask m_SolidoDoJogador = Physics::kDefaultMask;
    Ref<onfoot::MoveTowardsAbility> m_CaminhadaSemTeleporte;
    bool m_VoltandoDoMar = false;
    Ref<UiGroup> m_Cortina;
    RoutineHandle m_Escurecendo;
    // Kept by controller and not by position in m_Motos, so a bike's history does not depend on
    // the order of that list.
    Transient<std::unordered_map<Ref<Brivo_Pro::BrivoBikeController>, Ficha>> m_Fichas;
    std::vector<Ref<LqmBikeDriveSource>> m_Motos;
};

} // namespace KelsaBikeIntegration
