#pragma once

#include "engine/Prelude.h"

#include "game/character/outfit/Capacete.h"

namespace engine {
class Animator;
class Texture;
} // namespace engine

namespace KelsaPersonagem {

/// One helmet on sale: its template object and the game's own paints for it.
struct ModeloDeCapacete {
    std::string Id;
    Ref<SceneObject> Molde;
    std::vector<Asset<Texture>> Texturas;
};

/// The helmet models on sale, and which one each wearer chose.
class CatalogoDeCapacetes {
public:
    /// Whose chosen helmet is meant.
    enum class Dono : int32_t { Piloto = 0, Parceiro = 1 };

    std::vector<ModeloDeCapacete> Capacetes;

    /// Null while the game has no helmet catalogue.
    static const CatalogoDeCapacetes* Carregar();
    /// Null without a catalogue.
    static const ModeloDeCapacete* Escolhido();
    static const ModeloDeCapacete* EscolhidoDe(Dono dono);

    /// A model or paint was chosen anew in the menu.
    static inline Static<Event<>> AoMudar;
};

/// The helmet object of one model: its hinged parts, paint and size.
class PecasDoCapacete : public Behaviour {
public:
    static Ref<PecasDoCapacete> Criar(const ModeloDeCapacete& modelo, Ref<Transform> pai);

    float MeiaLargura() const;
    const std::string& Modelo() const;
    void Pintar(const Asset<Texture>& textura);
    /// Visor, chin bar and goggles.
    void FecharTudo(bool naHora);
    bool Tem(Capacete::Parte parte) const;
    void Definir(Capacete::Parte parte, bool aberta, bool naHora);
    void PorNaCamada(int camada);
};

/// Paints of a helmet model. An empty id is the model's own base texture.
class PinturasDoCapacete {
public:
    /// "orig:" and the index; empty for 0.
    static std::string DoJogo(int indice);
    static std::string PinturaEmUso(CatalogoDeCapacetes::Dono dono, const ModeloDeCapacete& modelo);
    static Asset<Texture> Textura(const ModeloDeCapacete& modelo, const std::string& pintura);
};

class AdesivosDoCapacete {
public:
    /// The stickers the owner stored for that model.
    static void Instalar(PecasDoCapacete& pecas, CatalogoDeCapacetes::Dono dono);
};

/// How a helmet sits on one head.
class AjusteNaCabeca {
public:
    struct Ajuste {
        bool Medido = false;
        Vec3 Posicao;
        Quat Giro;
        float Escala = 1;
    };
    static Ajuste Medir(const Ref<Animator>& anim);
    /// The helmet's local matrix on the head bone.
    static Mat4 MatrizLocal(const Ajuste& ajuste, const PecasDoCapacete& pecas);
};

/// The recorded gesture of putting a helmet on with both hands.
class PoseDoCapacete : public Resource {
public:
    /// Null while the game has none at that resource path.
    static Asset<PoseDoCapacete> Carregar(const std::string& caminho);
    bool Valida() const;
};

/// That gesture baked on one avatar.
class PoseGravadaDoCapacete {
public:
    /// Null when it cannot be baked on that avatar; may throw.
    static std::shared_ptr<PoseGravadaDoCapacete> Gravar(const Ref<Animator>& anim, const PoseDoCapacete& pose);
    /// `lado` 0 left, 1 right.
    void AplicarBraco(int lado, float tempo, float ombro, float braco, float mao);
    void Inclinar(Vec3 eixo, float graus);
};

/// The arms' pose at the start of a gesture, and the elbows' bend through it.
struct BaseDosBracos {
    std::array<Vec3, 2> Pulso{}, Cotovelo{}, Dobra{};
    std::array<Quat, 2> Mao{}, MaoNoAntebraco{};
};

/// The timing of a helmet gesture, shared by everyone who wears one.
struct GestoDoCapacete {
    struct Pesos {
        float Braco = 0, Contato = 0, Soltura = 0, TempoDoClipe = 0;
    };
    struct Caminho {
        float AoLongo = 0, Acima = 0, Inclinacao = 0;
    };
    static Pesos PesosPorTirar(float tempo, bool tirando);
    /// sin(pi u) of u clamped to 0..1.
    static float Sino(float u);
    static Caminho CaminhoDaMao(float tempo, bool tirando);
    static float DedosParaTras(float tempo, bool tirando);
    static void GuardarBase(const Ref<Animator>& anim, BaseDosBracos& base);
    static void MaosNoCasco(const Ref<Animator>& anim, const Mat4& capacete, float meiaLargura, float contato,
                            float soltura, BaseDosBracos& base, float dedos);
};

} // namespace KelsaPersonagem
