#pragma once

#include "engine/Prelude.h"

#include "engine/animation/HumanPose.h"
#include "engine/animation/HumanPoser.h"
#include "game/police/guincho/piloto/Membros.h"

namespace engine {
class AnimationClip;
class Animator;
} // namespace engine

namespace Brivo_Pro {
class BikerAnimationController;
}

namespace KelsaBikeIntegration {
class LqmBikeDriveSource;
}

namespace KelsaCarIntegration {
class VektDriveSource;
}

namespace KelsaBlitz {
class PolicialDaBlitz;
class RaizDoPolicial;
} // namespace KelsaBlitz

namespace KelsaGuincho {

/// Puts a road-block officer on the player's own vehicle in his place. On a bike he mounts with the player's clips
/// (or a procedural 1.5 s move), sits as the bike's rider doll sits with his hands and feet on the doll's, and gets
/// off where he is told; in a car he opens the door, gets in with the player's clip, drives and gets out. Used by the
/// impound scene and the car wash. See docs/impound.md.
class PilotoDoGuincho : public Behaviour {
public:
    /// After the bike's drive source and rider rig, so the doll's pose of the frame is final.
    static constexpr int kOrder = 15200;

    enum class Estado : int32_t { Livre = 0, Montando = 1, Montado = 2, Desmontando = 3 };

    static constexpr float k_Transicao = 1.5f;
    static constexpr float k_Endireitar = 0.5f;
    static constexpr const char* k_ClipeDeMontar = "AS_Mount_Left";
    static constexpr const char* k_ClipeDeDescer = "AS_Dismount_Left";
    static constexpr float k_RitmoDosEstados = 1.35f;
    static constexpr float k_FimDaMontada = 1.0f;
    static constexpr float k_FimDaDescida = 0.97f;
    static constexpr float k_EscalaDoKelsa = 1.1616f;
    static const Vec3 k_QuadrilDaMontadaNoKelsa;
    static const Vec2 k_QuadrilDaDescidaNoKelsa;
    static constexpr const char* k_ClipeDeEntrar = "EnterSkyCar";
    static constexpr const char* k_ClipeDeSair = "ExitSkyCar";
    static constexpr float k_EventoDeSentado = 0.95f;
    static constexpr float k_PassagemParaOBoneco = 0.3f;
    /// The watch on his hip: a move of more than this in one frame, or than this speed over a slow frame, is a jump.
    static constexpr float k_PuloNumQuadro = 0.2f;
    static constexpr float k_QuadrilMaisRapido = 6.0f;

    using Policial = Ref<KelsaBlitz::PolicialDaBlitz>;

    /// Null, with the reason in `motivo`, when the officer or the bike lacks a piece.
    static Ref<PilotoDoGuincho> Criar(Policial policial, Ref<KelsaBikeIntegration::LqmBikeDriveSource> moto,
                                      Ref<SceneObject> jogador, std::string& motivo);
    static Ref<PilotoDoGuincho> CriarNoCarro(Policial policial, Ref<KelsaCarIntegration::VektDriveSource> carro,
                                             Ref<SceneObject> jogador, std::string& motivo);

    /// Ground height under a point; NaN when there is none.
    Transient<std::function<float(Vec3)>> ChaoDoPe;
    /// Keeps a point inside an allowed area (the car's exit only).
    Transient<std::function<Vec3(Vec3)>> DentroDoLeito;

    void onUpdate();
    void onLateUpdate();
    void onDestroy();

    Estado Atual() const { return m_Estado; }
    void SetAtual(Estado estado) { m_Estado = estado; }
    bool Ativo() const;
    bool NoCarro() const;
    Vec3 Banco() const;
    Vec3 PeDoBoneco() const;
    Vec3 FrenteDeMontar() const;

    /// Where his root must stand to mount on side `lado`; false when there is no such place.
    bool LugarDeMontar(int lado, Vec3& lugar) const;
    void Montar(int lado);
    /// He ends facing `rumo` degrees about world up.
    void Desmontar(Vec3 lugar, float rumo);
    /// The rider rig's leg phase: -1 by speed, 0 on the pegs, 1 feet down, 2 stepping back.
    void Pernas(int fase);
    void Encerrar();

