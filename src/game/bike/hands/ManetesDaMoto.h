#pragma once

#include "engine/Prelude.h"

namespace engine {
class Animator;
}

namespace Brivo_Pro {
class BrivoBikeController;
}

namespace KelsaBikeIntegration {

class BorrachaoEmMovimento;
class CambioDaMoto;
class CorteDeGiro;
class LqmBikeDriveSource;
class LqmBikeEngineSound;
class RLDaMoto;

/// The rider's hands on one bike's handlebar. Each frame it turns what the rider and the bike are doing into lever
/// signals, shaped in time so that hands, levers and the left foot never jump: the clutch and front-brake pulls, the
/// left foot's kick on the gear lever, how far each hand is free for its lever, and the roll of the right wrist.
///
/// Then its pose pass turns the levers with the pulls, rolls the right wrist with the throttle and lays the index and
/// middle fingers on the blades, the others in their grip, on top of the pose the bridge gave the rider.
class ManetesDaMoto : public Behaviour {
public:
    class DedosDoPiloto;

    /// After the bridge; before the pedals, the shocks, the tricks and the left foot, which read it.
    static constexpr int kOrder = 15005;

    // Timings of the signals, in seconds.
    static constexpr float k_SubidaDaEmbreagem = 0.07f;

    static constexpr float k_SegurandoAEmbreagem = 0.12f;
    static constexpr float k_SoltandoAEmbreagem = 0.22f;
    static constexpr float k_SoltandoDeUmaVez = 0.08f;
    static constexpr float k_AtrasoDoPe = 0.06f;
    static constexpr float k_SubidaDoPe = 0.05f;
    static constexpr float k_SegurandoOPe = 0.05f;
    static constexpr float k_SoltandoOPe = 0.13f;
    static constexpr float k_SubidaDoFreio = 0.08f;
    static constexpr float k_SoltandoOFreio = 0.16f;
    static constexpr float k_TempoDaMaoLivre = 0.12f;
    static constexpr float k_TravaDaTroca = 0.2f;
    static constexpr float k_Largada = 0.3f;
    /// Per second.
    static constexpr float k_TaxaDoPe = 40;
    // Brake pulls.
    static constexpr float k_FreioDoRlPedindo = 0.7f;
    static constexpr float k_FreioNoBorrachao = 0.9f;
    static constexpr float k_FreioNoBorrachaoRolando = 0.55f;
    /// The share of the engine's throttle that the wrist follows.
    static constexpr float k_PunhoNaReduzida = 0.85f;

    // Finger muscle presets, x "1 Stretched", y "Spread", z "2 Stretched", w "3 Stretched": -1 curled, +1 straight.
    static constexpr Vec4 k_Anelar{-0.75f, 0, -0.95f, -0.75f};
    static constexpr Vec4 k_Minimo{-0.8f, 0, -1.0f, -0.8f};
    static constexpr Vec4 k_Polegar{-0.2f, -0.4f, -0.5f, -0.4f};
    static constexpr Vec4 k_IndicadorCobrindo{0.18f, 0.05f, -0.8f, -0.7f};
    static constexpr Vec4 k_MedioCobrindo{0.18f, -0.05f, -0.8f, -0.7f};
    static constexpr Vec4 k_IndicadorApertando{-0.3f, 0.05f, -0.92f, -0.8f};
    static constexpr Vec4 k_MedioApertando{-0.3f, -0.05f, -0.92f, -0.8f};
    static constexpr Vec4 k_Solta{-0.25f, 0, -0.25f, -0.25f};
    static constexpr Vec3 k_FlexaoDoDedo{85, 105, 80};
    static constexpr Vec3 k_FlexaoDoPolegar{50, 60, 75};
    static constexpr float k_AberturaDoDedo = 75;
    static constexpr float k_GiroDoAcelerador = 40;
    static constexpr float k_PontaSobreOMeio = 0.9f;
    static constexpr float k_RaioSemPele = 0.01f;
    /// Skin points kept a bone; twice as many for the thumb's bones and the palms.
    static constexpr int k_VerticesPorOsso = 24;
    static constexpr int k_OrcamentoPorQuadro = 64;
    static constexpr float k_FreioComumNaManete = 0.8f;
    /// Skin clearance kept from grip and blade.
    static constexpr float k_FolgaDaPele = 0.0008f;
    // The palm fit: the clearance aimed for, the largest shift, the knuckles' angle round the grip and the largest
    // roll to it, the largest turn lining them up, and where the palm's surface is without skin, per palm length.
    static constexpr float k_FolgaDaPalma = 0.001f;
    /// Clearance of a finger wrapped round the grip or hooked round the blade.
    static constexpr float k_FolgaDoEnrolado = 0.001f;
    /// Palm distances from the grip's axis up to which a hand is wholly near it, and from which not at all.
    static constexpr float k_PertoInteiro = 0.06f;
    static constexpr float k_PertoNenhum = 0.1f;
    /// How far a lever's blade may press into the fingers round the grip before it stops on them.
    static constexpr float k_ApertoNosDedos = 0.004f;
    static constexpr float k_TetoDaPalma = 0.03f;
    static constexpr float k_AnguloDosNos = 35;
    static constexpr float k_GiroMaximoDaPegada = 40;
    static constexpr float k_NivelDosNos = 30;
    static constexpr float k_PalmaSemPele = 0.27f;
    /// The grip as the palm would hold it, in the palm's frame.
    static constexpr Vec3 k_ManoplaNaPalma{0, -0.0305f, 0.029f};
    static constexpr Vec3 k_EixoDaManoplaNaPalma{0.9f, 0, -0.44f};
    /// Palm gaps up to which the fit has its whole weight, and from which none; its rise time.
    static constexpr float k_PalmaNaManopla = 0.018f;
    static constexpr float k_PalmaSaindo = 0.03f;
    static constexpr float k_TempoDaPalma = 0.05f;
    /// A palm missing its clearance by more has not arrived.
    static constexpr float k_PalmaNaoChegou = 0.01f;
    /// The palm weight from which a hand is wholly on its grip.
    static constexpr float k_MaoInteira = 0.99f;

