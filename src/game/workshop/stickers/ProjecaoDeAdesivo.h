#pragma once

#include "engine/Prelude.h"

#include <array>
#include <map>
#include <memory>
#include <optional>

namespace engine {
class Mesh;
}

namespace KelsaVadarez {

class AdesivoDaMoto;

/// Lays one flat sticker, placed in one of the five views of a vehicle, on the vehicle's body: the body triangles
/// that face the view and lie under the sticker's rectangle, kept to what is nearest in the view, clipped to the
/// rectangle and lifted a little off the body. Main thread only: its work buffers are shared, so one call at a time.
class ProjecaoDeAdesivo {
public:
    /// Facing threshold: the cosine between a triangle's normal and the way back to the viewer.
    static constexpr float k_Frente = 0.12f;
    /// Metres the pieces float above the body, against depth fighting.
    static constexpr float k_Descolar = 0.0015f;
    /// Grid cells along the sticker's longer side.
    static constexpr int k_Celulas = 64;
    /// Vertices closer than this are one when a welded mesh is split into islands.
    static constexpr float k_Solda = 0.0002f;
    static constexpr int k_Vistas = 5;

    using Pontos = std::shared_ptr<const std::vector<Vec3>>;
    /// Each mesh's points and normals (none unless one a point), read once however many of its sub-meshes take
    /// stickers.
    using MalhasLidas = std::map<const engine::Mesh*, std::pair<Pontos, Pontos>>;
    static const std::pair<Pontos, Pontos>& PontosDaMalha(const engine::Mesh& malha, MalhasLidas& lidas);

    /// One body mesh or sub-mesh as the projection sees it. Copies of the mesh's arrays, so the projection never
    /// touches an engine mesh.
    struct Superficie {
        int Indice = 0;
        Pontos Vertices;
        Pontos Normais; ///< Used only when as many as the vertices.
        std::vector<uint32_t> Triangulos;
        Mat4 MotoDoLocal; ///< Mesh space to the vehicle's frame.
        float MetrosPorUnidade = 1;
        bool Espelhada = false;
        std::string ChaveBase;
        std::optional<std::string> ChaveDaPeca; ///< Set: the whole surface is one part, never split.
        std::optional<std::string> NomeDaPeca;

        // Cached per view until `Esquecer`.
        std::array<std::vector<Vec3>, k_Vistas> Projetados;
        std::array<std::vector<uint8_t>, k_Vistas> DeFrente;
        std::array<bool, k_Vistas> Preparada{};

        std::vector<int> Mapa;
        std::vector<int> IlhaDoTriangulo;
        std::vector<std::string> ChaveDaIlha;
        std::vector<Vec3> CentroDaIlha;
        std::vector<int> Global;
        bool IlhasProntas = false;
        bool CentrosProntos = false;

        int Pecas() const;
        int NumeroDeVertices() const { return Vertices ? static_cast<int>(Vertices->size()) : 0; }
        int NumeroDeTriangulos() const { return static_cast<int>(Triangulos.size() / 3); }
        bool TemNormais() const { return Normais && Normais->size() == Vertices->size(); }
        /// Forgets the projections and facing flags of every view and the vertex map.
        void Esquecer();
    };

    using Superficies = std::vector<std::unique_ptr<Superficie>>;

    /// What one sticker leaves on one surface, in that surface's mesh space.
    struct Pedaco {
        std::vector<Vec3> Posicoes;
        std::vector<Vec3> Normais;
        std::vector<Vec2> Uvs;
        std::vector<uint32_t> Triangulos;

        void Limpar();
        bool Vazio() const { return Triangulos.empty(); }
    };

    /// A part under the sticker and the grid cells where it is the visible surface.
    struct PecaSob {
        std::string Chave;
        int Superficie = 0;
        int Ilha = -1; ///< -1 for a surface that is one part.
        int Celulas = 0;
    };

    /// Fills one piece per surface and answers the triangles written. `pecas`, when given, receives the parts under
    /// the sticker, most visible first; `chaveUsada` the key of the part the sticker was laid on, empty when none.
    static int Gerar(Superficies& superficies, const AdesivoDaMoto* adesivo, std::vector<Pedaco>& saida,
                     std::vector<PecaSob>* pecas, std::string* chaveUsada);
    static int Gerar(Superficies& superficies, const AdesivoDaMoto* adesivo, std::vector<Pedaco>& saida) {
        return Gerar(superficies, adesivo, saida, nullptr, nullptr);
    }
    /// The area-weighted centre, on the view plane, of the part's triangles that face the view.
    static bool CentroNaVista(Superficies& superficies, std::string_view chave, int vista, Vec2& centro);
    /// The island's centre in the vehicle's frame; zero for none.
    static Vec3 CentroDaIlha(Superficie* superficie, int ilha);
    /// The bounds of every projected triangle corner in the view.
    static bool Caixa(Superficies& superficies, int vista, Vec3& minimo, Vec3& maximo);

    static void Preparar(Superficie& superficie, int vista);
    static void CalcularIlhas(Superficie& superficie);
    static void CalcularCentros(Superficie& superficie);
    /// Grid cells across and up for a sticker of those half sizes.
    static std::pair<int, int> Grade(float meiaLargura, float meiaAltura);
};

} // namespace KelsaVadarez
