#pragma once

#include "engine/Prelude.h"
#include "game/police/PoseDeRendicao.h"

namespace engine {
class RigidBody;
}

namespace onfoot {
class CharacterMotor;
}

namespace KelsaVeiculos {
class VeiculoDaGaragem;
}

namespace ZavivuvAzuv {

/// The arrest: a meter that fills while the cornered player stands by a slow chase unit, then the caption, the
/// surrender, the fine, the black, the move to the station and the release. Also the impound routine that the road
/// block's cut-scene hands over. Its flags are static: the whole game reads `Prendendo` as a lock.
class Captura : public Behaviour {
public:
    using Situacao = PoseDeRendicao::Situacao;

    float RaioDeCaptura = 8;
    float VelocidadeMaximaDoJogador = 3.5f;
    float VelocidadeMaximaDaViatura = 6;
    float SegundosParaCapturar = 3;
    float HoraDaSoltura = 7.5f;
    float CameraLenta = 0.25f;
    std::string NomeDoPontoDaDelegacia = "DelegaciaPoint";
    std::string NomeDoPontoDoPatio = "PatioPoint";
    float SegundosDeUsoRecente = 20;
    float RaioDaMotoCaida = 50;
    /// Centavos: R$ 1.000,00.
    static constexpr int MultaSemHabilitacao = 100000;

    /// As an arrest begins.
    static inline Static<Event<>> AoPrender;
    /// As the player is released after an arrest, and by every forced release.
    static inline Static<Event<>> AoSoltar;
    /// A vehicle is about to be moved to the impound yard.
    static inline Static<Event<Ref<KelsaVeiculos::VeiculoDaGaragem>>> AoLevarAoPatio;

    /// 0..1: the arrest meter; 1 during an arrest, 0 during an impound.
    static float Progresso();
    /// An arrest or impound routine runs: the game-wide lock.
    static bool Prendendo();
    /// Arrests since the program started.
    static int Prisoes();
    static bool Apreendendo();
    /// The screen is black inside the routine: the moment of the moves.
    static bool NoPreto();

    /// Arrests at once, without the meter and without needing a pursuit; `local` names the place for the licence
    /// record. Refused in silence when there is no player or an arrest runs.
    void PrenderAgora(std::string_view local = {});
    /// Takes over the player for the road block's impound cut-scene, which must end with the curtain closed.
    /// True when the routine took him over.
    bool Apreender(Ref<KelsaVeiculos::VeiculoDaGaragem> veiculo, Routine cena);
    /// Undoes a running routine at once: controls, time scale, pose, screen, curtain, with `AoSoltar`.
    void Soltar();
    /// A hold that had taken his gameplay input before the arrest, and ends during it, hands it over: it is his again
    /// at the release. False when no arrest holds his controls.
    static bool DevolverNaSoltura();

    /// Who the police chase: the first unit's target, else the active player.
    static Ref<Transform> Jogador();
    /// The first body that moves by forces, on the transform or up its parents.
    static Ref<RigidBody> CorpoDinamico(const Transform* transform);
    static Situacao SituacaoDoJogador();
    /// Charges the fine for riding or driving without the licence, and records the infraction. The text for the
    /// caption, or empty when there is no fine.
    static std::string CobrarAMulta(Situacao situacao, std::string_view local);
    /// Runs one action; an exception is logged as the step's and the caller goes on.
    static void Passo(std::string_view nome, const std::function<void()>& acao);

    /// The nearest static ground under the point, on a ray from 3 m above it.
    static std::optional<Vec3> ChaoEstatico(Vec3 ponto);
    /// The garage vehicle being ridden or driven, or null.
    static Ref<KelsaVeiculos::VeiculoDaGaragem> VeiculoPilotado();
    /// The catalogue name of that vehicle, else the fallback with a capital.
    static std::string NomeDoVeiculoPilotado(std::string_view reserva);
    /// The player's vehicle near him, with this component's radii.
    Ref<KelsaVeiculos::VeiculoDaGaragem> VeiculoDoJogador(const Transform* jogador, std::string& motivo) const;
    /// The garage vehicle to bring along, and why: the one ridden, a downed bike, one just left, or the nearest.
    static Ref<KelsaVeiculos::VeiculoDaGaragem> VeiculoParaResgate(Vec3 ponto, float usoRecente, float raioDaCaida,
                                                                   float raioDoMaisPerto, std::string& motivo);
    /// Finds the station and yard points by name.
    void AcharPontos();
    /// Stands the vehicle at the yard point.
    void LevarAoPatio(Ref<KelsaVeiculos::VeiculoDaGaragem> veiculo);

    static void Zerar();

    void onUpdate();
    void onDisable();
    void onDestroy();

private:
    Routine Pulsando(Routine interna);
    Routine Prender(Ref<Transform> jogador);
    Routine Apreensao(Ref<Transform> jogador, Ref<KelsaVeiculos::VeiculoDaGaragem> veiculo);
    /// The first step of either routine: the flags, the watchdog's clock and the control lock.
    Ref<onfoot::CharacterMotor> Tomar(const Ref<Transform>& jogador, bool apreensao);
    void Medir(const Ref<Transform>& jogador);
    void ManterTrava();
    void Vigiar();
    void Travar(Ref<onfoot::CharacterMotor> locomocao, Ref<SceneObject> personagem);
    void Destravar();
    void Recolocar(const Ref<onfoot::CharacterMotor>& locomocao, const Ref<KelsaVeiculos::VeiculoDaGaragem>& veiculo,
                   std::string_view tag);
    /// The end of either routine, as planned.
    void Liberar();
    static void MarcarNoPreto(bool preto);

    float m_Medidor = 0;
    Vec3 m_PosAnterior;
    float m_VelPorPosicao = 0;
    Ref<Transform> m_UltimoJogador;

    bool m_PrendendoAqui = false;
    RoutineHandle m_Prisao;
    Transient<std::shared_ptr<Routine>> m_Cena;
    float m_InicioDaPrisao = 0;
    int m_QuadroDoPulso = 0;
    float m_EscalaAntes = -1;

    bool m_ControleTravado = false;
    Ref<SceneObject> m_InputTravadoEm;
    Ref<onfoot::CharacterMotor> m_HandlerTravado;
    bool m_DevolverInput = false;
    bool m_PrimeiraPessoa = false;

    std::string m_LocalDaPrisao;
    Ref<Transform> m_Delegacia;
    Ref<Transform> m_Patio;
};

} // namespace ZavivuvAzuv