    // Blade geometry.
    static constexpr int k_PontosSemMedida = 10;
    static constexpr float k_RaioDaLaminaSemMedida = 0.005f;
    static constexpr float k_RaioDaBolaSemMedida = 0.0095f;
    static constexpr float k_InicioDaLinhaSemMedida = 0.2f;
    static constexpr float k_CurvaDaLaminaSemMedida = 0.085f;
    // Fingers laid on the blade.
    static constexpr float k_MeioDedo = 0.0085f;
    static constexpr float k_AnguloDaJuntaNaLamina = 50;
    static constexpr float k_PontaSegueOMeio = 0.7f;
    static constexpr float k_FiltroDosDedos = 0.05f;
    static constexpr float k_MeioEsticado = 0;
    static constexpr float k_PontaEsticada = 6;
    static constexpr float k_TempoDoContato = 0.1f;
    // Frames before a finger that failed is tried again, doubling up to the longest.
    static constexpr int k_EsperaDaNovaTentativa = 8;
    static constexpr int k_EsperaMaxima = 120;
    /// Farthest a finger still in its grip or blade swings out at its base, degrees.
    static constexpr float k_GiroParaFora = 45;
    // The arm.
    static constexpr float k_FolgaDoPunho = 0.02f;
    static constexpr float k_BracoEsticado = 0.995f;
    static constexpr float k_PlanoDoCotoveloVale = 0.05f;

    // The contact work: hooks on the blades, wraps round the grips, the stored hand and the safe poses.
    static constexpr float k_AberturaNaManopla = 1.0f;
    static constexpr float k_AberturaDoAnelar = 0.2f;
    static constexpr float k_PolegarChegando = 0.75f;
    static constexpr float k_BaseDoGanchoAberto = -25;
    static constexpr Vec3 k_OrdemDoFechamento{0.3f, 0.7f, 1.0f};
    static constexpr int k_VarreduraDoContato = 6;
    static constexpr int k_PassosDoContato = 4;
    static constexpr int k_PontosDaBase = 8;
    static constexpr float k_AlturaDaPolpaNaLamina = -0.008f;
    static constexpr float k_PontaSobreOMeioNaLamina = 1.0f;
    static constexpr float k_PolpaNaFalange = 0.6f;
    static constexpr float k_DescidaNoAperto = 0.01f;
    static constexpr float k_PassoPerto = 5;
    static constexpr float k_ToleranciaDaRepeticao = 0.0005f;
    static constexpr float k_ToleranciaDaRepeticaoGraus = 0.5f;
    static constexpr float k_ToleranciaDoContato = 0.0008f;
    static constexpr float k_ToleranciaDoContatoFora = 0.0025f;
    static constexpr float k_ToleranciaDoGancho = 0.0015f;
    // What each kind of work may cost, asked of the budget before it starts.
    static constexpr int k_CustoDoEnrolar = 30;
    static constexpr int k_CustoDaParada = 10;
    static constexpr int k_CustoDoPerto = 12;
    static constexpr int k_CustoDoPasso = 14;
    static constexpr int k_CustoDoRefino = 28;
    static constexpr float k_AlturaPerto = 0.002f;
    static constexpr float k_PontaNoToque = 0.002f;
    static constexpr int k_Achou = 0, k_Falhou = 1;
    static constexpr float k_DentroDaManopla = 0.0015f;
    static constexpr float k_VizinhoMudou = 1.5f;
    static constexpr float k_PertoParaConferir = 0.08f;
    static constexpr float k_FolgaNoTransito = 0;
    static constexpr float k_MargemDaLamina = 0;
    static constexpr float k_PassoNaConferencia = 0.34f;
    static constexpr int k_PosesVizinhas = 5;
    static constexpr int k_TetoDoQuadro = 80;
    static constexpr float k_ToleranciaDoVizinho = 0.0005f;
    static constexpr int k_ReservaDaMaoAndando = 2;
    static constexpr float k_MeioDoGancho = 0.5f;
    static constexpr float k_BaseLevantada = -40;
    static constexpr float k_CurvaNaBaseLevantada = 8;

    // Class-wide tuning, put back by `Padrao`. A forced pull that is a number replaces the computed one.
    static Static<Vec4> Anelar, Minimo, Polegar, IndicadorCobrindo, MedioCobrindo, IndicadorApertando, MedioApertando,
        Solta;
    static Static<Vec3> FlexaoDoDedo, FlexaoDoPolegar;
    static Static<float> AberturaDoDedo;
    static Static<float> GiroDoAcelerador;
    static Static<float> PontaSobreOMeio;
    static Static<float> RaioSemPele;
    static Static<int> VerticesPorOsso;
    static Static<int> OrcamentoPorQuadro;
    static Static<float> FreioComumNaManete;
    static Static<float> FolgaDaPele;
    static Static<float> FolgaDoEnrolado, PertoInteiro, PertoNenhum, ApertoNosDedos;
    static Static<float> FolgaDaPalma, TetoDaPalma, AnguloDosNos, GiroMaximoDaPegada, NivelDosNos, PalmaSemPele;
    static Static<float> EmbreagemForcada;
    static Static<float> FreioForcado;
    static Static<bool> EncaixeDaPalmaLigado;
    static Static<float> AberturaNaManopla, AberturaDoAnelar, PolegarChegando, BaseDoGanchoAberto;
    static Static<Vec3> OrdemDoFechamento;
    static Static<int> VarreduraDoContato, PassosDoContato, PontosDaBase;
    /// The finger pad's height across the blade that a hook aims for; while a hand is worked on, that hand's own.
    static Static<float> AlturaDaPolpaNaLamina;
    static Static<float> PontaSobreOMeioNaLamina, PolpaNaFalange, DescidaNoAperto;
    static Static<bool> AlturaNaPolpa;
    /// Writes a line a blade finger into `Depuracao` as its search ends.
    static Static<bool> Depurar;

