#pragma once

#include "engine/Prelude.h"
#include "game/jobs/car_wash/Ferramenta.h"

namespace engine {
class Material;
class Shader;
class SoundClip;
class Sprite;
class Texture;
} // namespace engine

namespace KelsaLavaRapido {

/// The car wash's art: what the built-in resources under `Pasta` lack is made in code, once, and kept while the game
/// runs.
class ModelosDoLavaRapido {
public:
    static constexpr std::string_view Pasta = "LavaRapido/";
    static constexpr int k_TaxaDoSom = 22050;
    static constexpr int k_AmostrasDoSom = 34178;

    enum class Primitiva { Cubo, Cilindro };

    /// A container named `nome` under `pai` holding a copy of the model, turned so that `ancora` sits at its origin,
    /// `frente` on its +z and `cima` on its +y side; null when the model is missing.
    static Ref<SceneObject> Modelo(std::string_view nome, const SceneEntity* pai, std::string_view ancora,
                                   std::string_view frente, std::string_view cima = {});
    /// A named point inside a model: the exact name first, else the first "NAME.suffix".
    static Ref<Transform> Achar(const Transform* raiz, std::string_view nome);
    /// Where, in `pai`'s space, a hose fixed at `onde` along `dir` attaches: the terminal's tip, or `onde` itself.
    static Vec3 Terminal(const SceneEntity* pai, Vec3 onde, Vec3 dir);
    static Asset<Material> Cor(Color cor, float liso, float metal);
    static Asset<Material> MaterialDoModelo(std::string_view modelo, Asset<Texture> tex,
                                            std::string_view nomeDoMaterial);
    static Ref<SceneObject> Peca(Primitiva tipo, const SceneEntity* pai, Vec3 pos, Vec3 escala, Vec3 giro,
                                 Asset<Material> material, std::string_view nome = {});
    static Asset<Material> Mangueira();
    /// The droplets' material, or null, with a warning, when its shader is missing.
    static Asset<Material> Gota();
    /// A new dirt-overlay material for one vehicle, or null, with a warning, when the dirt shader is missing.
    static Asset<Material> NovaSujeira();
    /// A looping clip of 1.55 s: "agua", "espuma", "soprador", or the machine's motor for any other name.
    static Asset<SoundClip> Som(std::string_view nome);

    static Asset<Sprite> Redondo();
    static Asset<Sprite> Circulo();
    static Asset<Sprite> Anel();
    static Asset<Sprite> Mira();
    static Asset<Sprite> Visto();
    static Asset<Sprite> Nota();
    static Asset<Sprite> Icone(Ferramenta ferramenta);

    /// The samples of a clip before it is made, for tests.
    static std::vector<float> AmostrasDoSom(std::string_view nome);
    /// The material cache's key of a plain colour.
    static int32_t ChaveDaCor(Color cor, float liso, float metal);
    /// Forgets what was made.
    static void Zerar();
};

} // namespace KelsaLavaRapido
