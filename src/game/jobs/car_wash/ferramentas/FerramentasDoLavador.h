#pragma once

#include "engine/Prelude.h"
#include "engine/physics/Queries.h"
#include "game/jobs/car_wash/Ferramenta.h"

#include <array>
#include <optional>

namespace engine {
class Animator;
class ParticleSystem;
class SoundSource;
} // namespace engine

namespace onfoot {
class CharacterCamera;
class CharacterMotor;
} // namespace onfoot

namespace KelsaLavaRapido {

class MaoNaPistola;
class MangueiraDaLavadora;
class MaquinaDaLavadora;
class SujeiraDoVeiculo;

/// The washer's three tools: the foam cannon, the water lance and the blower. One of them hangs on the machine or
/// sits in the player's hands; its jet is shot as particles, handed to the target vehicle's dirt every frame and
/// splashes where it lands.
class FerramentasDoLavador : public Behaviour {
public:
    static constexpr int kOrder = 32650; // after the hands, before the hose
    static constexpr std::array<float, 3> Alcance{4.5f, 7, 3.2f};
    static constexpr std::array<float, 3> k_Velocidade{8, 17, 9};
    static constexpr std::array<float, 3> k_VidaMaxima{0.6f, 0.6f, 0.3f};
    static constexpr std::array<float, 3> k_VolumeDoSom{0.42f, 0.5f, 0.55f};
    static constexpr int k_MaximoPorQuadro = 64;
    /// The on-foot controller's way of moving that faces the view, as a shooter aims.
    static constexpr std::string_view k_Combate = "onfoot::Facing::Camera";
    /// The view while aiming, by his right side at chest height and nearer, in the view's axes: from behind his
    /// head the mark in the middle of the screen sat on it, and aimed past the vehicle beside him.
    static constexpr Vec3 k_SobreOOmbro{0.7f, -0.55f, -2.2f};

    bool ForcarLigada = false;
    /// Replaces the screen aim while set; whoever sets it clears it.
    std::optional<Vec3> MiraDeTeste;
    Callback<Ferramenta> AoAcertar;

    void Montar(Ref<MaquinaDaLavadora> maquina, Ref<MangueiraDaLavadora> mangueira);
    void Escolher(Ferramenta f);
    void Pegar();
    void Guardar();
    void Ligar(bool sim) { m_LigadaPeloBotao = sim; }
    void AlternarLigada() { m_LigadaPeloBotao = !m_LigadaPeloBotao; }

    Ref<SujeiraDoVeiculo> Alvo() const { return m_Alvo; }
    void SetAlvo(Ref<SujeiraDoVeiculo> alvo);

    Ferramenta Atual() const { return m_Atual; }
    bool NaMao() const { return m_NaMao; }
    bool Ligada() const { return (m_LigadaPeloBotao || m_SegurandoNoPc || ForcarLigada) && m_NaMao; }
    bool BateuNoVeiculo() const { return m_BateuNoVeiculo; }
    Vec3 Impacto() const { return m_Impacto; }
    Vec3 Mira() const { return m_Mira; }
    float ErroDaMira() const { return m_ErroDaMira; }
    Ref<MangueiraDaLavadora> Mangueira() const { return m_Mangueira; }
    Ref<Transform> Conector() const { return m_Conector[Indice(m_Atual)]; }
    Ref<Transform> Bico() const { return m_Bico[Indice(m_Atual)]; }
    Ref<ParticleSystem> JatoAtual() const { return m_Jato[Indice(m_Atual)]; }
    Ref<Transform> Pistola() const { return m_Pistola; }
    Ref<Transform> PegaE(Ferramenta f) const { return m_PegaE[Indice(f)]; }
    bool DoModelo(Ferramenta f) const { return m_DoModelo[Indice(f)]; }
    float Sobra() const { return m_Sobra[Indice(m_Atual)]; }
    float VolumeDoSom() const { return m_VolumeDoSom; }
    Ref<ParticleSystem> Respingo(Ferramenta f) const { return m_Respingo[Indice(f)]; }
    Ref<ParticleSystem> Gotas() const { return m_Gotas; }

    static constexpr int Indice(Ferramenta f) { return std::clamp(static_cast<int>(f), 0, 2); }

    void onUpdate();
    void onLateUpdate();
    void onDestroy();

private:
    void MontarFerramenta(Ferramenta f);
    bool DosModelos(Ferramenta f, SceneObject& objeto);
    void DasPrimitivas(Ferramenta f, SceneObject& objeto);
    void Mirar(bool sim);
    /// Moves that camera to the aiming view, and the last one back; null only puts it back.
    void SobreOOmbro(Ref<onfoot::CharacterCamera> camera);
    void Entrada();
    void Jato();
    int Soltar(Ferramenta f, Vec3 P, Vec3 d, float vida, float dt);
    Vec3 MiraDaTela();
    void MangueiraPendurada();
    void Som(bool ligada, float dt);
    void SoltarAsMaos();

    Ref<MaquinaDaLavadora> m_Maquina;
    Ref<MangueiraDaLavadora> m_Mangueira;
    Ref<Transform> m_Pistola;
    std::array<Ref<SceneObject>, 3> m_Variante;
    std::array<Ref<Transform>, 3> m_Bico;
    std::array<Ref<Transform>, 3> m_PegaE;
    std::array<bool, 3> m_DoModelo{};
    std::array<Ref<Transform>, 3> m_Conector;
    std::array<Ref<ParticleSystem>, 3> m_Jato;
    std::array<Ref<ParticleSystem>, 3> m_Respingo;
    std::array<float, 3> m_TaxaDoJato{};
    std::array<Vec2, 3> m_VelDoJato{};
    std::array<float, 3> m_ConeDoJato{};
    std::array<float, 3> m_Sobra{};
    Ref<ParticleSystem> m_Gotas;
    Ref<SoundSource> m_Som;
    float m_VolumeDoSom = 0;

    Ferramenta m_Atual = Ferramenta::Espuma;
    bool m_NaMao = false;
    bool m_LigadaPeloBotao = false;
    bool m_SegurandoNoPc = false;
    bool m_BateuNoVeiculo = false;
    Vec3 m_Impacto;
    Vec3 m_Mira;
    float m_ErroDaMira = 0;
    Ref<SujeiraDoVeiculo> m_Alvo;

    Ref<MaoNaPistola> m_Maos;
    Ref<Animator> m_AnimDasMaos;
    Ref<onfoot::CharacterMotor> m_Controle;
    std::string m_TipoAntes;
    Ref<onfoot::CharacterCamera> m_Camera; ///< In the aiming view, which `m_BracoAntes` undoes.
    Vec3 m_BracoAntes;
    float m_PenduradaDesde = -1;
    std::array<RayHit, 12> m_Toques{};
};

} // namespace KelsaLavaRapido
