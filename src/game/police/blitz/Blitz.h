#pragma once

#include "engine/Prelude.h"

#include "engine/physics/Queries.h"
#include "game/police/blitz/SituacaoDoJogador.h"

namespace engine {
class Collider;
}

namespace KelsaVeiculos {
class VeiculoDaGaragem;
}

namespace ZavivuvAzuv {
class GiroflexDaViatura;
class KqoPoliceSpawnManager;
class MotoDaPolicia;
} // namespace ZavivuvAzuv

namespace KelsaBlitz {

class GerenteDaBlitz;
class LugarDaBlitz;
class MoldesDaBlitz;
class PolicialDaBlitz;

/// One road block at one place: builds its cars, cones, officers and bikes a step a frame, watches the player's
/// approach, questions him when he stops, and turns into a chase when he runs. See docs/roadblocks.md.
class Blitz : public Behaviour {
public:
    enum class Estado : int32_t { Montando = 0, Vigiando = 1, Abordando = 2, Fuga = 3, Encerrada = 4 };
    static std::string_view NomeDoEstado(Estado estado);

    // The patrol car's axles and half track.
    static constexpr float k_EixoDaFrente = 1.374f;
    static constexpr float k_EixoDeTras = 2.029f;
    static constexpr float k_Bitola = 0.868f;
    // Along the place's frame.
    static constexpr float k_InicioDaZona = -16;
    static constexpr float k_FimDaZona = 20;
    static constexpr float k_FimDaZonaChamado = 40;
    static constexpr float k_InicioDaAproximacao = -125;
    static constexpr float k_DistanciaDoPare = -48;

    // The fine for riding or driving without the licence, in centavos, and its points.
    static constexpr int k_Multa = 100000;
    static constexpr int k_Pontos = 7;

    std::shared_ptr<const LugarDaBlitz> Lugar;

    /// Keeps the three references and starts building; the distance is only logged.
    void Montar(Ref<GerenteDaBlitz> gerente, MoldesDaBlitz* moldes, std::shared_ptr<const LugarDaBlitz> lugar,
                float distancia);
    Estado EstadoAtual() const { return m_Estado; }
    bool Montada() const { return m_Estado != Estado::Montando; }
    bool Encerrada() const { return m_Estado == Estado::Fuga || m_Estado == Estado::Encerrada; }
    /// "liberado", "multa paga", "removido"; empty while undecided.
    const std::string& Veredito() const { return m_Veredito; }
    int Cones() const { return m_Cones; }

    static void ZerarTrava();
    /// The player is being questioned with no verdict yet: his vehicle must stand.
    static bool TravaOVeiculo();
    /// The player is being questioned, verdict or not: the patrols leave him be.
    static bool JogadorNaAbordagem();
    /// The block that last started questioning him.
    static Ref<Blitz> Abordando();

    // Questioning.
    void Abordar(const SituacaoDoJogador& situacao);
    void PagarMulta();
    void SeEntregar();
    void Remover() { RemoverAoPatio(false); }
    void Liberar(std::string_view resultado);
    void FecharPainel();
    bool RemoverAoPatio(bool seEntregou);
    void CobrarAoSeEntregar();
    void MostrarInfracao();
    void MostrarRemocao();
    Vec3 Janela(const SituacaoDoJogador& situacao);
    float MeiaLargura(const Ref<RigidBody>& corpo, Vec3 centro, Vec3 lado);
    Ref<SceneObject> ViaturaDaEscolta() const;
    /// "Bom dia", "Boa tarde" or "Boa noite" by the hour.
    static std::string Saudacao();
    static std::string Saudacao(float hora);
    std::string_view NomeDoVeiculo() const { return m_Abordado.Moto ? "moto" : "carro"; }
    std::string NomeDoVeiculoNoProntuario() const;

    // Escape.
    void Fuga(std::string_view motivo);
    void Procurado(const SituacaoDoJogador& situacao, float distancia);
    void AoAtingirPolicial(Ref<PolicialDaBlitz> policial, Ref<RigidBody> corpo, float velocidade);
    static int NivelQueComporta(int minimo, int novas);
    static int Vivas();
    static Ref<SceneObject> MoldeDaPerseguicao();
    static Ref<ZavivuvAzuv::KqoPoliceSpawnManager> Spawner();
    static void Preparar(const Ref<SceneObject>& objeto, const Ref<SceneObject>& jogador, float entradaDaSirene);

