/*
 * Turns a helmet's shell grid into the bytes of its liner file. linerBytes builds the inside
 * meshes, linerPiece converts each to a piece measured from the head anchor, and writeLiner runs
 * the pieces through a Writer in a fixed order. The functions share no state, so each call depends
 * on its arguments alone.
 */
#include "content/outfit/helmets/HelmetLiner.h"

#include "content/kit/Shapes.h"
#include "engine/Prelude.h"
#include "game/character/outfit/AjusteNaCabeca.h"

#include <cstring>

namespace content::outfit {
namespace {

using KelsaPersonagem::ForroDoCapacete;

// Appends values to a growing buffer; the order of calls is the file's layout.
class Writer {
public:
    std::vector<uint8_t> bytes;

    void integer(int32_t value) {
        const auto u = static_cast<uint32_t>(value);
        // Lowest byte first whatever the machine's own order: 258 becomes 2, 1, 0, 0.
        for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(u >> shift));
    }
    void number(float value) {
        int32_t bits;
        // Copies the bit pattern, so the float is stored exactly and not rounded to an integer.
        std::memcpy(&bits, &value, sizeof bits);
        integer(bits);
    }
    void vector(Vec3 v) {
        number(v.x);
        number(v.y);
        number(v.z);
    }
    void text(std::string_view value) {
        // The length goes first and counts bytes, not letters; no terminator follows.
        integer(static_cast<int32_t>(value.size()));
        bytes.insert(bytes.end(), value.begin(), value.end());
    }
};

} // namespace

std::vector<uint8_t> writeLiner(const ForroDoCapacete::Dados& liner) {
    Writer w;
    w.bytes = {'F', 'R', 'R', '1'};
    w.integer(1);
    w.vector(liner.Escala);
    w.vector(liner.Deslocamento);
    w.integer(static_cast<int32_t>(liner.Pecas.size()));
    for (const ForroDoCapacete::Peca& piece : liner.Pecas) {
        w.text(piece.Nome);
        w.text(piece.Alvo);
        w.text(piece.Substitui);
        // This one count covers positions, normals and UVs, so N and Uv must be as long as V or
        // everything after them shifts.
        w.integer(static_cast<int32_t>(piece.V.size()));
        for (const Vec3& v : piece.V) w.vector(v);
        for (const Vec3& n : piece.N) w.vector(n);
        for (const Vec2& uv : piece.Uv) {
            w.number(uv.x);
            w.number(uv.y);
        }
        w.integer(static_cast<int32_t>(piece.Indices.size()));
        for (size_t s = 0; s < piece.Indices.size(); ++s) {
            // A submesh without a type of its own is written as fabric.
            w.integer(s < piece.Tipo.size() ? piece.Tipo[s] : ForroDoCapacete::k_Tecido);
            w.integer(static_cast<int32_t>(piece.Indices[s].size()));
            for (const int32_t i : piece.Indices[s]) w.integer(i);
        }
    }
    return std::move(w.bytes);
}

ForroDoCapacete::Peca linerPiece(const MeshBuilder& mesh, std::string name, std::string target) {
    ForroDoCapacete::Peca piece;
    piece.Nome = std::move(name);
    piece.Alvo = std::move(target);
    for (const Vertex& v : mesh.vertices) {
        piece.V.push_back(v.position - KelsaPersonagem::AjusteNaCabeca::Ancora);
        piece.N.push_back(v.normal);
        piece.Uv.push_back(v.uv);
    }
    for (size_t slot = 0; slot < mesh.slots.size(); ++slot) {
        // Skipping an empty slot adds neither type nor indices, which keeps the two lists in step.
        if (mesh.slots[slot].empty()) continue;
        piece.Tipo.push_back(slot == 1 ? ForroDoCapacete::k_Borracha : ForroDoCapacete::k_Tecido);
        piece.Indices.emplace_back(mesh.slots[slot].begin(), mesh.slots[slot].end());
    }
    return piece;
}

std::vector<uint8_t> linerBytes(const ShellGrid& shell, bool chinBar) {
    constexpr float kPadding = -0.012f;
    ForroDoCapacete::Dados liner;
    MeshBuilder inside = shell.build(ShellPiece::Shell, kPadding, 0).flip();
    Path rim;
    // 91 points from -180 to 180 degrees: the last falls on the first, so the tube closes without
    // caps.
    for (int i = 0; i <= 90; ++i) {
        const float theta = -180 + 4.f * i;
        rim.push_back(shell.form.point(theta, shell.form.rim(theta) + 1.5f, -0.006f));
    }
    inside.add(tube(rim, 0.0055f, 6, Caps::None), 1);
    liner.Pecas.push_back(linerPiece(inside, "Interno", ""));
    if (chinBar) {
        // 0.009 inside the form instead of 0.012, the same 0.003 outwards by which the full
        // helmet's chin bar is lifted.
        MeshBuilder chin = shell.build(ShellPiece::ChinBar, kPadding + 0.003f, 0).flip();
        liner.Pecas.push_back(linerPiece(chin, "Queixo", "Queixeira"));
    }
    return writeLiner(liner);
}

} // namespace content::outfit
