#pragma once

#include "game/bike/tuning/CatalogoDoMolejo.h"

namespace KelsaBikeIntegration {

/// A test kick of the paired rider.
enum class TesteDoMolejo : int32_t { Buraco = 0, Freada = 1, Arrancada = 2, Curva = 3 };

/// The player's settings for the rider's body spring: one stored record, three drawers of copies and the presets.
/// Edits live in memory and are written at the save points.
class AjusteDoMolejo {
public:
    static constexpr int Gavetas = 3;
    static constexpr const char* k_Chave = "KelsaMolejo.v1.cfg";
    static constexpr const char* k_Gaveta = "KelsaMolejo.v1.gaveta";

    /// After every change of the record, a drawer filled, or another bike paired.
    static Static<Event<>> AoMudar;

    /// The record in use, not a copy.
    static ConfigDoMolejo& Config();
    static std::span<const ItemDoMolejo> Itens();
    /// Empty for a tab that does not exist.
    static std::span<const ItemDoMolejo* const> DaAba(AbaDoMolejo aba);
    static const ItemDoMolejo* Achar(std::string_view id);
    static float Valor(const ItemDoMolejo& item);
    /// Clamps the value to the item's grid and range; a real change names the record "PERSONALIZADO".
    static void Mudar(const ItemDoMolejo& item, float valor);
    static void PadraoDaAba(AbaDoMolejo aba);
    static std::span<const char* const> NomesDosPerfis();
    static void UsarPerfil(int indice);
    static std::string PerfilAtual();
    static bool GavetaTemAlgo(int gaveta);
    static void GuardarNaGaveta(int gaveta);
    /// False when the drawer is empty or its text could not be read: nothing changed then.
    static bool UsarGaveta(int gaveta);
    static void RestaurarTudo();
    /// Writes the record when it changed since the last successful write.
    static void Gravar();

    /// A ridden bike is paired with the spring.
    static bool NaMoto();
    /// The paired bike's name, or "".
    static std::string NomeDaMoto();
    /// The paired rider's spring is on, so a test kick shows.
    static bool TesteMexe();
    static void Testar(TesteDoMolejo teste);
    static void AvisarMudancaDeMoto();

    /// The key of a drawer, or "" outside 0..2.
    static std::string ChaveDaGaveta(int gaveta);
    /// Reads a stored text over the defaults and validates it; nothing for an empty or unreadable text.
    static std::optional<ConfigDoMolejo> Ler(std::string_view texto);
    static void Validar(ConfigDoMolejo& c);
    static bool Igual(const ItemDoMolejo& item, float a, float b);
    static void Zerar();

private:
    static void Carregar();
    static void Mudou();
    static bool TudoNoPadrao();
    static void Substituir(const ConfigDoMolejo& novo);
    static void Avisar();
};

} // namespace KelsaBikeIntegration
