#pragma once

#include "engine/Prelude.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {
class SoundSource;
class SoundClip;
class Sprite;
} // namespace engine

namespace KelsaMissaoMotoca {

/// The mission's sounds and art, "MissaoMotoca/ReceitaDaMissao".
struct ReceitaDaMissao : Resource {
    static constexpr std::string_view Caminho = "MissaoMotoca/ReceitaDaMissao";

    Asset<SoundClip> Corte, CorteForte, Inicio, Conclusao, Ambiente, Maquina, Solda, Faisca, Metal;
    std::vector<Asset<SoundClip>> Ferramentas;
    Asset<SoundClip> Caixa, Ar, Partida, MotorLigado, Rangido, Dinheiro, Concluiu, Riso, Uau;
    /// Rounded 9-slice frame of the objective bar and the subtitle box.
    Asset<Sprite> Canto;
};

/// Plays the mission's sounds; without the recipe the mission runs silent.
class SonsDaMissao {
public:
    /// The recipe's rounded frame, a resource of its own.
    static constexpr std::string_view k_Canto = "MissaoMotoca/Canto";

    /// Loaded once; null with a warning when missing.
    static std::shared_ptr<const ReceitaDaMissao> Receita();
    /// The rounded frame alone, without loading the recipe's clips.
    static Asset<Sprite> Canto();
    /// The generated typing beep, "Bipe da fala".
    static Asset<SoundClip> Bipe();
    /// A random clip of `Ferramentas`, or none.
    static Asset<SoundClip> Ferramenta();
    static void Tocar2D(const Asset<SoundClip>& clipe, float volume);
    /// A temporary positional source "Som da missao", gone 0.2 s after the clip.
    static void TocarEm(const Asset<SoundClip>& clipe, Vec3 onde, float volume, float alcance);
    /// A looping source "Laco da missao: " + clip name under `pai`; none without a clip.
    static Ref<SoundSource> Laco(const Asset<SoundClip>& clipe, Ref<Transform> pai, float volume, float alcance,
                                 bool em2D);
    /// Destroys the held loop's object and empties the variable.
    static void Parar(Ref<SoundSource>& laco);
    /// The shared 2D source "Sons da missao (2D)", kept across scenes.
    static Ref<SoundSource> Fonte2D();
    /// Program start: the recipe is looked for again and the 2D source made anew; the beep stays.
    static void NoBoot();

    /// Sample `i` of the beep, at 22050 Hz.
    static float AmostraDoBipe(int i);
    static constexpr int k_AmostrasDoBipe = 1058;
    static constexpr int k_TaxaDoBipe = 22050;
};

/// The spoken lines: "MissaoMotoca/Vozes/<language>/v_<hash>", optional.
class VozesDaMissao {
public:
    static constexpr std::string_view k_Pasta = "MissaoMotoca/Vozes/";
    /// "v_" and the 32-bit FNV-1a hash of the line's UTF-16 units, in eight lower-case hex digits.
    static std::string Nome(std::string_view linhaEmPortugues);
    /// The clip of the line in the current language, named after its Portuguese. None for an empty line or a
    /// missing clip.
    static Asset<SoundClip> Carregar(std::string_view linhaEmPortugues);
};

} // namespace KelsaMissaoMotoca
