#pragma once

#include "engine/Prelude.h"

namespace engine {
class AnimationClip;
class Animator;
class ClipMixer;
} // namespace engine

namespace onfoot {
class CharacterIk;
class CharacterMotor;
} // namespace onfoot

namespace KelsaEmotes {

/// Plays an emote over the character's own animation, with his feet kept on the ground, until he does something else.
class TocadorDeEmote : public Behaviour {
public:
    static constexpr int kOrder = 32000;

    /// A sentence for the player, or nothing when an emote may start.
    static std::optional<std::string> PorQueNaoPode(Ref<SceneObject> personagem);
    /// Also true for a character that is missing or switched off.
    static bool EmVeiculo(Ref<SceneObject> personagem);
    /// Added when missing.
    static Ref<TocadorDeEmote> De(Ref<SceneObject> personagem);

    /// Cross-fades from any emote under way. Returns why it did not start.
    std::optional<std::string> Tocar(const Asset<AnimationClip>& clipe);
    void Parar(bool imediato);
    /// Null while fading out.
    Asset<AnimationClip> Atual() const { return m_Saindo ? nullptr : m_Clipe; }
    /// Fading out included.
    bool Tocando() const { return bool(m_Mistura); }
    float CorrecaoDeAltura() const { return m_Escreveu ? m_Correcao : 0; }

    void onUpdate();
    void onLateUpdate();
    void onDisable() { Parar(true); }

private:
    void Registrar();
    void Comecar();
    void AplicarTroca();
    bool PerdeuOCorpo() const;
    bool DeveParar() const;
    void DesligarOIk();
    void DevolverOIk();

    void MedirOsPesParados();
    float TornozeloDoPeMaisBaixo(float padrao) const;
    std::optional<float> QuedaDoTornozeloAosDedos() const;
    std::optional<float> ChaoDebaixo(Vec3 ponto) const;
    /// The least height of these bones above the ground; infinite when there is no ground.
    float MenorAltura(std::initializer_list<Ref<Transform>> ossos) const;

    Ref<onfoot::CharacterMotor> m_Locomocao;
    Ref<Animator> m_Animador;
    Ref<onfoot::CharacterIk> m_Ik;
    bool m_DesligueiOIk = false;
    bool m_ReligarIkDepoisDoRespawn = false;
    int m_QuadroDoRespawn = -1;
    Transient<bool> m_Registrado;

    /// Track 0 is the emote, and track 1 the one it fades from.
    Transient<std::shared_ptr<ClipMixer>> m_Mistura;
    Asset<AnimationClip> m_Clipe;
    float m_Peso = 0;
    float m_Troca = 1;
    bool m_Saindo = false;
    int m_ItensNoComeco = 0; ///< Items in hand or in use when it began: taking one more ends it.
    float m_Desde = 0;

    Ref<Transform> m_Quadril, m_PeEsquerdo, m_PeDireito, m_DedosEsquerdos, m_DedosDireitos;
    /// Above the ground, at rest.
    float m_AlturaDoTornozelo = 0.08f, m_AlturaDosDedos = 0.03f;
    float m_Correcao = 0; ///< Metres that the hips are raised by.
    bool m_Escreveu = false;
    Vec3 m_QuadrilEscrito;
};

} // namespace KelsaEmotes
