#pragma once

#include "engine/Prelude.h"
#include "engine/physics/BodySettings.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Queries.h"

namespace engine {
class Collider;
class RigidBody;
class SoundClip;
class SoundSource;
} // namespace engine

namespace KelsaBikeIntegration {
class LqmBikeDriveSource;
}

namespace KelsaVeiculos {
class VeiculoDaGaragem;
}

namespace Brivo_Pro {
class BrivoBikeController;
}

namespace KelsaReboque {
class CarretinhaAvulsa;
}

namespace KelsaJet {

class JetSki;
class MotoNaCarretinha;

/// The trailer that carries two bikes side by side, and a jet ski in a bay of its own while the jet is on. It sits on
/// a towed trailer's object and adds a tilting bed with its floor, chocks and front wall, two folding ramps, the bike
/// bays, fenders, a tongue, a level of detail, a mass that follows the load and a damped hitch.
class CarretinhaDoJet : public Behaviour {
public:
    /// After the towed trailer, whose body it holds still.
    static constexpr int kOrder = 2;

    static constexpr float k_MassaVazia = 420;
    static constexpr float k_MassaDoJet = 280;
    static constexpr float k_MassaDaMoto = 150;
    static constexpr float k_TempoDaRampa = 1.6f;
    static constexpr float k_InclinacaoMaxima = 10;
    static constexpr float k_Folha = 0.75f;
    static constexpr float k_DeitarPorSegundo = 7;
    static constexpr float k_EsperaParaPrender = 0.4f;
    /// Without the jet the trailer is built heavier.
    static constexpr float k_MassaVaziaSemJet = 700;

    static Static<float> AmortecedorDoBalanco;

    struct MotoDeFora {
        Ref<KelsaBikeIntegration::LqmBikeDriveSource> Ponte;
        std::string Id;
    };
    /// Bikes outside the player's garage that may be loaded too.
    static Static<std::vector<MotoDeFora>> MotosDeFora;

    struct Rampa {
        Ref<Transform> A;     ///< Hinged at the bed's rear edge.
        Ref<Transform> Dobra; ///< Hinged at the end of A.
        Quat RestA, RestDobra;
        Vec3 EixoA, EixoB;
        Vec3 DirecaoDaPontaB;
        float Sinal = 1;
        float AnguloA = -90;
        float AnguloB = 178;
    };

    struct Vaga {
        std::string Lado;
        float X = 0;
        float CalcoZ = 0;
        Transient<std::shared_ptr<MotoNaCarretinha>> Moto;
        float Encaixe = 0;
        Vec3 DeBaseQ;
        Vec3 DeFrenteQ;
        float BaseZ = 0;
        bool Tirando = false;
        bool Subindo = false;
        float Alinhar = 0;
        Vec3 DeRaiz;
        Quat DeGiro;
        float Percorrido = 0;
        float Velocidade = 0;
        Vec3 QuadroPosto;
        Vec3 RaizPosta;
        Quat GiroDoQuadroPosto;
    };

    // The trailers

    static Ref<CarretinhaDoJet> Atual() { return *s_Atual; }
    static const std::vector<Ref<CarretinhaDoJet>>& Todas() { return *s_Todas; }
    /// With more than one, the one whose bed is nearest within 15 m; otherwise the current one.
    static Ref<CarretinhaDoJet> PertoDe(Vec3 ponto);
    static void NoBoot();

    bool Montar();

    Ref<Transform> Raiz() const { return m_Raiz; }
    Ref<RigidBody> Corpo() const { return m_Corpo; }
    Ref<Transform> Cacamba() const { return m_Cacamba; }
    Ref<Transform> Quadro() const { return m_Quadro; }
    Ref<KelsaReboque::CarretinhaAvulsa> Reboque() const { return m_Avulsa; }
    Ref<JetSki> Jet() const { return m_Jet; }
    bool Montada() const { return m_Montada; }
    bool RampaAberta() const { return m_Aberta; }
    float Abertura() const { return m_Abertura; }
    float Inclinacao() const { return m_Inclinacao; }
    float TraseiraZ() const { return m_TrasZ; }
    float PisoY() const { return m_PisoY; }
    float FrenteZ() const { return m_FrenteZ; }
    bool Firme() const { return m_Firme; }
    Vec3 JetLocalPos() const { return m_JetLocalPos; }
    Quat JetLocalRot() const { return m_JetLocalRot; }
    bool Parada() const;
    const std::array<Vaga, 2>& Vagas() const { return m_Vagas; }
    const std::array<Rampa, 2>& Rampas() const { return m_Rampas; }
    Vec3 PontaDaRampa(const Rampa& rampa) const;

