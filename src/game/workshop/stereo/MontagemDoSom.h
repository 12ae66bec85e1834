#pragma once

#include "engine/Prelude.h"
#include "engine/render/Renderer.h"

namespace KelsaSomAutomotivo {
class SomAutomotivo;
} // namespace KelsaSomAutomotivo

namespace KelsaVadarez {

struct ConfigDoSom;
class PortaMalas;
class GraveDaCaixa;

/// The sound equipment fitted in a car's trunk: judged against the trunk, built from the catalogue's templates, and
/// the stereo and its equaliser tuned from what was built.
class MontagemDoSom : public Behaviour {
public:
    enum class Encaixe { Fechado, SoAberto, NaoCabe, SemPortaMalas, Vazio };

    static constexpr const char* NomeDoObjeto = "Som Automotivo (Vadarez)";

    /// A new assembly on its own object under the car.
    static Ref<MontagemDoSom> Criar(Ref<SceneObject> carro);
    static Encaixe Avaliar(const ConfigDoSom* som, const PortaMalas* porta);
    static void NoBoot();

    void onCreate();

    /// Rebuilds the parts; what does not fit is not built.
    Encaixe Montar(const ConfigDoSom* som, const PortaMalas* porta);

    Ref<KelsaSomAutomotivo::SomAutomotivo> Som() const { return m_Som; }
    Ref<GraveDaCaixa> Timbre() const { return m_Timbre; }
    const std::vector<Ref<Renderer>>& Renderizadores() const { return m_Renderizadores; }
    Encaixe Situacao() const { return m_Situacao; }
    int Falantes() const { return m_Falantes; }
    /// The filter's bass gain, 0 without one.
    float GraveDb() const;

    Ref<KelsaSomAutomotivo::SomAutomotivo> m_Som;
    Ref<GraveDaCaixa> m_Timbre;

private:
    void Afinar(const ConfigDoSom& som, float litros, bool duto, int cornetas, int tweeters);

    Ref<SceneObject> m_Pecas;
    std::vector<Ref<Renderer>> m_Renderizadores;
    int m_Falantes = 0;
    Encaixe m_Situacao = Encaixe::Vazio;
};

} // namespace KelsaVadarez
