#pragma once

#include "engine/Prelude.h"

#include <array>

namespace engine {
class Renderer;
}

namespace KelsaXJ6 {

/// The chop-shop model of one stolen bike: the bike cut into eight part groups that come off in a fixed order under
/// the torch, each falling onto a pile beside the bench. Which part is being cut is the registry's count of parts off.
class DesmancheDaXJ6 : public Behaviour {
public:
    static constexpr int k_Grupos = 8;
    static constexpr float k_Corte = 2.8f;
    static constexpr float k_Queda = 0.8f;
    static constexpr std::string_view PrefixoJunto = "~Junto ";
    static constexpr std::array<std::string_view, k_Grupos> Nomes{
        "RODA DIANTEIRA", "RODA TRASEIRA", "FRENTE / FAROL", "GUIDÃO",
        "TANQUE",         "GARFO",         "ESCAPAMENTO",    "QUADRO E ACABAMENTOS"};
    /// The bike model's objects that groups 0 to 6 stand for.
    static constexpr std::array<std::string_view, k_Grupos - 1> Objetos{
        "RodaDianteira", "RodaTraseira",       "Frente", "Guidao",
        "Tanque",        "SuspensãoDianteira", "escape"}; // not translated

    // Authored on each model; nothing at run time writes them.
    std::array<Ref<Transform>, k_Grupos> m_Grupos{};
    std::array<Vec3, k_Grupos> m_Local{};
    std::array<Quat, k_Grupos> m_LocalGiro{};
    bool m_PilhaPreparada = false;
    std::array<Vec3, k_Grupos> m_PilhaLocal{};
    std::array<Quat, k_Grupos> m_PilhaGiro{};
    std::vector<Ref<Transform>> m_Pedacos;
    std::vector<int> m_GrupoDoPedaco;
    std::vector<Vec3> m_PedacoOriginal;
    std::vector<Quat> m_PedacoGiroOriginal;
    std::vector<Vec3> m_PedacoNaPilha;
    std::vector<Quat> m_PedacoGiroNaPilha;
    std::vector<Ref<SceneObject>> m_JuntoMontado;
    std::vector<Ref<SceneObject>> m_JuntoPilha;
    Vec3 m_Ponto;
    float m_Rumo = 0;
    std::string Modelo = "XJ6Roubada";

    /// The registry's count of parts off, 0..8.
    int Etapa() const;
    bool Pronto() const { return Etapa() == k_Grupos; }
    bool Trabalhando() const { return m_Trabalhando; }
    void SetTrabalhando(bool trabalhando) { m_Trabalhando = trabalhando; }
    float Progresso() const { return std::clamp(m_Tempo / k_Corte, 0.0f, 1.0f); }

    /// All eight groups are there, which `Preparar` needs.
    bool Completo() const;
    /// Places and assembles the model on the bike, or at its own bench point without one.
    void Preparar(Ref<SceneObject> moto);
    bool Comecar();
    void Pausar() { m_Trabalhando = false; }
    /// True when a part came off in this call.
    bool Avancar(float dt);
    /// Breaks the cut off; its time is lost.
    void Interromper();
    void Destruir();
    void TerminarQueda();

    Bounds PecaDaVez();
    Vec3 Alvo() const;
    Vec3 Contato(Vec3 jogador);
    float AlcanceDaPilha(Vec3 centro) const;
    void RenderersMontados(std::vector<Ref<Renderer>>& saida);

    void Mostrar(int g, int modo);
    int Parado(int g) const;
    const std::vector<Ref<Renderer>>& Soltos(int g);
    void PosicionarPedacos(int grupo, float t);
    void PorNoChao(int g);
    Vec3 Destino(int g) const;
    Quat GiroDoChao(int g) const;

    static Bounds BoundsDe(const Transform* t);
    static bool Visivel(const Transform* t, const Transform* raiz);

    /// The group that is falling, or -1.
    int Caindo() const { return m_Caindo; }

    void onUpdate();

private:
    bool Existe(int g) const { return g >= 0 && g < k_Grupos && m_Grupos[size_t(g)]; }
    bool PedacosValidos() const;
    void Juntar();

    std::array<Vec3, k_Grupos> m_Origem{};
    std::array<Quat, k_Grupos> m_Giro{};
    bool m_Trabalhando = false;
    float m_Tempo = 0;
    int m_EtapaDoTempo = -1;
    Bounds m_CaixaDaVez;
    int m_CaixaDaEtapa = -1;
    int m_Caindo = -1;
    float m_QuedaDesde = 0;
    Transient<std::vector<std::vector<Ref<Renderer>>>> m_Soltos;
};

} // namespace KelsaXJ6