    bool DeitarParaOJet = false;

    bool Engatada() const;
    /// Unhitches it.
    void Soltar();

    // Ramps, bed and mass

    /// Why the ramps may not move now; an empty text forbids without a word, none allows.
    std::optional<std::string_view> PorQueNaoMexeNaRampa() const;
    void AlternarRampa();
    void AtualizarMassa();
    void JetNaVaga();
    void JetSaiu();
    void PoseDaVagaDoJet(Vec3& posicao, Quat& rotacao) const;
    /// The static ground under the point; false, with `altura` a metre below it, when there is none.
    static bool ChaoEmbaixo(Vec3 ponto, float& altura);
    float DistanciaDaTraseira(Vec3 ponto) const;
    float DistanciaDaCarretinha(Vec3 ponto) const;
    float CalcoDaCanaleta(float x) const;

    // Bikes

    int MotosPresas() const;
    bool TirandoMoto() const;
    bool SubindoMoto() const;
    static Ref<CarretinhaDoJet> Com(const KelsaBikeIntegration::LqmBikeDriveSource* ponte);
    static bool Presa(const KelsaBikeIntegration::LqmBikeDriveSource* ponte);
    std::optional<std::string> LadoDa(const KelsaBikeIntegration::LqmBikeDriveSource* ponte) const;
    bool NaVaga(const KelsaBikeIntegration::LqmBikeDriveSource* ponte) const;
    bool PontoNaCanaleta(Vec3 ponto, Vec3& posicao, Quat& rotacao) const;
    bool PeDaRampaLivre(Vec3 ponto, Vec3& pe, Vec3& olhando) const;

    /// The bike's side that faces off the trailer, -1 or +1; 0 when it does not stand in a channel.
    static int LadoDeFora(const Transform& moto, Vec3 direita);
    static bool ForaDaCacamba(Vec3 ponto);
    /// How far to step along `fora` from a point over a trailer's bed to stand clear of its side plus `margem`
    /// (0..1.2 m); 0 away from a trailer.
    static float FolgaParaFora(Vec3 ponto, Vec3 fora, float margem);
    static bool NaCanaleta(const Transform& moto);

    bool PodeTirarMoto(std::string& motivo) const;
    bool TirarMoto(Vec3 ponto);
    bool TirarEssa(const KelsaBikeIntegration::LqmBikeDriveSource* ponte);
    bool SubirEmpurrada(Ref<Transform> raiz, Ref<KelsaBikeIntegration::LqmBikeDriveSource> ponte, std::string id,
                        std::string& motivo);
    bool PrenderJa(Ref<Transform> raiz, Ref<KelsaBikeIntegration::LqmBikeDriveSource> ponte, std::string id,
                   std::string_view lado);
    bool SoltarSemDescer(const KelsaBikeIntegration::LqmBikeDriveSource* ponte);

    void onPhysicsStep();
    void onLateUpdate();
    void onDestroy();

private:
    static Static<Ref<CarretinhaDoJet>> s_Atual;
    static Static<std::vector<Ref<CarretinhaDoJet>>> s_Todas;
    static Static<std::array<RayHit, 12>> s_Toques;
    static Static<std::vector<Vec3>> s_Caminho;

    // Build
    void MontarRampa(Rampa& rampa, Ref<Transform> a, Ref<Transform> dobra);
    void MontarDetalhe();
    void MontarColisoes();
    Ref<BoxCollider> Caixa(std::string nome, Transform* pai, Vec3 centro, Vec3 tamanho);
    void AplicarBalanco();
    void NaoBaterNoJet();

    // Every step
    void Segurar();
    float InclinacaoAteOChao() const;
    void PosarRampas(bool forcar);
    void TocarSom(const Asset<SoundClip>& clipe, float volume);
    Asset<SoundClip> Clipe(int qual) const;