    /// One blade finger's hook search, spread over frames: a sweep of base angles, a bisection and a refinement.
    struct BuscaDoGancho {
        bool Ativa = false;
        int Fase = 0; ///< 0 sweep, 1 bisection, 2 refinement, 3 finished.
        int Passo = 0;
        float Graus = 0;
        bool Achou = false;
        float A0 = 0, A1 = 0;
        float H = std::numeric_limits<float>::max();
        bool AntesValido = false;
        float BaseAntes = 0, HAntes = 0, Baixo = 0, Alto = 0, PassoDoRefino = 0, CentroDoRefino = 0;
    };

    /// Evaluations of the last pose pass by step: 0 palm or wrist; 1, 2, 3 a contact hand's checks, wraps and lever
    /// stop; 4, 5 the hooks' checks and re-fits; 6 the hook searches; 7 the palm check; 8 write-back and wraps.
    std::array<int, 9> CustoPorParte{};
    /// Which fallback made a finger safe: 0 its last weight, 1 a higher one, 2 a lower, 3 a hook base, 4 a new wrap,
    /// 5 a remembered or path pose, 6 none (the least intruding was kept).
    std::array<int, 7> Recuos{};
    std::array<std::string, 4> Depuracao;

    // Settings of the bike model; levers, pivots, axes, tips, blades and grips in the lever parent's space.
    Ref<Transform> maneteDaEmbreagem;
    Ref<Transform> maneteDoFreio;
    Vec3 pivoDaEmbreagem, eixoDaEmbreagem, pontaDaEmbreagem;
    /// x, y, z on the blade's centre line; w its half-thickness there.
    std::vector<Vec4> laminaDaEmbreagem;
    Vec3 pivoDoFreio, eixoDoFreio, pontaDoFreio;
    std::vector<Vec4> laminaDoFreio;
    Vec3 centroDaManoplaEsquerda, eixoDaManoplaEsquerda;
    Vec3 centroDaManoplaDireita, eixoDaManoplaDireita;
    float raioDaManopla = 0;
    float cursoDaEmbreagem = 16; ///< Degrees at a full pull; at most 23.
    float cursoDoFreio = 16;
    float aberturaDaEmbreagem = 0; ///< The lever's angle at rest, and of its measured blade.
    float aberturaDoFreio = 0;
    bool dedosFixos = true;
    bool ganchoComDedosFixos = true;
    bool punhoEmVoltaDaManopla = true;
    bool encaixePorContato = false;
    bool encaixeDaPalma = false;
    bool enrolarNaManopla = true;
    bool mexerNoPolegar = false;

    /// 0..1, after the hand's availability and the overrides; 0 while disabled.
    float Embreagem = 0;
    float Freio = 0;
    /// -1..1: positive while the left foot kicks the gear lever up, negative while it presses it down.
    float PeNoCambio = 0;

    /// How firmly a palm that far from its clearance aim is on its grip: wholly up to 0.018, not at all from 0.03.
    static float PesoAlvoDaPalma(float erro);

    /// Evaluations of the last pose pass.
    int Avaliacoes() const { return m_Avaliacoes; }
    const std::shared_ptr<DedosDoPiloto>& Dedos() const { return m_Dedos; }

    /// At load: forgets every bike and rig, and puts the tuning back.
    static void NoBoot();
    static void Padrao();
    /// Every finger rig is measured again at its next use.
    static void RecalcularPoses();
    static void EsquecerOsDedos();
    /// The rig of that rider, measured once and shared by every bike.
    static std::shared_ptr<DedosDoPiloto> DedosDe(Ref<Animator> animador);

    /// The enabled ones, in order of enabling.
    static const std::vector<Ref<ManetesDaMoto>>& Todas();
    static Ref<ManetesDaMoto> De(Ref<Brivo_Pro::BrivoBikeController> moto);

    /// One signal update.
    void AtualizarSinais(float dt);
    /// 0..1 over a delayed rise, a hold and a release.
    static float Envelope(float t, float atraso, float subida, float segura, float solta);
    /// The inverse of smoothstep.
    static float InversoDoSuave(float y);
    /// A lever's local pose turned by that many degrees about an axis through its pivot, all in its parent's space.
    static Pose PoseDaManete(Vec3 posicaoDeRepouso, Quat giroDeRepouso, Vec3 pivo, Vec3 eixo, float graus);

    /// Poses both hands at once, without the budget and without touching the signals.
    void PosarAgora(Ref<Animator> animador, float embreagem, float freio);

