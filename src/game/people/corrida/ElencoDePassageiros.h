#pragma once

#include "engine/Prelude.h"

#include <optional>

namespace engine {
class AnimationClip;
}

namespace KelsaUber {

/// The clips every passenger shares: his own pillion clips from the resources, and the on-foot, fall and rider clips
/// borrowed by name from the player's animator.
class ClipesDoPassageiro {
public:
    using Clipe = Asset<AnimationClip>;

    Clipe Parado;
    Clipe Andando;
    Clipe Subir;
    Clipe Sentado;
    Clipe Descer;
    Clipe Freando;
    Clipe Rapido;
    Clipe SubirDireita;
    Clipe DescerDireita;
    Clipe Queda;
    Clipe Levantar;
    Clipe Correndo;
    Clipe SubirPiloto;
    Clipe SubirPilotoDireita;
    Clipe DescerPiloto;
    Clipe DescerPilotoDireita;

    /// Enough to create a passenger.
    bool Completo() const { return Parado && Sentado; }
    bool Tudo() const { return Completo() && Andando && Queda && Levantar; }
    /// Fills what is still missing; the player's animator is read at most every 2 s.
    void Carregar(const std::string& pasta);
    /// The best running clip among these: forwards, steady, at a run's speed.
    static Clipe AcharACorrida(const std::vector<Clipe>& clipes);

private:
    bool m_ProcurouCorrida = false;
    float m_ProximaTentativa = 0;
    bool m_Logou = false;
};

/// Who the passengers are: skins drawn among the player's own models, their display names, and clean bodies to animate.
class ElencoDePassageiros {
public:
    static constexpr const char* k_PastaDosClipes = "PassageiroDeMoto/";
    static constexpr std::array<const char*, 1> k_ForaDoElenco = {"VozozuRovo"};

    /// Never the skin he wears or chose, nor, while there are others, the previous passenger's; work uniforms only when
    /// nothing else is left. None without candidates.
    static std::optional<std::string> Sortear();
    static std::vector<std::string> Candidatos();
    static std::string NomeDe(const std::string& skin);
    /// The display name as it is set into a notice or a label: a name, which no language translates; "Passageiro"
    /// for none is a word and is translated.
    static std::string NomeNoTexto(const std::string& skin);
    static std::string Capitalizar(const std::string& texto);
    /// An inactive body with only its bones, animator and renderers; null without a model of that skin.
    static Ref<SceneObject> CriarCorpo(const std::string& skin);
    /// Loads again whatever is missing, so a later call may find more.
    static std::shared_ptr<ClipesDoPassageiro> Clipes();
    static void Zerar();
};

} // namespace KelsaUber