    // Bikes
    bool OlharAsMotos();
    void ParaNoCalco(const Brivo_Pro::BrivoBikeController& moto) const;
    bool Vigiar(KelsaBikeIntegration::LqmBikeDriveSource* ponte, Ref<Transform> raiz, const std::string& id,
                Ref<KelsaVeiculos::VeiculoDaGaragem> veiculo);
    bool Segura(const KelsaBikeIntegration::LqmBikeDriveSource* ponte) const;
    Vaga* VagaDa(const KelsaBikeIntegration::LqmBikeDriveSource* ponte);
    const Vaga* VagaDa(const KelsaBikeIntegration::LqmBikeDriveSource* ponte) const;
    void Esvaziar(Vaga& vaga);
    void Capturar(Vaga& vaga, std::shared_ptr<MotoNaCarretinha> moto);
    std::vector<Ref<Collider>> OutrosColisores(const Vaga& vaga) const;
    void ColisoresDaOutra(const Vaga& vaga, std::vector<Ref<Collider>>& lista) const;
    void ColisoresDoJet(std::vector<Ref<Collider>>& lista) const;
    float LimiteDaFrente(const Vaga& vaga) const;
    float LimiteDeTras(const Vaga& vaga) const;
    void Encaixar(Vaga& vaga, float dt);
    void Subir(Vaga& vaga, float dt);
    void Descer(Vaga& vaga, float dt);
    /// Rebuilds the ramp's path and gives its length.
    float Caminho(const Vaga& vaga, bool subindo) const;
    Vec3 NoCaminho(float s, float comprimento) const;
    void PosarNoCaminho(Vaga& vaga, float frente, float comprimento);
    bool IniciarDescida(Vaga& vaga);
    Vec3 NoQuadro(Vec3 local) const;
    Vec3 DoQuadro(Vec3 mundo) const;
    bool LiberarSeSaiu(Vaga& vaga);

    bool m_Firme = false;
    float m_InclinacaoPosta = math::kNaN;
    float m_AberturaPosta = math::kNaN;
    Vec3 m_QuadroDasRampas;
    Quat m_GiroDasRampas{0, 0, 0, 0};
    Freeze m_RestricoesSolta = Freeze::None;
    Ref<KelsaReboque::CarretinhaAvulsa> m_Avulsa;
    Ref<Transform> m_Raiz;
    Ref<RigidBody> m_Corpo;
    Ref<Transform> m_Cacamba;
    Ref<Transform> m_Quadro;
    Quat m_CacambaRest;
    Vec3 m_EixoDaCacamba;
    float m_SinalDaCacamba = 1;
    float m_Inclinacao = 0;
    float m_VelDaInclinacao = 0;
    float m_InclinacaoDeAbrir = 8;
    bool m_Montada = false;
    std::array<Rampa, 2> m_Rampas;
    float m_Abertura = 0;
    bool m_Aberta = false;
    float m_PisoY = 0;
    float m_TrasZ = 0;
    float m_FrenteZ = 0;
    std::array<Vaga, 2> m_Vagas;
    Transient<std::vector<Ref<Collider>>> m_Colisores;
    struct Parada_ {
        Vec3 Ponto;
        float Tempo = 0;
    };
    Transient<std::unordered_map<Ref<KelsaBikeIntegration::LqmBikeDriveSource>, Parada_>> m_ParadaNaCanaleta;
    Transient<std::unordered_set<Ref<KelsaBikeIntegration::LqmBikeDriveSource>>> m_SemBaterNoJet;
    /// Each bike near with the pairs of its colliders and the body's that were switched off for it, given back as
    /// they were whether or not a collider is on when it leaves.
    Transient<std::unordered_map<Ref<KelsaBikeIntegration::LqmBikeDriveSource>,
                                 std::vector<std::pair<Ref<Collider>, Ref<Collider>>>>>
        m_SemBaterNoCorpo;
    Transient<std::vector<Ref<Collider>>> m_ColisoresDoCorpo;
    Ref<JetSki> m_Jet;
    Vec3 m_JetLocalPos;
    Quat m_JetLocalRot;
    Ref<SoundSource> m_Som;
};

} // namespace KelsaJet