    // Blade geometry; hand 0 is the clutch, 1 the brake.
    bool ContatoLigado() const { return encaixePorContato && !dedosFixos; }
    bool TemMedidas() const;
    bool TemLaminaMedida(int mao) const;
    bool TemLinhaDaLamina(int mao);
    /// The measured blade, else the one estimated from pivot and tip; empty without either.
    std::span<const Vec4> LinhaDaLamina(int mao);
    static void LinhaEstimada(Vec3 pivo, Vec3 ponta, Vec3 eixo, std::array<Vec4, k_PontosSemMedida>& linha, bool& ok);
    static float CurvaDaLamina(float t);
    /// Places the blade in the world at that lever angle.
    void LaminaNoMundo(int mao, float graus);
    float DistanciaAoTrecho(Vec3 p, int trecho) const;
    /// Past `basta` only a lower bound is kept, which saves the roots of the segments that are farther.
    float DistanciaALamina(Vec3 p, int& trecho, float basta = std::numeric_limits<float>::max()) const;
    void DirecoesDaLamina(int mao, float graus, Vec3& fecha, Vec3& cima);
    bool CorteDaLamina(Vec3 q, Vec3 normal, Vec3& corte, float& raio, int& trecho) const;
    float PertoDaLamina(int mao);
    /// Clearance of one point to the hand's blade and grip as last placed, as a finger's rod; past `basta` from the
    /// blade the search's bound stands for the distance.
    float FolgaDoPonto(int mao, Vec3 p, bool lamina, bool manopla,
                       float basta = std::numeric_limits<float>::max()) const;
    int PontosDaLamina() const { return m_PontosDaLamina; }
    Vec3 PontoDaLamina(int i) const { return m_Lamina[i]; }
    /// Places the grip in the world under that bar; false without an axis.
    bool ManoplaNoMundo(int mao, const Ref<Transform>& pai);
    Vec3 CentroDaManoplaNoMundo(int mao) const { return m_CentroNoMundo[mao]; }
    Vec3 EixoDaManoplaNoMundo(int mao) const { return m_EixoNoMundo[mao]; }

    bool TemLamina(int mao) const { return ContatoLigado() && TemLaminaMedida(mao); }
    /// Whether a step of that cost fits this pass's budget.
    bool Cabe(int custo) const;
    /// The pad-height band a hook search accepts.
    float AlturaAceita(int slot) const;
    /// A bone's bend found by contact, NaN when it is not posed by contact.
    float Flexao(int osso) const;

    // Read-outs. A blade finger is 0 the index, 1 the middle.
    float Fechamento(int mao, int dedo) const { return m_Fechamento[SlotDoGancho(mao, dedo)]; }
    float AlturaDaPolpa(int mao, int dedo) const { return m_AlturaDaPolpa[SlotDoGancho(mao, dedo)]; }
    float FolgaNaLamina(int mao, int dedo) const { return m_FolgaNaLamina[SlotDoGancho(mao, dedo)]; }
    bool Buscando(int mao, int dedo) const { return m_Busca[SlotDoGancho(mao, dedo)].Ativa; }
    Vec3 PontoNaLamina(int mao, int dedo) const { return m_PontoNaLamina[SlotDoGancho(mao, dedo)]; }
    Vec3 PolpaNaLamina(int mao, int dedo) const { return m_PolpaNaLamina[SlotDoGancho(mao, dedo)]; }
    bool DedoPorContato(int mao, int dedo) const { return m_Valido[SlotDoDedo(mao, dedo)]; }
    float PesoDoContato(int mao, int dedo) const { return m_PesoDoDedo[SlotDoDedo(mao, dedo)]; }
    int PorQueFalhou(int mao, int dedo) const { return m_PorQueFalhou[SlotDoDedo(mao, dedo)]; }
    float FolgaDaFalha(int mao, int dedo) const { return m_FolgaDaFalha[SlotDoDedo(mao, dedo)]; }
    /// Frames before a finger that failed is tried again; 0 when it may be now.
    int EsperaDoDedo(int mao, int dedo) const;
    int MotivoDaMao(int mao) const { return m_Motivo[mao > 0]; }
    int NaoGuardou(int mao) const { return m_NaoGuardou[mao > 0]; }
    float FolgaEscrita(int mao, int dedo) const { return m_FolgaEscrita[SlotDoDedo(mao, dedo)]; }
    std::string EstadoDoDedo(int mao, int dedo) const;
    /// The live finger's clearance to its grip and, for a blade finger in contact, to its blade; NaN where none.
    float MedirDedoAgora(int mao, int dedo, float& naManopla, float& naLamina);
    static float Suave(float x);
    bool MaoPorContato(int mao) const { return m_Contato[mao > 0]; }
    float PesoDaPalma(int mao) const { return m_PesoDaPalma[mao > 0]; }
    float PalmaAntes(int mao) const { return m_PalmaAntes[mao > 0]; }
    float PalmaDepois(int mao) const { return m_PalmaDepois[mao > 0]; }
    bool MaoLonge(int mao) const { return m_MaoLonge[mao > 0]; }
    float AnguloDosNosDaPonte(int mao) const { return m_AnguloDosNos[mao > 0]; }
    float GiroDaPegadaDado(int mao) const { return m_GiroDaPegada[mao > 0]; }
    float GrausPedidos(int mao) const { return m_GrausPedidos[mao > 0]; }
    float GrausDaManete(int mao) const { return m_GrausFinais[mao > 0]; }
    bool TemGrausNaLamina(int mao, int dedo) const { return m_TemGrausNaLamina[2 * (mao > 0) + (dedo > 1)]; }
    /// Opens or swings out the fingers of that hand that a pose laid after the hands' (the key gesture's) put into its
    /// grip or blade.
    void TirarDaManoplaEDaLamina(int mao, const Ref<Animator>& animador);
    /// Smallest clearance of the hand's live fingers to its grip and blade, in metres; negative when one is inside;
    /// the largest float with neither.
    float FolgaDosDedos(int mao);