    // For the tests and the log
    bool ComClipe() const { return m_ComClipe; }
    float Progresso() const { return m_U; }
    float TempoDoClipe() const { return m_T; }
    float Passagem() const { return m_Passagem; }
    const Vec3& QuadrilFimDaMontada() const { return m_QuadrilFimDaMontada; }
    const Vec3& QuadrilComecoDaDescida() const { return m_QuadrilComecoDaDescida; }
    float AjusteDoBanco() const { return m_AjusteDoBanco; }
    float ErroNoBanco() const { return m_ErroNoBanco; }
    int Pulos() const { return m_Pulos; }

private:
    bool Preparar(Policial policial, Ref<KelsaBikeIntegration::LqmBikeDriveSource> moto, Ref<Animator> boneco,
                  std::string& motivo);
    void PrepararClipes(Ref<SceneObject> jogador);
    void PrepararNoCarro(Policial policial, Ref<KelsaCarIntegration::VektDriveSource> carro,
                         Asset<AnimationClip> entrar, Asset<AnimationClip> sair, Ref<Animator> doJogador);
    bool ClipesPara(int lado) const;
    void Base(Vec3& frente, Vec3& direita) const;
    void BaseDoCarro(Vec3& frente, Vec3& direita) const;
    void Endireitar(float dt);
    void Quadro(float dt);
    void QuadroNoCarro(float dt);
    void PosarMontandoComClipe(float t);
    void PosarMontado();
    void PosarDescendoComClipe(float t);
    void Posar(float u);
    void PosarNoBoneco(float w);
    void MaosEPes(float maoE, float maoD, float pes, Vec3 frente, Vec3 direita);
    void MontarNoCarro(int lado);
    void DesmontarDoCarro(Vec3 lugar, float rumo);
    void SoltarDoCarro();
    void TempoNoCarro();
    void PosarEntrandoNoCarro(float dt);
    void PosarSentadoNoCarro();
    void PosarSaindoDoCarro();
    void MaosEPesNoCarro(float maos, float pes);
    void TirarARaizDoClipe(Vec3& andou, Quat& girou);
    void VigiarPulos(Estado antes, float dt);
    void SalvarFins();
    void RestaurarFins(float pesoDoPeSolto, int peSolto);
    Vec3 Plantado(int perna, const Vec3& pe) const;
    void Soltar();

    Estado m_Estado = Estado::Livre;
    Policial m_Policial;
    Ref<Transform> m_Raiz;
    Ref<Transform> m_Assento;
    Ref<Animator> m_Anim;
    Ref<Animator> m_Boneco;
    Ref<KelsaBikeIntegration::LqmBikeDriveSource> m_Moto;
    Ref<Brivo_Pro::BikerAnimationController> m_Rig;
    Ref<Transform> m_Inclinacao;
    Ref<Transform> m_Guidao;
    HumanPoser m_Fonte;
    HumanPoser m_Alvo;
    HumanPose m_PoseFonte, m_PoseBase, m_PoseMistura;
    bool m_MexeuNasPernas = false;
    Ref<Transform> m_QuadrilB;
    Ref<Transform> m_Quadril;
    std::array<Ref<Transform>, 4> m_FimB;
    std::array<Membros::Cadeia, 4> m_Cadeia;
    std::array<Quat, 4> m_GiroDoFim{};
    std::array<Vec3, 2> m_PeEmPe{};
    Vec3 m_QuadrilEmPe{};
    float m_U = 0;
    float m_Endireitado = 0;
    bool m_Endireitar = false;
    int m_Lado = -1;
    Vec3 m_PePos{};
    Quat m_PeRot = Quat::identity();
    Asset<AnimationClip> m_ClipeMontar, m_ClipeDescer;
    Vec3 m_QuadrilFimDaMontada{};
    Vec3 m_QuadrilComecoDaDescida{};
    float m_EscalaDasCurvas = 1;
    bool m_ComClipe = false;
    float m_T = 0;
    Vec3 m_Raiz0{};
    Vec3 m_Chegada{};
    Vec3 m_PeNoChao{};

    Ref<KelsaCarIntegration::VektDriveSource> m_Carro;
    Ref<KelsaBlitz::RaizDoPolicial> m_RaizMovida;
    Asset<AnimationClip> m_ClipeEntrar, m_ClipeSair;
    std::array<Ref<Transform>, 4> m_AlvosNoCarro;
    float m_AjusteDoBanco = 0;
    float m_EscalaDoCorpo = 1;
    float m_AlturaDoBanco = 0;
    Vec3 m_FrenteNoInicio{0, 0, 1};
    Quat m_GiroDaSaida = Quat::identity();
    bool m_AbriuAPorta = false;
    bool m_FechouAPorta = false;
    bool m_CongelouSentado = false;
    bool m_RaizMovidaAntes = false;
    float m_ErroNoBanco = 0;

    float m_Passagem = 0;
    Vec3 m_UltimaRaiz{};
    bool m_TemUltima = false;
    int m_Pulos = 0;
};

} // namespace KelsaGuincho
