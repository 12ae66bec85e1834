#pragma once

#include "engine/Prelude.h"
#include "engine/render/PropertySet.h"
#include "game/workshop/car/ConfiguracaoDoCarro.h"
#include "game/workshop/stereo/MontagemDoSom.h"

namespace engine {
class LodGroup;
class Material;
class Renderer;
} // namespace engine

class Vekt_CarController;
class Vekt_WheelCollider;

namespace KelsaRodas {
class RodaModular;
}

namespace KelsaVadarez {

class AdesivosDaMoto;

/// Dresses a car with its saved customisation: wheels, ride height, camber, paint, the sound set and stickers.
/// It waits for the car's wheel pivots, which the car builds some frames after it is spawned.
class TuningDoCarro : public Behaviour {
public:
    struct Roda {
        Ref<Vekt_WheelCollider> W;
        Ref<Transform> Pivo;
        Ref<Transform> Envelope; ///< "Rodas originais", holding the car's own wheel meshes.
        bool Dianteira = false;
        int Lado = 1;
        Vec3 AncoraLocal;
        float Raio = 0;
        float Largura = 0.22f;
        Ref<KelsaRodas::RodaModular> Antiga; ///< One the model already carried.
        Vec3 EscalaDaPincaAntiga{1, 1, 1};
        Ref<KelsaRodas::RodaModular> Nova;
    };
    struct Slot {
        Ref<Renderer> R;
        int Indice = 0;
        Asset<Material> M;
    };

    /// Lower-cased car name prefix, and the lower-cased material names that take its paint.
    struct PinturaDoCarro {
        std::string_view Chave;
        std::array<std::string_view, 2> Materiais;
    };
    static constexpr PinturaDoCarro k_PinturaPorCarro[] = {
        {"journey", {"lataria_base_color", "vehiclegrunge256"}}, {"monsterb", {"vehiclegrunge256", {}}},
        {"burrito", {"remap_sprinter", "vehiclegrunge256"}},     {"yankee", {"mb1620body1024", "vehiclegrunge256"}},
        {"vizoduvo", {"cor_paint1", "vehiclegrunge256"}},
    };

    /// Every live one.
    static const std::vector<Ref<TuningDoCarro>>& Todos();
    static void ZerarTodos();

    ConfiguracaoDoCarro Config;
    Ref<AdesivosDaMoto> Adesivos;
    bool TemAroPintavel = false;

    Ref<Vekt_CarController> Carro() const { return m_Carro; }
    bool Pronto() const { return m_Pronto; }
    /// The key of its saved configuration.
    std::string Nome() const;
    Ref<MontagemDoSom> Som() const { return m_Som; }
    int PartesPintadas() const { return static_cast<int>(m_Pintura.size()); }
    float RaioOriginal() const;
    bool SomPedeTampaAberta() const;
    const std::vector<Ref<Renderer>>& RenderersDoLod0() const { return m_Lod0Original; }
    const std::vector<Roda>& Rodas() const { return m_Rodas; }

    bool Preparar();
    void AplicarTudo();
    void AplicarRodas();
    void AplicarAltura();
    void AplicarCambagem();
    void AplicarPintura();
    MontagemDoSom::Encaixe AplicarSom();
    /// Under a caliper, a modular wheel, the sound set or a wheel pivot: stickers keep off it.
    bool EhDeRodaOuSom(const SceneObject& objeto) const;
    void Salvar();
    /// Back to the factory look, keeping the stereo switch.
    void Restaurar();
    /// Back to what is saved, keeping the stereo switch.
    void Descartar();

    void onCreate();
    void onDestroy();
    void onUpdate();

    Ref<MontagemDoSom> m_Som;

private:
    void Medir(Roda& roda);
    void AcharAPintura();
    std::vector<float> MedirPes() const;
    void MontarAsRodas();
    void MoverAsAncoras();
    void Assentar(const std::vector<float>& antes);
    float Descida(float distancia) const;
    float Penetracao() const;
    bool AlgumaRodaNoChao() const;
    void CorDoAro(Roda& roda, int indice);
    Asset<Material> MaterialDaPinca(Color cor);
    void AtualizarLod();
    void AbrirOPortaMalasSePreciso();
    void MarcarLod();

    static Static<std::vector<Ref<TuningDoCarro>>> s_Todos;

    Ref<Vekt_CarController> m_Carro;
    std::vector<Roda> m_Rodas;
    std::vector<Slot> m_Pintura;
    Transient<std::vector<std::pair<Color, Asset<Material>>>> m_MateriaisDaPinca;
    PropertySet m_Bloco;
    Ref<LodGroup> m_Lod;
    std::vector<Ref<Renderer>> m_Lod0Original;
    bool m_Pronto = false;
    float m_Desde = 0;
    bool m_AvisouAtraso = false;
    bool m_LodSujo = false;
    bool m_PontoPendente = false;
    bool m_AvisouRodaAlheia = false;
};

} // namespace KelsaVadarez
