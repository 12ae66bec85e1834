#pragma once

#include "engine/Prelude.h"
#include "engine/animation/HumanBone.h"
#include "framework/onfoot/model/CharacterIk.h"

#include <array>
#include <optional>

namespace engine {
class Animator;
}
namespace onfoot {
class Ability;
} // namespace onfoot

namespace KelsaFrutas {

class PosturaComCarga;

/// The sizes of a thing as it will be held, and the axes of its mesh that give them.
struct MeiasMedidas {
    float Largura = 0.3f;
    float Altura = 0.2f;
    float Profundidade = 0.2f;
    Vec3 EixoDaLargura = Vec3::right();
    Vec3 EixoDaProfundidade = Vec3::forward();
    Vec3 EixoDaAltura = Vec3::up();
    Ref<Transform> No;
};

/// Holds a copy of a thing in front of the player on foot, in both hands, palms under it. The copy goes when he starts
/// to drive or ride.
class CaixaNasMaos : public Behaviour {
public:
    float m_Frente = 0.22f;
    float m_AbaixoDoCotovelo = 0.02f;
    float m_CotoveloPadrao = 1.05f;
    float m_AberturaDasMaos = 0.2f;
    float m_RecuoDasMaos = 0.08f;
    float m_EspessuraDaMao = 0.03f;
    Vec3 m_GiroDasMaos{-90, 0, -90};
    bool m_UsarIK = true;
    float m_TempoDoEncaixe = 0.25f;
    bool m_Logar = false;

    /// The copy was dropped because he got on a vehicle or was arrested.
    Event<> AoLargarSozinha;

    /// False without a template or a player; true, changing nothing, while it already holds one.
    bool Pegar(Ref<SceneObject> molde, bool deitada);
    /// Never raises `AoLargarSozinha`; safe with nothing held.
    void Largar();
    bool Segurando() const { return bool(m_Caixa); }
    Ref<SceneObject> Caixa() const { return m_Caixa; }

    /// `deitada` takes the thinnest axis as the height, as a log lies.
    static MeiasMedidas Medir(const SceneObject& caixa, bool deitada);
    /// The first mesh's centre on the object or below it, in the world; the object's position without one.
    static Vec3 CentroDoVolume(const SceneObject& caixa);

    void onLateUpdate();
    void onEnable();
    void onDisable();

private:
    struct Corretor {
        Ref<CaixaNasMaos> Dono;

        Quat operator()(Limb membro, Quat rotacao) const { return Dono ? Dono->Corrigir(membro, rotacao) : rotacao; }
    };

    float MedirOCotovelo() const;
    void PrenderAsMaos(Vec3 centro, const MeiasMedidas& meias);
    Ref<Transform> GarantirAlvo(int indice, const char* nome, Vec3 local);
    Quat GiroDaMao(float sinal) const;
    Quat Corrigir(Limb membro, Quat rotacao);
    void SoltarAsMaos();
    bool GanchoMeu() const;
    void AoSerPreso();
    void AoMudarAbility(Ref<onfoot::Ability> ability, bool ativa);
    void Log(const std::string& texto) const;

    Ref<SceneObject> m_Caixa;
    Ref<Transform> m_Raiz;
    Ref<onfoot::CharacterIk> m_IK;
    Ref<Animator> m_Animator;
    Ref<PosturaComCarga> m_Postura;
    bool m_Escutando = false;
    float m_ComecouOEncaixe = 0;
    std::array<Ref<Transform>, 2> m_Alvos;
    onfoot::CaughtHandTurn m_Giro;
    std::optional<Corretor> m_Corretor; ///< Made at the first binding, and kept.
    int m_Presos = 0;
    bool m_DelegateMeu = false;
    onfoot::HandsHeldFull m_Pesos;
};

/// Carries an arm onto its hand target when the character's IK leaves it short, and keeps the chest from bowing under
/// a load.
class PosturaComCarga : public Behaviour {
public:
    static constexpr int kOrder = 32500;
    static constexpr float k_Tolerancia = 0.025f;

    float m_InclinacaoMaxima = 8;
    float m_Rapidez = 10;

    void Configurar(Ref<Animator> animator, Ref<Transform> raiz);
    void PrenderAsMaos(Ref<Transform> alvoEsquerdo, Ref<Transform> alvoDireito, Quat giroEsquerdo, Quat giroDireito,
                       float tempoDoEncaixe);
    float Correcao() const { return m_Correcao; }

    void onLateUpdate();

    /// Bends root and middle bones so that the tip reaches `alvo`, in the plane they bend in now.
    static void DoisOssos(Transform& raiz, Transform& meio, const Transform& ponta, Vec3 alvo);
    /// The same, with the middle bone bent towards `polo`.
    static void DoisOssosComPolo(Transform& raiz, Transform& meio, const Transform& ponta, Vec3 alvo, Vec3 polo);

private:
    void GarantirAsMaos();
    void Garantir(int indice, float lado, Transform* braco, Transform* antebraco, Transform* mao,
                  const Ref<Transform>& alvo, Quat giro, float t);

    Ref<Animator> m_Animator;
    Ref<Transform> m_Raiz;
    Ref<Transform> m_Coluna, m_Peito, m_PeitoAlto, m_PeitoDeReferencia;
    Ref<Transform> m_BracoE, m_AntebracoE, m_MaoE;
    Ref<Transform> m_BracoD, m_AntebracoD, m_MaoD;
    float m_Correcao = 0;
    Ref<Transform> m_AlvoE, m_AlvoD;
    Quat m_GiroE, m_GiroD;
    std::array<Quat, 2> m_LocalAnimada;
    std::array<bool, 2> m_Capturada{};
    std::array<bool, 2> m_Avisou{};
    float m_ComecouOEncaixe = 0;
    float m_TempoDoEncaixe = 0.25f;
};

} // namespace KelsaFrutas