    float GestoDoAcelerador() const { return m_GestoDoAcelerador; }
    /// How far each hand is free for its lever, 0..1.
    float LivreE() const { return m_LivreE; }
    float LivreD() const { return m_LivreD; }
    Ref<LqmBikeDriveSource> Ponte() const { return m_Ponte; }

    void onCreate();
    void onEnable();
    void onLateUpdate();
    void onDisable();

    /// The arm solver: upper arm, forearm and hand put the wrist on `alvo`, with the elbow kept on its side.
    static void DoisOssos(Transform& braco, Transform& antebraco, Transform& mao, Vec3 alvo, Quat giro);

private:
    static int SlotDoGancho(int mao, int dedo) { return 2 * (mao > 0) + (dedo > 0); }
    static int SlotDoDedo(int mao, int dedo) { return 5 * (mao > 0) + math::clamp(dedo, 0, 4); }

    // The stored hand solution, in the lever parent's space.
    void Guardar(int mao, const Ref<Transform>& pai);
    bool Guardado(int mao, const Ref<Transform>& pai);
    bool MaoResolvida(int mao);
    bool DedoNaVez(int mao, int dedo) const;
    void SoltarAMao(int mao);
    void Esquecer();
    void Mistura(int mao, float peso, float solta, float& relaxa, float& pesoDosDedos) const;
    bool MaoPerto(int mao) const;
    float AlturaDaMao(int mao) const;

    // The hooks on the blades.
    void TrabalharNaMao(int mao, const Ref<Transform>& pai);
    void ContinuarAsBuscas(int mao);
    void GanchosDaMao(int mao, float alvo);
    bool AindaNaLamina(int mao, int dedo, Vec3 fecha, Vec3 cima);
    int GanchoPerto(int mao, int dedo, Vec3 fecha, Vec3 cima, float& a0, float& a1, bool& tocando);
    void ComecarABusca(int mao, int dedo, float graus, bool soltaODedo);
    void PassoDaBusca(int mao, int o, BuscaDoGancho& b, Vec3 q, Vec3 cima, Vec3 frente);
    void DepoisDaVarredura(BuscaDoGancho& b, float passoDaVarredura) const;
    bool TentarBase(int mao, int o, float a0, float dica, Vec3 q, Vec3 cima, Vec3 frente, float& altura, float& a1);
    float PrimeiroToqueDoMeio(int mao, int o, float a0, float livre, float dica);
    float GapDoGancho(int mao, int o, float a0, float a1);
    float AlturaDoGancho(int o, Vec3 q, Vec3 cima) const;
    Vec3 PolpaDoGancho(int o) const;
    void FixarOGancho(int mao, int dedo, float a0, float a1, Vec3 fecha, Vec3 cima, bool daBusca, bool conferido);
    void DepurarGancho(int mao, int dedo, Vec3 q, Vec3 cima, bool achou, float a0, float a1, float h);

    // The closing-path wrap round the grip.
    void Cadeia(int o, float a0, float a1, float a2);
    float NoCaminho(int j, float t) const;
    float GapNaManopla(int mao, int o, Vec3 flexao, int travado, float t, int& qual);
    void EnrolarNaManopla(int mao, int dedo, Vec3 flexao);
    bool AindaNaManopla(int mao, int dedo);
    float MenorNaManopla(int mao, int o) const;
    void Falhou(int k);
    void Achou(int k);

    // The safe poses of the write-back.
    float AnguloNoCaminho(int mao, int dedo, int j) const {
        return AnguloNoCaminho(mao, dedo, j, m_PesoDoDedo[5 * mao + dedo]);
    }
    float AnguloNoCaminho(int mao, int dedo, int j, float w) const;
    float AnguloDoGancho(int o, int j, float w) const;
    static float CurvaNaBase(float base0, float meioDaSolucao);
    void TabelaDoDedo(int o, Quat q0, Quat q1, Quat q2);
    bool PrecisaConferir(int mao, int k, float relaxa, float pesoDosDedos) const;
    bool ConferirODedo(int mao, int dedo, float relaxa, float pesoDosDedos, float aperto, bool& trocou);
    bool EscolherPoseSegura(int mao, int dedo, float relaxa, float pesoDosDedos, float aperto);
    float FolgaDaPose(int mao, int dedo, const std::array<Quat, 3>& pose);
    bool EnrolarDeNovo(int mao, int dedo, float relaxa, float pesoDosDedos, float aperto, float limite, int teto,
                       float& melhor, float& pesoDaMelhor);
    void PoseNoCaminho(int mao, int dedo, float w, std::array<Quat, 3>& pose) const;
    void RestaurarDedo(int o, Quat a0, Quat a1, Quat a2);

    /// How far to go in 0..limite for `folga(t)`, which grows with t, to reach `alvo`: by halving, but first a little
    /// less than last time's answer and then that answer itself, since the need changes little from frame to frame.
    /// Leaves `folga` last called with the answer; false when even `limite` falls short.
    template <class F> static bool Bissecar(float& guardado, float limite, float alvo, F&& folga) {
        float dentro = 0, fora = limite;
        if (guardado > 0 && guardado <= limite) {
            if (folga(guardado * 0.85f) >= alvo) {
                guardado *= 0.85f;
                return true;
            }
            if (folga(guardado) >= alvo) return true;
            dentro = guardado;
        }
        for (int i = 0; i < 6; ++i) {
            const float meio = (dentro + fora) * 0.5f;
            if (folga(meio) >= alvo)
                fora = meio;
            else
                dentro = meio;
        }
        guardado = fora;
        return folga(fora) >= alvo;
    }

