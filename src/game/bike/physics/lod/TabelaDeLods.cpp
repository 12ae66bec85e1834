/*
 * Finds which model a bike's meshes belong to, by letting each mesh vote through the index, and
 * hands out that model's table of simpler meshes. DoVeiculo caches the table and counts one more
 * user; Soltar takes one off and drops the table from the cache with the last. The name that
 * DoVeiculo writes is the key to give back to Soltar.
 */
#include "game/bike/physics/lod/TabelaDeLods.h"

#include "game/bike/physics/lod/IndiceDeLods.h"

namespace KelsaLods {
namespace {

Static<std::map<std::string, Asset<TabelaDeLods>>> s_Carregadas;
Static<std::map<std::string, int>> s_Usos;
// Set once, by whoever defines the tables, and kept for them.
std::function<bool(std::string_view)> s_FaltaEsperar;

Asset<TabelaDeLods> Ler(const std::string& modelo) {
    return Resources::load<TabelaDeLods>(TabelaDeLods::PastaDosModelos + modelo);
}

} // namespace

Asset<TabelaDeLods> TabelaDeLods::Pegar(const std::string& modelo) {
    if (const auto achada = s_Carregadas.find(modelo); achada != s_Carregadas.end()) return achada->second;
    const Asset<TabelaDeLods> tabela = Ler(modelo);
    // A failed load isn't cached, so the next call tries again.
    if (tabela) s_Carregadas[modelo] = tabela;
    return tabela;
}

std::string TabelaDeLods::ModeloDe(std::span<const Asset<Mesh>> malhas) {
    const Asset<IndiceDeLods> indice = IndiceDeLods::Carregar();
    if (!indice) return {};

    // Kept in order, so that a tie goes to the name that sorts first.
    std::map<std::string, int> votos;
    for (const Asset<Mesh>& malha : malhas) {
        // A mesh shared by several models votes for each: with one mesh in a and b and another in
        // b alone, b wins by 2 to 1.
        for (const std::string& nome : indice->ModelosDe(malha)) ++votos[nome];
    }
    if (votos.empty()) return {};
    return std::ranges::max_element(votos, {}, [](const auto& voto) { return voto.second; })->first;
}

Asset<TabelaDeLods> TabelaDeLods::DoVeiculo(std::span<const Asset<Mesh>> malhas, std::string& modelo) {
    // Stays empty on failure, where no use is counted and so there is none to release.
    modelo.clear();
    const std::string vencedor = ModeloDe(malhas);
    if (vencedor.empty()) return nullptr;
    const Asset<TabelaDeLods> tabela = Pegar(vencedor);
    if (!tabela) return nullptr;
    modelo = vencedor;
    ++s_Usos[modelo];
    return tabela;
}

bool TabelaDeLods::Pronta(const std::string& modelo) {
    if (s_Carregadas.contains(modelo) || Resources::made<TabelaDeLods>(PastaDosModelos + modelo)) return true;
    // With no callback set there is nothing to wait for, so the answer is true.
    return !s_FaltaEsperar || !s_FaltaEsperar(modelo);
}

void TabelaDeLods::AoPerguntarSeFaltaEsperar(std::function<bool(std::string_view modelo)> faltaEsperar) {
    s_FaltaEsperar = std::move(faltaEsperar);
}

void TabelaDeLods::Soltar(const std::string& modelo) {
    const auto usos = s_Usos.find(modelo);
    // A name with no counted use, such as the empty one from a failed DoVeiculo, changes nothing.
    if (usos == s_Usos.end() || --usos->second > 0) return;
    s_Usos.erase(usos);
    s_Carregadas.erase(modelo);
}

std::optional<TabelaDeLods::Entrada> TabelaDeLods::De(const Asset<Mesh>& malha) {
    const Asset<IndiceDeLods> indice = IndiceDeLods::Carregar();
    if (!indice) return std::nullopt;
    for (const std::string& modelo : indice->ModelosDe(malha)) {
        // Read past the cache and the counts, so that a single lookup doesn't hold the table
        // there.
        const Asset<TabelaDeLods> tabela = Ler(modelo);
        if (const Entrada* entrada = tabela ? tabela->Da(malha) : nullptr) return *entrada;
    }
    return std::nullopt;
}

std::string TabelaDeLods::Seguras() {
    std::string lista;
    for (const auto& [modelo, usos] : *s_Usos)
        lista += (lista.empty() ? "" : ", ") + modelo + " x" + std::to_string(usos);
    return lista.empty() ? "nenhuma" : lista;
}

void TabelaDeLods::Recarregar() {
    // A bike may still hold one of these tables, so its lookup is emptied too and rebuilt at the
    // next Da.
    for (const auto& [modelo, tabela] : *s_Carregadas) tabela->Esquecer();
    s_Carregadas.clear();
    s_Usos.clear();
    IndiceDeLods::Recarregar();
}

const TabelaDeLods::Entrada* TabelaDeLods::Da(const Asset<Mesh>& malha) {
    if (m_PorMalha.empty()) {
        for (size_t i = 0; i < Entradas.size(); ++i) {
            // The first entry wins when a full mesh appears twice; entries without one are
            // skipped.
            if (Entradas[i].Original) m_PorMalha.try_emplace(Entradas[i].Original.get(), i);
        }
    }
    const auto achada = m_PorMalha.find(malha.get());
    return achada == m_PorMalha.end() ? nullptr : &Entradas[achada->second];
}

} // namespace KelsaLods
