#pragma once

#include "engine/Prelude.h"
#include "engine/core/Jobs.h"

#include <array>
#include <map>
#include <memory>
#include <set>

namespace engine {
class Material;
class Mesh;
struct MeshData;
class SkinnedMeshRenderer;
} // namespace engine

namespace KelsaPersonagem {

enum class PecaDeCima : std::int32_t { Camiseta = 0, Jaqueta = 1, SemCamiseta = 2 };
enum class PecaDeBaixo : std::int32_t { Calca = 0, Bermuda = 1 };
enum class PecaDoPe : std::int32_t { Tenis = 0, Chinelo = 1 };

inline constexpr std::string_view k_ChaveDeCima = "KelsaPersonagem.PecaDeCima";
inline constexpr std::string_view k_ChaveDeBaixo = "KelsaPersonagem.PecaDeBaixo";
inline constexpr std::string_view k_ChaveDoPe = "KelsaPersonagem.PecaDoPe";

/// One of the wardrobe's stored choices: read once a run, written when the player saves.
template <class Peca, int Quantas, const std::string_view& Chave> class EscolhaDePeca {
public:
    static constexpr std::string_view k_Chave = Chave;
    static constexpr Peca k_Padrao = Peca(0);

    static Peca Escolhida();
    /// Keeps any value given; `salvar` writes it to the store at once.
    static void Escolher(Peca peca, bool salvar);
    static void Reiniciar() { *s_Escolha = -1; }

private:
    static inline Static<std::int32_t> s_Escolha{-1};
};

using PecasDeCima = EscolhaDePeca<PecaDeCima, 3, k_ChaveDeCima>;
using PecasDeBaixo = EscolhaDePeca<PecaDeBaixo, 2, k_ChaveDeBaixo>;
using PecasDoPe = EscolhaDePeca<PecaDoPe, 2, k_ChaveDoPe>;

/// The outfit pieces and accessories a character can wear over his base body, and the cutter that takes the body's
/// covered triangles away under them.
class PecasDoBase {
public:
    /// One separate piece, shared by everyone who wears it.
    class Roupa {
    public:
        Roupa(std::string recurso, std::string material, std::string corte, std::string nomeDoObjeto,
              std::int32_t tiradosEsperados)
            : Recurso(std::move(recurso)), Material(std::move(material)), Corte(std::move(corte)),
              NomeDoObjeto(std::move(nomeDoObjeto)), TiradosEsperados(tiradosEsperados) {}

        std::string Recurso;
        std::string Material;
        std::string Corte;
        std::string NomeDoObjeto;
        std::int32_t TiradosEsperados = 0;
        Ref<SkinnedMeshRenderer> Modelo;
        Asset<engine::Material> Mat;
        bool SemFbx = false;
        bool SemCorte = false;
        float EscalaU = 1;
        std::optional<std::vector<std::vector<Vec2>>> Poligonos;
        std::optional<std::array<std::vector<std::int32_t>, 4096>> Grade;
    };

    static constexpr int k_Grade = 64;

    static inline Static<Event<>> Mudou;

    static int Ler(std::string_view chave, int padrao, int quantas);
    static void AvisarQueMudou();

    static Roupa* De(PecaDeCima p);
    static Roupa* De(PecaDeBaixo p);
    static Roupa* De(PecaDeBaixo p, PecaDoPe pe);
    /// Whether an object of that name is a worn outfit piece or accessory; false for an empty name.
    static bool EhPeca(std::string_view nomeDoObjeto);
    static void Zerar(Roupa* r);
    static void Reiniciar();

    // Putting a piece on a model.

    static bool Carregar(Roupa& r);
    /// The piece's object on the model, bound to the model's bones by name; none when it cannot be made.
    static Ref<SkinnedMeshRenderer> CriarPele(Roupa* r, const Ref<Transform>& modelo,
                                              const Ref<SkinnedMeshRenderer>& corpo, bool deBermuda);

    // The cutter.

    static bool CarregarCorte(Roupa& r);
    static int Celula(float u);
    static bool Dentro(Vec2 p, std::span<const Vec2> poligono);
    static bool Some(const Roupa& r, Vec2 c);
    /// A copy of the body without the triangles under the pieces, cached a run; none when a cut fails.
    static Asset<Mesh> CorpoSem(Roupa* cima, Roupa* baixo, const Asset<Mesh>& original);
    static bool EhCopia(const Asset<Mesh>& malha);
    /// A lighter copy of a body, for the lowest quality level, cached a run: the cut holes' borders, the seams and
    /// the bone weights stay, and only what moves the surface by less than `k_ToleranciaDoLeve` goes. The body itself
    /// when nothing can go.
    static Asset<Mesh> CorpoLeve(const Asset<Mesh>& corpo);
    /// Starts making that copy on a worker, for `CorpoLeve` to take: the chosen skin's, made as its template is, would
    /// otherwise hold the frame where the player is made.
    static void PrepararCorpoLeve(const Asset<Mesh>& corpo);

    /// The light body keeps about this share of the body's triangles, or more where going further would move its
    /// surface by over a pixel of the riding camera at "Baixo", or bend a joint differently (`SkinSimplifyOptions`).
    static constexpr float k_ParteDoLeve = 0.45f;
    static constexpr float k_ToleranciaDoLeve = 0.006f; // metres
    static constexpr float k_PesosDoLeve = 0.1f;

    /// Every entry of the three tables, for the tests.
    static std::vector<Roupa*> Todas();

private:
    struct Copia {
        Asset<Mesh> fonte; // held, so that its address names no other mesh while the copy lives
        Asset<Mesh> copia;
    };
    static inline Static<std::map<std::string, Copia>> s_Copias;
    static inline Static<std::map<const Mesh*, Copia>> s_Leves;
    struct Adiantado {
        Asset<Mesh> fonte;
        Task tarefa;
        std::shared_ptr<MeshData> feito;
    };
    static inline Static<std::map<const Mesh*, Adiantado>> s_LevesAdiantados;
    static inline Static<std::set<const Mesh*>> s_SaoCopias;
};

} // namespace KelsaPersonagem
