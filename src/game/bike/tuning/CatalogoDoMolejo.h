#pragma once

#include "game/bike/tuning/ConfigDoMolejo.h"

namespace KelsaBikeIntegration {

/// The tab of an item.
enum class AbaDoMolejo : int32_t { Mola = 0, Curva = 1, Diva = 2, Puxada = 3, Corpo = 4 };

/// One adjustable setting of the rider's body spring.
class ItemDoMolejo {
public:
    std::string Id; ///< The tab word, a point and a name: "mola.firmeza".
    AbaDoMolejo Aba = AbaDoMolejo::Mola;
    std::string Rotulo;
    std::string Dica;
    float Minimo = 0;
    float Maximo = 1;
    float Passo = 1; ///< The grid starts at `Minimo`; 0 or less gives none.
    float Padrao = 0;
    bool LigaDesliga = false;
    std::string Unidade; ///< Appended as it stands: a unit that wants a space begins with one.
    int32_t Casas = 0;
    float ConfigDoMolejo::*Campo = nullptr; ///< Both the reader and the writer; none when null.

    bool TemCampo() const { return Campo != nullptr; }
    float Ler(const ConfigDoMolejo& c) const { return Campo ? c.*Campo : 0; }
    void Escrever(ConfigDoMolejo& c, float v) const {
        if (Campo) c.*Campo = v;
    }

    /// Finite, then 0 or 1 for an on/off item, else on the step grid and within range.
    float Limitar(float valor) const;
    /// As the player reads it: "2,2 Hz", "100%", "LIGADO".
    std::string Formatar(float valor) const;
};

/// The spring's 72 items and its six presets, built in code.
class CatalogoDoMolejo {
public:
    static constexpr int Itens = 72;
    static constexpr int PerfilPadrao = 0;
    static constexpr const char* Personalizado = "PERSONALIZADO";
    static constexpr std::array<const char*, 6> NomesDosPerfis{"PADRÃO", "ORIGINAL", "MACIO",
                                                               "SOLTO",  "FIRME",    "EXAGERADO"};

    /// A new list of every item, tab by tab.
    static std::vector<ItemDoMolejo> Criar();
    /// The preset of that index with its name; any other index gives the defaults named "PADRÃO".
    static ConfigDoMolejo Perfil(int indice);
};

} // namespace KelsaBikeIntegration
