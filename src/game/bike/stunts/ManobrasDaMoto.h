#pragma once

#include "engine/Prelude.h"
#include "engine/animation/HumanBone.h"
#include "engine/physics/Queries.h"
#include "game/bike/stunts/MovimentoDoCorpo.h"
#include "game/bike/stunts/PoseDaMaoNoAsfalto.h"
#include "game/bike/stunts/PoseDePeNoBanco.h"

namespace Brivo_Pro {
class BrivoBikeController;
}

namespace engine {
class Animator;
}

namespace KelsaBikeIntegration {

class CatalogoDeManobras;
class LqmBikeDriveSource;
class ParaBarroDanificavel;
class PoeiraDoPe;
struct ManobraDeMoto;
struct MembroDaManobra;

/// Plays the rider's tricks on every ridden bike: starts the armed one when the wheelie allows it, weighs it in and
/// out, and lays it over the rider's pose after the bridge has put him on the bike.
class ManobrasDaMoto : public Behaviour {
public:
    static constexpr int kOrder = 15100; // After the pose transfer, hands, pedals and shocks.
    static constexpr float k_PeAcimaDoChaoNoChute = 0.13f;

    /// One bike's trick, and the bones and memories of its poses. Limb 0 left hand, 1 right hand, 2 left foot,
    /// 3 right foot.
    struct Estado {
        Estado();
        ~Estado();
        Estado(Estado&&) noexcept;
        Estado& operator=(Estado&&) noexcept;

        Ref<Animator> Animador;
        Ref<Transform> Coluna, Quadril, Peito, Cabeca;
        std::array<std::array<Ref<Transform>, 3>, 4> Cadeias;
        std::array<Ref<Transform>, 2> DedosDosPes;
        PoseDePeNoBanco::Corpo CorpoNoBanco;
        PoseDePeNoBanco::Memoria MemoriaNoBanco;
        bool LogouPeNoBanco = false;
        std::optional<MovimentoDoCorpo> Movimento;
        BalancoDoCorpo Balanco;
        std::unique_ptr<PoeiraDoPe> Poeira;
        bool RaspandoNoChao = false;
        PoseDaMaoNoAsfalto::Corpo CorpoNaMao;
        PoseDaMaoNoAsfalto::Memoria MemoriaNaMao;
        float GuidaoDaBrivo = 0;
        float GrauDoPreparoDesde = 0, GrauDoPreparoAte = 0;
        bool LogouMao = false;
        float TempoNoContato = 0, PernaSentada = 0, PernaSentadaDireita = 0;
        float ReentradaLentaAte = 0;
        bool SaiuPeloGrau = false;
        Ref<ParaBarroDanificavel> ParaBarro;
        bool ProcurouParaBarro = false;
        int QuadrosDaPrevia = 0;
        Vec3 PontoDaRaspada, TrasDaRaspada;
        float VelocidadeDaRaspada = 0;
        std::array<Ref<Transform>, 2> DedoMedio;
        std::array<std::array<Ref<Transform>, 15>, 2> Dedos;
        std::array<std::array<Quat, 15>, 2> PoseArminha{};
        std::array<Quat, 15> MaoAberta{};
        std::array<RayHit, 16> ChaoDaMao;
        float ContatoDaMao = 0;
        bool ChaoValido = false;
        Vec3 PontoDoChao, NormalDoChao = Vec3::up(), AngulosRaspada;
        bool PoseRaspadaInicializada = false;
        std::array<Vec3, 4> PosicaoAntes{};
        std::array<Quat, 4> RotacaoAntes{};
        std::array<float, 2> ErroDaPonte{};

        // The worst that the grip lock saw in this trick; nothing reads it but the tests.
        std::array<bool, 2> MaoConferida{};
        std::array<float, 2> PiorSemTravas{}, GrauDoPior{}, FaseDoPior{}, BracoDoPior{}, PiorDepois{},
            GrauDoPiorDepois{}, FaseDoPiorDepois{};
        float TroncoCedeu = 0, CorpoCedeu = 0;
        bool PesConferidos = false;
        float PesSairam = 0, GrauDosPes = 0, FaseDosPes = 0;

        float TempoNoGrau = 0;
        int Atual = -1;
        float Peso = 0; ///< Before smoothing.
        bool Saindo = false;
        bool Emergencia = false;
        float Desde = 0;
        float EsperaAte = 0;
        float Relogio = 0;
        bool AceleradorSolicitado = false;
        bool SoOGarupa = false;
        int QuadroDaRaspadaDoGarupa = -10;
        Vec3 PontoDaRaspadaDoGarupa, TrasDaRaspadaDoGarupa;
        float VelocidadeDaRaspadaDoGarupa = 0;
    };

    static Ref<ManobrasDaMoto> Instancia();
    static void NoBoot();
    static void CriarSozinho();

    // The armed trick, one for the whole game

    static int Selecionada();
    static Static<Event<>> AoMudarSelecao;
    static void Selecionar(int indice);
    /// The panel's toggle, which also arms and disarms combinations.
    static void Alternar(int indice);
    static bool Armou(int indice);
    static int Armada(const CatalogoDeManobras& catalogo);
    /// What the armed trick means at this wheelie angle: a combination falls back to its wheelie part.
    static int Efetiva(const CatalogoDeManobras& catalogo, float grau);
    static bool EhCombinacao(std::string_view nome);
    static int IndicePorNome(const CatalogoDeManobras& catalogo, std::string_view nome);

    // With someone on the pillion