    /// How far from the shoulder the wrist may go: a little past where it was, never past 99.5 % of the arm.
    static float TetoDoPulso(const Transform& braco, const Transform& antebraco, const Transform& mao, Vec3 ombro,
                             Vec3 antes, Vec3 desfeito);
    static Vec3 SemEsticarOBraco(const Transform& braco, const Transform& antebraco, const Transform& mao, Vec3 ombro,
                                 Vec3 antes, Vec3 alvo);
    void ProvaDoPunho(float gesto);
    void PalmaDaMao(int mao, Vec3& centro, float& comprimento) const;
    /// Skin point i, where the bone table puts its bones.
    Vec3 PontoDaPele(int mao, int i) const;
    Quat LocalAtual(int osso) const;
    /// The bone table for the hand placed there, its fingers carried along as last written.
    void PosesDaMao(int mao, Vec3 posicao, Quat rotacao);
    void CadeiaRetaNaTabela(int mao, int o, Vec3 posicao, Quat rotacao);
    /// Nearest of the skin points [i0, i1) to the grip's axis, less their radii.
    float MenorAteOEixo(int mao, int i0, int i1) const;
    /// The palm's clearance to the grip for the hand at that pose; negative inside.
    float GapDaPalma(int mao, Vec3 posicao, Quat rotacao, Vec3 centro, float comprimento);
    void EncaixarAPalma(int mao);
    void TabelaAoVivo(int mao);
    void OssosNaTabela(int o);
    /// Clearance of bone slot b's skin to the grip's surface, and to the blade on the segments next to the cut.
    float PeleNaManopla(int mao, int b) const;
    float PeleNaLamina(int mao, int b);
    static float DistanciaNoCirculo(Vec3 centro, Vec3 u, Vec3 vs, float raio, Vec3 de, float angulo);
    /// The angle, from `angulo` on, at which the circle lies `comprimento` from `de`.
    static float ProximoNoCirculo(Vec3 centro, Vec3 u, Vec3 vs, float raio, Vec3 de, float comprimento, float angulo);
    /// Lays the finger from bone o on the circle round axis e through c, a phalanx at a time.
    void CadeiaNoCirculo(int o, Vec3 c, Vec3 e, Vec3 u, Vec3 vs, float raio, bool soNaDobra);
    /// How near the hand is to its grip for the wraps: 1 up to 6 cm from its axis, 0 from 10.
    float PertoDaManopla(int mao) const;
    void Envolver(int mao, int dedo, float peso, Vec3 centro, Vec3 eixo, Vec3 u, Vec3 v, float raio, float menorRaio,
                  float maiorRaio, bool naLamina);
    /// A finger wrapped round the grip, and an index or middle finger round the blade, blended by `peso`.
    void Enrolar(int mao, int dedo, float peso);
    void GanchoNaLamina(int mao, int dedo, float peso);
    /// Clearance of the first n world skin points to the blade at that angle: every segment, or each point's last and
    /// its neighbours as the lever turns in small steps.
    float LaminaNaPele(int mao, float graus, int n, bool completa);
    /// The lever angle, up to the request, at which its blade presses into the fingers wrapped round the grip.
    float GrausAteOsDedos(int mao, float pedido);
    /// A hand not in contact stops its lever on those fingers.
    void PararNosDedos(int mao);
    void ConferirAPalma(int mao);

    bool Ativa() const;
    void LerRepouso();
    void GirarAsManetes();
    void Posar(Ref<Animator> animador, float peso, bool montado);
    bool Preparado(Ref<Animator> animador);
    void EscreverAMao(int mao, float peso, float solta, float aperto);
    void AlvoDoDedo(int mao, int dedo, float w, float relaxa, float pesoDosDedos, float aperto, bool comCaminho,
                    std::array<Quat, 3>& destino) const;
    void DedoNaLamina(int mao, int dedo, float peso);
    float FolgaDoAnelar(int mao, float graus, float basta);
    void AbrirNaManopla(int mao, int dedo);
    /// Clearance of one finger for those local rotations of its three bones, worked out along the chain without
    /// moving a bone; bones before `desde` are not measured.
    /// It stops at the first point nearer than `basta`, for a search that asks only whether the finger clears.
    /// `ate` stops it too, but each point is measured whole, so that a value compared with it is told apart as the
    /// whole chain's would be.
    float FolgaDaCadeia(int mao, int dedo, const std::array<Quat, 3>& locais, int desde, bool lamina, bool manopla,
                        float basta = -std::numeric_limits<float>::max(),
                        float ate = -std::numeric_limits<float>::max());
    /// The lesser of `menor` and one point's `FolgaDoPonto`, the blade left unmeasured where its sphere says it is no
    /// nearer than `menor`.
    float MenorFolga(int mao, Vec3 p, bool lamina, bool manopla, float menor) const;
    /// One point's clearance to the hand's grip as last placed, as a finger's rod.
    float FolgaDaManopla(int mao, Vec3 p) const;
    /// The same on the finger's skin as the table holds it, with its deepest point.
    float FundoNaPele(int mao, int dedo, int desde, bool lamina, bool manopla, float basta, Vec3& fundo);
    /// Away from the blade or the grip, whichever that point is nearer going into.
    Vec3 ForaDoPonto(int mao, Vec3 p, bool lamina, bool manopla) const;
    /// The last word on every finger of the hand: one still in its grip or blade opens toward straight until clear.
    void ForaDaManoplaEDaLamina(int mao, int vez = 1);
    /// One finger of it, against the grip, the blade as placed, or both; `vez` 0 on the grip alone, 1 the last word,
    /// 2 the last word on a pose laid after the hands'.
    void TirarODedo(int mao, int dedo, bool lamina, bool manopla, int vez);
    float ParadaNoAnelar(int mao, float graus);
    /// With `eixo`, also the base's bending axis in the world.
    bool PlanoDoDedo(int o, Vec3 fecha, Vec3& q, Vec3& frente, Vec3* eixo = nullptr);
    Quat Local(int osso, float graus) const;
    void PunhoEmVoltaDaManopla(int mao, const Ref<Transform>& pai);
    float GiroDaPonte() const;
    float SentidoDaManopla(int mao);
    Vec3 LadoDoGuidao(const Ref<Transform>& pai) const;
    bool EixoEstimado(int mao, Vec3 palma, Quat desfaz, Vec3& centro, Vec3& eixo) const;
    Ref<Transform> PaiDasManetes() const;
    Ref<Transform> Lida(int mao) const { return mao == 0 ? m_RepousoLidoE : m_RepousoLidoD; }
    void TrocasDeMarcha(bool ativa);
    float PedidoDoFreio(bool ativa);
    void MaosForaDoGuidao(bool ativa, float dt);
    void GestoDoPunho(bool ativa, float dt);

