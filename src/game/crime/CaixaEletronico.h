#pragma once

#include "engine/Prelude.h"

#include <array>
#include <climits>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Light;
class ParticleSystem;
class SoundClip;
class SoundSource;
} // namespace engine

namespace KelsaXJ6 {

/// A cash machine in the city that the player can blow open with a bomb: ten bundles of dirty money scatter on the
/// ground, and ten minutes later, once he is away, it stands whole again. Its phase and clocks are stored, so a
/// robbery outlives the city visit and the game.
class CaixaEletronico : public Behaviour {
public:
    enum class Fase : int { Intacto = 0, Plantando = 1, Contagem = 2, Saque = 3, Aproximando = 4 };

    static constexpr std::string_view Prefixo = "KelsaMercado.caixa.";
    static constexpr int k_Macos = 10;
    static constexpr float RaioDeColeta = 0.8f;
    static constexpr float k_Longe = 50;
    static constexpr float k_Perto = 30;
    static constexpr float k_RaioDaOferta = 2.4f;
    static constexpr float k_FrenteDaOferta = 0.8f;
    static constexpr float k_LongeDoPlantio = 3.2f;
    static constexpr float k_FrenteDoPlantio = 0.65f;
    static constexpr float k_ChegadaAoPlantio = 1.9f;
    static constexpr float k_SegundosDePlantio = 2;
    static constexpr float k_SegundosDeFuso = 8;
    static constexpr float k_RaioDaExplosao = 6;
    static constexpr int k_PrioridadeDaOferta = 51;

    // Set in the scene.
    std::string m_Id;
    Ref<SceneObject> m_Inteiro;
    Ref<SceneObject> m_Danificado;
    Ref<SceneObject> m_Bomba;
    std::vector<Ref<Transform>> m_Notas;
    Ref<ParticleSystem> m_Explosao;
    Ref<ParticleSystem> m_Fumaca;
    Ref<Light> m_Flash;
    Ref<SoundSource> m_Som;
    Asset<SoundClip> m_Estouro;
    Asset<SoundClip> m_Bip;
    Asset<SoundClip> m_Coleta;

    std::vector<Vec3> m_Destinos;
    float m_Tempo = 0;
    float m_FlashAte = 0;
    float m_EspalharAte = 0;
    int m_Mascara = 0;
    int m_Ciclo = 0;
    std::int64_t m_Detonar = 0;
    std::int64_t m_Repor = 0;
    Vec3 m_PosicaoAnterior;
    Ref<SceneObject> m_JogadorAnterior;
    bool m_TemPosicao = false;
    float m_ProximoSom = 0;

    Fase Estado = Fase::Intacto;

    /// The machines enabled in the scene.
    static const std::vector<CaixaEletronico*>& Todos() { return *s_Todos; }
    /// The one nearest to that point, or null.
    static CaixaEletronico* MaisPerto(Vec3 p);
    static std::string_view NomeDaFase(Fase fase);

    std::string Chave() const;
    bool Preparado() const;
    int NotasRestantes() const;

    /// Where the bomb goes, in the world.
    Vec3 AlvoDePlantio() const;
    /// The walk to the bomb spot from where he stands: one point when he is already before the machine, else three
    /// round its side ending there.
    std::vector<Vec3> RotaDePlantio(Ref<SceneObject> jogador) const;
    std::vector<Vec3> RotaDePlantio(Vec3 p) const;
    /// The prompt's action: walks him in.
    void Plantar();
    /// At the end of the walk: plants the bomb and starts its arming, or refuses.
    bool ConfirmarPlantio();
    /// Back to intact, the bomb hidden, and the mission's interaction ended.
    void CancelarPlantio();
    void Cancelar();
    /// Collects that bundle if he stands on it; true when money was credited.
    bool Recolher(int indice);
    /// Collects every bundle under him at once.
    bool RecolherAoPassar();
    /// Where a collection is measured from: the ridden vehicle's centre, else his feet.
    Vec3 PosicaoDeColeta(Ref<SceneObject> jogador) const;
    bool PodeRecolher() const;

    void onStart();
    void onUpdate();
    void onEnable();
    void onDisable();

    // Tests reach these directly.
    void Explodir(bool efeitos);
    void Repor();
    void Salvar();
    void Carregar();
    void AtualizarObjetos();
    /// The receipt of bundle `indice` of robbery `ciclo`.
    std::string Recibo(int ciclo, int indice) const;
    /// The stored time in ticks; 0 when absent or unreadable.
    static std::int64_t LerTicks(std::string_view chave);
    /// The touched bundles along the segment, as a bit mask.
    int NoCaminho(Vec3 de, Vec3 ate) const;
    bool CreditarContatos(int tocados);

    bool m_Preparado = false;
    bool m_Longe = false;
    bool m_FlashLigado = false;
    float m_ProximaDistancia = 0;
    int m_SegundosDaFrase = INT_MIN;
    int m_PorcentoDaFrase = INT_MIN;
    std::string m_FraseDaContagem;
    std::string m_FraseDoPlantio;

private:
    static inline Static<std::vector<CaixaEletronico*>> s_Todos;

    static bool Parado();
    void PrepararDestinos();
    void EsquecerPosicao();
    void AtualizarFlash();
    void Espalhar();
    void Coletar(Ref<SceneObject> jogador);
    void Contar();
    void PlantarPasso(Ref<SceneObject> jogador);
    void Aproximar();
    void Oferecer(Ref<SceneObject> jogador);
    bool PodeRepor() const;
    Vec3 Frente() const;
};

} // namespace KelsaXJ6