    static bool BarradaPelaGarupa(const ManobraDeMoto* manobra, Ref<LqmBikeDriveSource> moto);
    static bool BarradaNaMotoDoJogador(const ManobraDeMoto* manobra);
    static bool AtravessaOGarupa(const ManobraDeMoto* manobra);
    static bool SoOGarupaFaz(const ManobraDeMoto* manobra);
    static bool DuasMaosSoltas(const ManobraDeMoto& manobra);
    static bool DoisPesNoBanco(const ManobraDeMoto& manobra);
    static bool RaspaAMao(const ManobraDeMoto& manobra);
    static void ZerarAvisoDoGarupa();

    /// Tells it whether the rider asks for throttle. True, withholding it, while both his hands are off the bars.
    static bool PrepararParaAcelerar(Ref<Brivo_Pro::BrivoBikeController> moto, bool pedindo);

    // Questions of the other parts of the game about a bike's running trick

    /// 0..1, smoothed.
    static float PesoDaManobra(Ref<LqmBikeDriveSource> moto);
    static bool PernaCruzadaAtiva(Ref<LqmBikeDriveSource> moto);
    static bool PesNoBancoAtiva(Ref<LqmBikeDriveSource> moto);
    static bool MaoNoAsfaltoAtiva(Ref<LqmBikeDriveSource> moto);
    static bool MaoNoAsfaltoDoGarupa(Ref<LqmBikeDriveSource> moto);
    static float PesoMaoNoAsfalto(Ref<LqmBikeDriveSource> moto);
    static float PesoMaoNoAsfalto(Ref<Brivo_Pro::BrivoBikeController> moto);
    static float PesoDoGuidaoDaMao(Ref<LqmBikeDriveSource> moto);
    /// Degrees that the hand-on-the-road trick wants of the handlebar.
    static float GuidaoTotalDaMaoNoAsfalto(Ref<LqmBikeDriveSource> moto);
    static float PesoDaMaoSolta(Ref<LqmBikeDriveSource> moto, int mao);
    static bool MaosNaTrava(Ref<LqmBikeDriveSource> moto, bool& esquerda, bool& direita, bool& esquerdaNoChao);
    static bool ManobraDoGarupa(Ref<LqmBikeDriveSource> moto, int& indice, const ManobraDeMoto*& manobra, float& peso,
                                float& relogio, bool& saindo, bool& soOGarupa);
    static void AnotarRaspadaDoGarupa(Ref<LqmBikeDriveSource> moto, Vec3 ponto, Vec3 tras, float velocidade);
    static bool NivelDaMoto(Ref<LqmBikeDriveSource> moto, Quat& nivel);
    /// The heading of a leaning body with no pitch or roll; the bridge's axes stand in when it lies flat.
    static bool NivelDoCorpo(const Transform& corpo, const Transform& ponte, Quat& nivel);
    static bool ChaoSob(Vec3 sobre, const Transform* moto, const Transform* tambem, Vec3& chao, Vec3& normal);
    static bool ChaoSobOPe(Vec3 sobre, const Transform* moto, Vec3& chao);
    /// The finger gun of both hands, and the left hand open, of a rider model.
    static void PoseDosDedos(Ref<Animator> animador, std::array<std::array<Ref<Transform>, 15>, 2>& dedos,
                             std::array<std::array<Quat, 15>, 2>& arminha, std::array<Quat, 15>& maoAberta);

    /// Reports of the grip lock.
    static void AnotarMaoNaManopla(Ref<LqmBikeDriveSource> moto, int mao, float antes, float depois, float braco,
                                   float graus, float metros);
    static void AnotarPesNaTrava(Ref<LqmBikeDriveSource> moto, float metros);

    static float PesoDoMembro(const MembroDaManobra* membro, float peso);
    static float MargemDaQueda(const CatalogoDeManobras& catalogo, int indice);
    static float TempoParaComecar(const CatalogoDeManobras& catalogo, int indice);
    static float Suavizado(float peso);

    /// For tests and the driver: null when the bike has none yet.
    const Estado* EstadoDe(Ref<LqmBikeDriveSource> moto) const;

    void onCreate();
    void onLateUpdate();
    void onDestroy();

private:
    Estado& EstadoDaMoto(Ref<LqmBikeDriveSource> moto);
    void Atualizar(Ref<LqmBikeDriveSource> moto, const CatalogoDeManobras& catalogo);
    void Resolver(Estado& e, Ref<Animator> animador);
    static void Largar(Estado& e);
    void RetirarAvisoDeSoltar() const;
    static void Comecar(Estado& e, int indice);
    void AtualizarPoeira(const CatalogoDeManobras* catalogo);
    static const Estado* EstadoAtivo(Ref<LqmBikeDriveSource> moto, const ManobraDeMoto*& manobra);
    static Estado* EstadoDoControlador(Ref<Brivo_Pro::BrivoBikeController> controlador, Ref<LqmBikeDriveSource>& ponte);

    // AplicarManobra.cpp
    void Aplicar(Ref<LqmBikeDriveSource> moto, Estado& e, const ManobraDeMoto& manobra, float peso);
    void AplicarTronco(Estado& e, const ManobraDeMoto& manobra, float peso, Vec3 direita, Vec3 frente);
    void ResolverMembros(Estado& e, const ManobraDeMoto& manobra, float peso, const Transform& moto, Quat corpo,
                         Quat nivel, bool maoNoAsfalto, bool troncoMexeu);
    static Vec3 AlvoDaPernaCruzada(Vec3 inicio, Vec3 quadril, Vec3 quadrilDireito, Quat nivel, float comprimento,
                                   float t);

    std::vector<Ref<LqmBikeDriveSource>> m_Motos;
    Transient<std::vector<std::pair<Ref<LqmBikeDriveSource>, Estado>>> m_Estados;
};

} // namespace KelsaBikeIntegration