    Ref<LqmBikeDriveSource> m_Ponte;
    Ref<Brivo_Pro::BrivoBikeController> m_Lqm;
    Ref<CambioDaMoto> m_Cambio;
    Ref<CorteDeGiro> m_Corte;
    Ref<RLDaMoto> m_Rl;
    Ref<LqmBikeEngineSound> m_Som;
    Ref<BorrachaoEmMovimento> m_Borrachao;
    bool m_ProcurouBorrachao = false;
    int m_Marcha = std::numeric_limits<int>::min();
    bool m_NeutroVisto = false;
    float m_UltimaTroca = -10;
    float m_DesdeAEmbreagem = -1;
    float m_DesdeOPe = -1;
    float m_EnvelopeDaEmbreagem = 0;
    float m_EnvelopeDoPe = 0;
    float m_SentidoDoPe = 1;
    float m_Segurada = 0;
    float m_CorteNaMao = 0;
    bool m_Cortando = false;
    float m_LargadaAte = -1;
    float m_FreioPedido = 0;
    float m_LivreE = 0, m_LivreD = 0;
    float m_SoltaE = 0, m_SoltaD = 0;
    float m_GestoDoAcelerador = 0;
    bool m_TrocouAgora = false; ///< A change was accepted this frame: the gesture timers wait a frame.

    // The levers as read at rest, and the angles last given them (NaN: to be posed again).
    Transient<Ref<Transform>> m_RepousoLidoE, m_RepousoLidoD;
    Vec3 m_PosRepousoE, m_PosRepousoD;
    Quat m_RotRepousoE, m_RotRepousoD;
    float m_GrausE = std::numeric_limits<float>::quiet_NaN();
    float m_GrausD = std::numeric_limits<float>::quiet_NaN();
    std::array<float, 2> m_GrausPedidos{}, m_GrausFinais{};

    Transient<std::shared_ptr<DedosDoPiloto>> m_Dedos;
    Transient<std::shared_ptr<DedosDoPiloto>> m_DedosVistos;
    int m_VersaoVista = -1;
    int m_Avaliacoes = 0;
    std::array<float, 10> m_PesoDoDedo{};
    std::array<Quat, 30> m_Ultima{};
    std::array<bool, 30> m_TemUltima{};
    std::array<Quat, 15> m_PoseNaMao{}, m_DaPonteNaMao{};
    std::array<float, 12> m_GrausNaLamina{};
    std::array<bool, 4> m_TemGrausNaLamina{};
    std::array<Vec3, 2> m_CentroNoMundo{}, m_EixoNoMundo{};
    /// What each grip was last placed in the world from, compared bit for bit.
    struct ManoplaPosta {
        EntityId pai = 0;
        uint32_t versao = 0;
        Vec3 centro, eixo;
    };
    std::array<ManoplaPosta, 2> m_ManoplaPosta{};
    std::array<bool, 2> m_TemManopla{}, m_Contato{}, m_MaoLonge{true, true};
    std::array<float, 2> m_PesoDaPalma{}, m_AnguloDosNos{}, m_GiroDaPegada{};
    std::array<float, 2> m_PalmaAntes{std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN()};
    std::array<float, 2> m_PalmaDepois{std::numeric_limits<float>::quiet_NaN(),
                                       std::numeric_limits<float>::quiet_NaN()};
    std::array<int, 2> m_QuadroDaPalma{-1, -1};
    std::array<float, 10> m_FolgaDoDedo{};
    /// Bone table: world poses of a hand's 15 finger bones and, at 15, the hand bone, for a hand tried elsewhere.
    std::array<Vec3, 32> m_OssoP{};
    std::array<Quat, 32> m_OssoR{};
    bool m_SemLimite = false; ///< The evaluation budget is lifted, for an immediate pose.
    bool m_PoseCheia = false; ///< The bridge's pose weighs in whole: the hands hold still on the grips.

