#pragma once

#include "engine/Prelude.h"
#include "game/workshop/accessories/TabelaDosAcessorios.h"
#include "game/workshop/parts/IOuvinteDaVadarez.h"

namespace engine {
class Material;
class MeshRenderer;
class Renderer;
} // namespace engine

namespace KelsaVadarez {

class PecasDaMoto;
struct OpcaoDaPeca;
struct PecaDaMoto;

/// Turns a bike's accessories into workshop parts: mirrors in seven shapes and hand guards, built from one shared
/// model where the bike's table row places them, and the loose fittings its model carries (antenna, bag, engine
/// guard, grab handle). The chosen mirrors carry the front turn signals where their placement has a signal point.
class AcessoriosDoGuidao : public Behaviour, public IOuvinteDaVadarez {
public:
    static constexpr std::string_view IdRetrovisor = "retrovisor";
    static constexpr std::string_view IdRetrovisoresDeFabrica = "retrovisores";
    static constexpr std::string_view IdProtetor = "protetor";
    static constexpr std::string_view IdAntena = "antena";
    static constexpr std::string_view k_Recurso = "AcessoriosDaMoto/Retrovisores";
    static constexpr std::string_view k_Materiais = "AcessoriosDaMoto/Materiais/";
    static constexpr std::string_view k_Prefixo = "Acessorio (oficina) ";
    static constexpr std::string_view k_PrefixoDoPonto = "Ponto da pisca (oficina) ";
    /// The share of the antenna tip's rest offset that full retraction takes in.
    static constexpr float k_CursoDaAntena = 0.6f;

    /// The mirror shapes, by option letter "a" to "g".
    static constexpr std::array<std::string_view, 7> k_Nomes = {"Haste longa", "Clássico",  "Gota",     "Esportivo",
                                                                "Retangular",  "Gota alta", "Hexagonal"};

    struct Avulsa {
        std::string_view Objeto; ///< After `k_Prefixo`.
        std::string_view IdDaPeca;
        std::string_view NomeDaPeca;
        std::string_view NomeDoCom;
    };
    static constexpr std::array<Avulsa, 4> k_Avulsas = {{
        {"antena", "antena", "Antena", "Com antena"},
        {"bolsa", "bolsa", "Bolsa", "Com bolsa"},
        {"protetor de motor", "protetormotor", "Protetor de motor", "Com protetor"},
        {"Garupa Vevir", "alca", "Alça", "Modelo 2"},
    }};
    /// Parts painted only black or silver.
    static constexpr std::array<std::string_view, 3> k_PretoOuPrata = {"bolsa", "protetormotor", "alca"};

    static constexpr Color Preto{0.025f, 0.025f, 0.025f, 1};
    static constexpr Color Prata{0.78f, 0.79f, 0.80f, 1};

    /// Adds the component to the bike when missing and prepares it; nothing outside play or a live scene.
    static void Preparar(PecasDaMoto* pecas);
    /// Finds or builds the accessories and registers their parts; returns at once when nothing changed.
    void PrepararAqui(PecasDaMoto& pecas);
    /// Poses the antenna of that bike from its record.
    static void AplicarAjustes(PecasDaMoto* pecas);
    void AplicarAjustes();
    void AoMudarOpcao(Ref<PecasDaMoto> pecas, const PecaDaMoto* peca, const OpcaoDaPeca* opcao) override;
    /// Puts the front turn signals where the saved mirrors have them; the bike lights call it as they build.
    void ReaplicarSetas();
    /// Whether the workshop offers only black or silver for that part of the bike.
    static bool PretoOuPrata(PecasDaMoto* pecas, const PecaDaMoto* peca);
    static bool EhPreto(Color cor);
    /// Forgets the shared model and materials; run once when the program loads.
    static void Zerar();

    void onStart();

    /// Upper-case ASCII letters and digits only, as the shared model's meshes are looked up.
    static std::string Chave(std::string_view nome);

private:
    struct Setas {
        Ref<Transform> Esquerda, Direita;
        Ref<Renderer> Dono;
    };
    /// A part this component registered, and an object of an option it added, to tell it apart from a rebuilt one.
    struct Registro {
        std::string Id;
        Ref<SceneObject> Marca;
    };

    bool AindaRegistrada(PecasDaMoto& pecas, const Registro& registro) const;
    Ref<SceneObject> Criar(const TabelaDosAcessorios::Item& item, const std::string& nome, Ref<Transform> pai,
                           Ref<Renderer> referencia);
    Ref<Transform> CriarPonto(const TabelaDosAcessorios::Item& item, const std::string& nome, Ref<Transform> pai);
    void RegistrarRetrovisor(PecasDaMoto& pecas, const std::map<std::string, std::vector<Ref<SceneObject>>>& listas,
                             const TabelaDosAcessorios::Moto* moto, Ref<Transform> guidao, Ref<Transform> corpo);
    void RegistrarProtetor(PecasDaMoto& pecas, const std::map<std::string, std::vector<Ref<SceneObject>>>& listas,
                           const TabelaDosAcessorios::Moto* moto, Ref<Transform> guidao);
    PecaDaMoto* RegistrarAvulsa(PecasDaMoto& pecas, const Avulsa& avulsa, Ref<SceneObject> objeto, bool pretoOuPrata);
    void AcharAntena(Ref<SceneObject> objeto);
    void AplicarSetas(const OpcaoDaPeca* opcao);

    std::vector<Ref<SceneObject>> m_Criados;
    std::vector<Ref<Transform>> m_Pontos;
    Registro m_PecaRetro;
    Registro m_PecaProtetor;
    std::vector<Registro> m_Avulsas;
    bool m_Pronto = false;
    std::vector<std::string> m_PretoOuPrata;
    Ref<Transform> m_Dobradica;
    Ref<Transform> m_Estica;
    Quat m_DobradicaRepouso;
    Vec3 m_EsticaRepouso;
    bool m_RepousoDaAntena = false;
    std::map<std::string, Setas, std::less<>> m_Setas;
};

} // namespace KelsaVadarez
