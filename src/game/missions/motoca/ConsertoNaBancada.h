#pragma once

#include "engine/Prelude.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Material;
class Mesh;
class SoundSource;
} // namespace engine

namespace onfoot {
class CrouchAbility;
}

namespace KelsaXJ6 {
class AnimacaoDeMecanicoXJ6;
class PontoPiscando;
} // namespace KelsaXJ6

namespace KelsaMissaoMotoca {

class BotaoDeConserto;
class MotoDoMotoca;

/// The wrecked bike's repair on the chop-shop bench: the steps (its missing parts and two hand repairs), the
/// rust-tinted copies on a blue tarp, the flight of a copy onto the bike, the hand-repair hold with the torch, and
/// the welding machine's hum. The mission decides which step comes next and what follows it.
class ConsertoNaBancada : public Behaviour {
public:
    struct Passo {
        std::string Id;
        std::string Nome;
        /// Puts a missing part back, rather than a hand repair.
        bool EhPeca = false;
    };

    static Ref<ConsertoNaBancada> Criar(Ref<MotoDoMotoca> moto, Vec3 bancada, float rumo);

    const std::vector<Passo>& Passos() const;
    int Total() const;
    bool Segurando() const;
    float Progresso() const;
    Ref<BotaoDeConserto> Botao() const;
    Ref<KelsaXJ6::PontoPiscando> Ponto() const;
    Ref<SceneObject> Lona() const { return m_Lona; }
    /// The copy of that part lying in the pile, or none.
    Ref<SceneObject> Copia(std::string_view id) const;
    Ref<SoundSource> SomDaSolda() const { return m_SomDaSolda; }
    Ref<SoundSource> SomDaMaquina() const { return m_SomDaMaquina; }
    /// "PASSO i/n · NOME", empty outside the list.
    std::string Texto(int i) const;

    void MontarPilha(int aPartirDe);
    Routine Voar(std::string id, float duracao);
    Vec3 PontoDoPasso(int i) const;
    Vec3 PontoDeSolda(int i, Vec3 deOnde) const;
    /// The hand-repair driver for step i, every frame; true on the frame the step is done.
    bool AMao(int i, Ref<SceneObject> jogador, bool podeTrabalhar);
    void EsconderAMao();
    void MacaricoNaMao(bool sim);
    void Soldar(bool sim, Vec3 alvo, float progresso);
    void Maquina(bool ligada, Vec3 onde);

    static float Plano(Vec3 v);
    static Vec3 Divide(Vec3 a, Vec3 b);
    /// A mesh of that sub-mesh's triangles alone.
    static Asset<Mesh> Submalha(const Mesh& malha, int sub);
    /// The union of the world boxes of every renderer under the object.
    static Bounds Caixa(const SceneObject& objeto);

    void onDestroy();

private:
    void MontarPassos();
    Ref<SceneObject> Copiar(std::string_view id);
    Asset<Material> MaterialDaLona();
    void Comecar(Ref<SceneObject> jogador, Vec3 alvo);
    void Soltar();
    Ref<KelsaXJ6::AnimacaoDeMecanicoXJ6> Pose() const;

    static inline Static<Asset<Material>> s_Lona;

    Ref<MotoDoMotoca> m_Moto;
    std::vector<Passo> m_Passos;
    std::map<std::string, Ref<SceneObject>, std::less<>> m_Copias;
    std::map<std::string, Mat4, std::less<>> m_PoseNaPilha;
    std::map<std::string, Mat4, std::less<>> m_PoseNaMoto;
    Ref<SceneObject> m_Lona;
    Vec3 m_Bancada;
    float m_Rumo = 0;
    Ref<BotaoDeConserto> m_Botao;
    Ref<KelsaXJ6::PontoPiscando> m_Ponto;
    float m_Tempo = 0;
    bool m_Segurando = false;
    Ref<SoundSource> m_SomDaSolda, m_SomDaMaquina;
    Ref<SceneObject> m_JogadorTravado;
    Ref<onfoot::CrouchAbility> m_Agachar;
    bool m_Agachou = false;
    std::vector<Asset<Mesh>> m_Malhas;
    Vec3 m_SoldaDaMao;
};

} // namespace KelsaMissaoMotoca
