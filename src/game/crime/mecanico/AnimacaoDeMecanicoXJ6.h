#pragma once

#include "engine/Prelude.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/HumanBone.h"
#include "game/crime/lockpick/MaoNoCilindro.h"

#include <array>
#include <cstdint>
#include <vector>

namespace engine {
class Animator;
class Light;
class ParticleSystem;
} // namespace engine

namespace KelsaXJ6 {

class ModeloDoMacarico;

/// Poses the player by hand while he works: the torch at the chop-shop bench (torso bent, head turned, nozzle on the
/// cut, left hand on the tube, lamp and sparks), both hands on a cash machine's panel while he arms a bomb, and the
/// torch carried in one hand near the bench. Callers set the command fields; its bone writes last one frame.
class AnimacaoDeMecanicoXJ6 : public Behaviour {
public:
    /// After the ordinary components, before the torch machine lays its hose to the torch.
    static constexpr int kOrder = 29000;

    static constexpr float k_ChaveAtePonta = 0.24f;
    static constexpr float k_Sen25 = 0.4226f;
    static constexpr float k_Cos25 = 0.9063f;

    // What the callers ask for.

    bool Ativa = false;
    bool Soldando = false;
    bool ArmandoBomba = false;
    /// A screwdriver turned at `Alvo`; nothing in the game asks for it.
    bool Michando = false;
    Vec3 Alvo;
    float Progresso = 0;
    bool MacaricoNaMao = false;
    bool ChaveNaMao = false;

    // Set with the scene.

    Ref<Light> m_Luz;
    Ref<ParticleSystem> m_Faiscas;
    /// Held when there is no torch model.
    Ref<SceneObject> m_Ferramenta;
    Asset<AnimationClip> m_TrabalhoBaixo;
    Asset<AnimationClip> m_TrabalhoAlto;

    bool AnimacoesPreparadas() const { return m_TrabalhoBaixo && m_TrabalhoAlto; }
    Ref<ModeloDoMacarico> Macarico() const { return m_Macarico; }
    Ref<SceneObject> Chave() const { return m_Chave; }
    /// Whether the last frame wrote bones.
    bool Escreveu() const { return m_Escreveu; }

    /// Takes the player's root and humanoid animator, and makes the hand torch and the screwdriver once.
    void Preparar(Ref<SceneObject> jogador);
    /// Ends the work (the carried torch stays), undoes this frame's pose and puts the light out.
    void Parar();

    static void Instalar();

    void onEnable();
    void onLateUpdate();
    void onDisable();
    void onDestroy();

private:
    void Restaurar();
    void Salvar();
    void Visibilidade();
    void Trabalhar();
    void AplicarLuz();
    void Braco(int qual, Vec3 alvo, float peso);
    void CurvarParaOCorte(Vec3 p, float peso);
    void PegarMacarico(Vec3 p, float peso);
    void CarregarMacarico();
    Quat GiroDaPegada(Vec3 lado, Vec3 palma) const;
    void SegurarMacarico(const Vec3* alvo);
    void NaPalmaSemAtravessar(float peso);
    void SegurarOTubo(float peso);
    void SegurarChave(const Vec3* alvo, float t);
    void CapsulasDoMacarico();
    void Mostrar(const Ref<SceneObject>& objeto, bool ver, uint8_t& visto);
    Ref<Transform> Osso(HumanBone osso) const;
    static void RestaurarTodos();

    Ref<SceneObject> m_Jogador;
    Ref<Animator> m_Anim;
    Ref<ModeloDoMacarico> m_Macarico;
    Ref<SceneObject> m_Chave;
    std::vector<Ref<Transform>> m_Ossos;
    std::vector<Quat> m_Antes;
    std::vector<Vec3> m_Posicoes;
    std::array<Ref<Transform>, 15> m_DedosD{};
    std::array<Ref<Transform>, 15> m_DedosE{};
    float m_Escala = 1;

    bool m_Escreveu = false;
    float m_Inicio = 0;
    bool m_AtivaAntes = false;
    uint8_t m_FerramentaAtiva = 255;
    uint8_t m_MacaricoAtivo = 255;
    uint8_t m_ChaveAtiva = 255;
    bool m_LuzConhecida = false;
    bool m_LuzLigada = false;
    float m_BrilhoDaLuz = 0;
    std::array<Capsula, 4> m_CapsM{};
};

} // namespace KelsaXJ6
