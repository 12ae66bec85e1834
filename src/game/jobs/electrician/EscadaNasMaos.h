#pragma once

#include "engine/Prelude.h"
#include "engine/animation/HumanBone.h"
#include "framework/onfoot/model/CharacterIk.h"

#include <array>
#include <optional>

namespace engine {
class Animator;
class MeshRenderer;
} // namespace engine
namespace onfoot {
class Ability;
} // namespace onfoot

namespace KelsaEletricista {

/// Shows the electrician's ladder carried upright before the player on foot, its foot a little above the ground, its
/// face towards him, both hands on its rails at elbow height. It moves one ladder object (the loose one of the scene,
/// or a copy of the template) and puts it back where it lay. It lets go by itself when he starts to drive or ride.
class EscadaNasMaos : public Behaviour {
public:
    /// The loose ladder in the scene.
    Ref<SceneObject> m_Escada;
    /// Copied once when there is no loose ladder.
    Ref<SceneObject> m_Molde;
    /// The ladder's foot, local to the character's root, for an elbow at `m_AlturaDasMaos`.
    Vec3 m_PeLocal{0, 0.25f, 0.55f};
    float m_AlturaDasMaos = 1.05f;
    /// How far each hand stays inside the ladder's side.
    float m_RecuoDasMaos = 0.04f;
    /// Degrees about right, up and forward.
    Vec3 m_GiroDasMaos{-60, 0, 0};
    bool m_AjustarAoCorpo = true;
    bool m_UsarIK = true;
    float m_TempoDoEncaixe = 0.25f;
    bool m_Logar = false;

    /// The electrician job's one call: true takes the ladder, false puts it away.
    void Mostrar(bool segurar);
    bool Segurando() const { return m_Segurando; }
    /// Copies the template first when there is no loose ladder.
    Ref<SceneObject> Escada();
    Vec3 PeLocalDaVez() const;
    void Pegar();
    void Largar();

    float MeiaLargura() const { return m_MeiaLargura; }
    float MeiaEspessura() const { return m_MeiaEspessura; }
    float EscalaDaVez() const { return m_EscalaDaVez; }

    void onCreate();
    void onLateUpdate();
    void onDisable();

private:
    struct Corretor {
        Ref<EscadaNasMaos> Dono;

        Quat operator()(Limb membro, Quat rotacao) const { return Dono ? Dono->Corrigir(membro, rotacao) : rotacao; }
    };

    void GuardarOriginal();
    void MedirOCorpo();
    void Medir();
    void Posicionar();
    void DesligarOsColisores();
    void ReligarOsColisores();
    void PrenderAsMaos();
    Quat GiroDaMao(float sinal) const;
    Quat Corrigir(Limb membro, Quat rotacao);
    void SoltarAsMaos();
    bool GanchoMeu() const;
    void AoMudarAbility(Ref<onfoot::Ability> ability, bool ativa);
    void Reclamar(const std::string& motivo);
    void Log(const std::string& texto) const;

    Ref<Transform> m_Raiz;
    Ref<onfoot::CharacterIk> m_IK;
    Ref<Animator> m_Animator;
    float m_AlturaDasMaosDaVez = 1.05f;
    float m_EscalaDaVez = 1;
    Ref<Transform> m_PaiOriginal;
    Vec3 m_PosicaoOriginal;
    Quat m_RotacaoOriginal;
    bool m_OriginalGuardado = false;
    Ref<MeshRenderer> m_Malha;
    Vec3 m_EixoComprimento = Vec3::up();
    Vec3 m_EixoLargura = Vec3::right();
    float m_MeiaLargura = 0.25f;
    float m_MeiaEspessura = 0.06f;
    bool m_Medida = false;
    bool m_Escutando = false;
    float m_ComecouOEncaixe = 0;
    std::array<Ref<Transform>, 2> m_Alvos;
    onfoot::CaughtHandTurn m_Giro;
    std::optional<Corretor> m_Corretor;
    int m_Presos = 0;
    bool m_DelegateMeu = false;
    onfoot::HandsHeldFull m_Pesos;
    std::vector<Ref<Collider>> m_Colisores;
    std::vector<bool> m_ColisoresLigados;
    bool m_Segurando = false;
    bool m_Reclamou = false;
};

} // namespace KelsaEletricista