    /// Ground under the point: the nearest static hit near the place's height, kerb included.
    Vec3 NoChao(Vec3 ponto, float lateral);

    void onUpdate();
    void onDestroy();

    // The officers and vehicles, for the scene that follows and for tests.
    Ref<PolicialDaBlitz> PolicialDaAbordagem() const { return m_Abordagem; }
    Ref<PolicialDaBlitz> Guarda() const { return m_Guarda; }
    Ref<PolicialDaBlitz> PolicialDoRadio() const { return m_Radio; }
    Ref<SceneObject> Viatura(int i) const { return m_Viaturas[size_t(i)]; }
    Ref<ZavivuvAzuv::MotoDaPolicia> MotoDaBlitz(int i) const { return m_Motos[size_t(i)]; }

private:
    friend class BlitzTeste;

    Routine Construir(float distancia);
    Ref<SceneObject> PorViatura(Vec2 posto, bool frente);
    Ref<PolicialDaBlitz> PorPolicial(Vec2 posto, float rumo, int papel);
    void PorMotos();
    void Ligar(const Ref<SceneObject>& veiculo);
    void Desligar(const Ref<SceneObject>& veiculo);

    void Passo();
    void Vigiar(const SituacaoDoJogador& s, float x, float y, float d);
    void Acompanhar(const SituacaoDoJogador& s);
    void Passou(std::string_view motivo);
    void ZerarAproximacao();
    void AcenarParaAAula(const SituacaoDoJogador& s, float x, bool aoLongo);
    void MostrarLiberado();
    void MostrarMultaPaga();

    Routine Conversa();
    Routine PodeSeguir();
    Routine Converter(Ref<SceneObject> jogador, int reforcos);
    Routine Reforcos(Ref<SceneObject> jogador, int quantos);
    int SoltarMotos(const Ref<SceneObject>& jogador);
    bool ConverterViatura(int k, const Ref<SceneObject>& jogador);

    bool PainelAberto() const;
    void Entrar(Estado estado, std::string_view motivo);

    static inline Static<Ref<Blitz>> s_Abordando;

    Ref<GerenteDaBlitz> m_Gerente;
    MoldesDaBlitz* m_Moldes = nullptr;
    Estado m_Estado = Estado::Montando;
    std::array<Ref<SceneObject>, 2> m_Viaturas;
    std::array<Ref<ZavivuvAzuv::MotoDaPolicia>, 2> m_Motos;
    std::vector<Ref<ZavivuvAzuv::GiroflexDaViatura>> m_Giroflex;
    int m_Cones = 0;
    Ref<PolicialDaBlitz> m_Abordagem;
    Ref<PolicialDaBlitz> m_Guarda;
    Ref<PolicialDaBlitz> m_Radio;
    std::array<RayHit, 8> m_Toques{};
    bool m_EntrouNaZona = false;
    bool m_Chamado = false;
    bool m_Apitou = false;
    bool m_LogouTrava = false;
    bool m_Acenando = false;
    bool m_AvisouAula = false;
    float m_MaxKmh = 0;
    float m_ParadoDesde = -1;
    float m_ProximoAviso = 0;
    float m_Proximo = 0;
    float m_ProximoRadio = 0;
    float m_ChamadoEm = 0;
    RoutineHandle m_Conversa;
    SituacaoDoJogador m_Abordado;
    Vec3 m_OndeParou;
    bool m_Apresentou = false;
    bool m_Seguir = false;
    bool m_PainelMeu = false;
    std::string m_Habilitacao = "?";
    std::string m_Veredito;
    float m_LiberadoEm = -100;
    Ref<KelsaVeiculos::VeiculoDaGaragem> m_Apreender;
    std::string m_NomeDoApreendido;
    /// Decided once, before the impound tells the stolen-bike registry, which clears the flag.
    bool m_Roubada = false;
    std::vector<Ref<Collider>> m_Colisores;
    int m_ReforcosQueVieram = 0;
};

} // namespace KelsaBlitz