    // One lever's blade in the world at one angle; grown only.
    Transient<std::vector<Vec3>> m_Lamina;
    Transient<std::vector<float>> m_RaioDaLamina;
    Transient<std::vector<float>> m_InversoDoTrecho; ///< One over each segment's squared length; 0 for none.
    /// A sphere round each pair of segments (centre and radius), and the least and most of their radii: a point far
    /// enough outside it needs no look at either.
    struct ParDeTrechos {
        Vec3 centro;
        float raio = 0, menorRaio = 0, maiorRaio = 0;
    };
    Transient<std::vector<ParDeTrechos>> m_ParesDaLamina;
    /// What the blade was last placed from, compared bit for bit.
    struct LaminaPosta {
        int mao = -1;
        float graus = 0, abertura = 0;
        Vec3 pivo, eixo;
        Mat4 mundo;
        size_t pontos = 0;
        std::array<Vec4, 12> linha{};
    };
    Transient<LaminaPosta> m_LaminaPosta;
    int m_PontosDaLamina = 0;
    /// A sphere round the placed blade: a point well outside it needs no look at the segments.
    Vec3 m_CentroDaLamina;
    // How each finger last came out of its grip or blade: 0 it did not, 1 opened, 2 swung; how far, and which way.
    // Per finger, once on the grip alone, once as the last word and once on the pose laid after the hands'.
    std::array<int, 30> m_ModoDaSaida{};
    std::array<float, 30> m_Saida{}, m_SentidoDaSaida{};
    std::array<int, 30> m_FalhasDaSaida{}, m_EsperaDaSaida{};
    std::array<Quat, 90> m_DesvioDaSaida{};    ///< What a finger that could not come out turned by, per bone.
    std::array<float, 4> m_AberturaDoGancho{}; ///< How far each hooked finger's last two joints last opened.
    std::array<float, 2> m_ParadaGuardada{};   ///< Where each lever last stopped on the fingers round its grip.
    float m_AlcanceDaLamina = 0;
    std::array<Vec4, k_PontosSemMedida> m_LinhaSemMedidaE{}, m_LinhaSemMedidaD{};
    int m_TrechoIni = 0, m_TrechoFim = 0;
    float m_MenorNaLamina = std::numeric_limits<float>::max();
    // World skin of the ring and little fingers with radii and nearest blade segments, for the lever's stop; grown
    // only.
    Transient<std::vector<Vec3>> m_PeleNoMundo;
    Transient<std::vector<float>> m_RaioDaPeleNoMundo;
    Transient<std::vector<int>> m_SegmentoDaPele;
    Vec3 m_PontoDoToque;
    std::array<bool, 2> m_LogouGancho{};
    std::array<float, 2> m_SentidoDaPegada{1, 1};
    std::array<Vec3, 18> m_Anelar{}; ///< Points along the ring and little fingers, for the lever's stop.
    int m_PontosDoAnelar = 0;
    bool m_ProvouOPunho = false;

    // The contact work's state, per bone (30), finger (10), blade finger (4) and hand (2).
    int m_Reserva = 0;
    std::array<float, 30> m_Flexao{}, m_TDaTrava{};
    std::array<bool, 30> m_PorContato{};
    std::array<bool, 10> m_Valido{}, m_Conferido{}, m_TemCaminho{}, m_SeguroAntes{};
    std::array<float, 10> m_TDePartida{}, m_PesoAntes{}, m_FolgaDaFalha{}, m_FolgaVerificada{};
    std::array<float, 10> m_FolgaEscrita{};
    std::array<int, 10> m_EsperaAte{}, m_Falhas{}, m_PorQueFalhou{};
    std::array<bool, 2> m_Pendente{}, m_TemGuardado{}, m_Repetiu{}, m_TemParada{};
    std::array<int, 2> m_Motivo{-1, -1}, m_NaoGuardou{};
    std::array<Vec3, 2> m_PosGuardada{};
    std::array<Quat, 2> m_RotGuardada{};
    std::array<float, 2> m_PedidoGuardado{}, m_GrausGuardados{}, m_PedidoDaParada{}, m_GrausDaParada{};
    std::array<float, 2> m_GrausDaSolucao{};
    std::array<BuscaDoGancho, 4> m_Busca{};
    std::array<float, 4> m_Fechamento{-1, -1, -1, -1}, m_AlturaDaPolpa{}, m_FolgaNaLamina{};
    std::array<float, 4> m_AlturaDaSolucao{}, m_AlturaDaBusca{};
    std::array<Vec3, 4> m_PontoNaLamina{}, m_PolpaNaLamina{};
    std::array<bool, 4> m_Refazer{};
    std::array<float, 4> m_NovoA0{}, m_NovoA1{};
    std::array<float, 3> m_Travado{}, m_FolgaDoOsso{};
    std::array<Vec3, 4> m_P{};
    std::array<Quat, 3> m_R{};
    std::array<Quat, 6> m_AntesDaParada{};
    std::array<Quat, 3> m_AntesDoEnrolar{};
    std::array<Quat, 3> m_DaPonte{}, m_Candidata{}, m_MelhorPose{}, m_Desejada{};
    std::array<float, 8> m_PesosTestados{};
    bool m_PeleVista = false;
    bool m_NaPele = false; ///< The last word measures the skin rather than rods.
    // The palm's skin and its straightened ring and little fingers in the hand's frame, read once a palm fit; grown
    // only, a hand's share at hand × capacity.
    Transient<std::vector<Vec3>> m_PeleNaPalma;
    Transient<std::vector<float>> m_RaioNaPalma;
    int m_CapacidadeDaPalma = 0;
    std::array<int, 2> m_PontosNaPalma{};
    std::array<bool, 2> m_PalmaNaMao{};
    bool m_MedindoAPalma = false;
};

} // namespace KelsaBikeIntegration
