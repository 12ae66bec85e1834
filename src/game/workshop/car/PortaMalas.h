#pragma once

#include "engine/Prelude.h"

class Vekt_CarController;
class Vekt_PartConstraint;

namespace KelsaVadarez {

/// A car's trunk: its lid or rear doors, the space behind them, and the lid's swing. Made once a car, on demand.
class PortaMalas {
public:
    enum class Tipo { Nenhum = 0, TampaDeCima = 1, TampaDeCacamba = 2, Portas = 3 };

    struct Folha {
        Ref<Transform> Pivo;
        Quat Fechada = Quat::identity();
        Vec3 Eixo{1, 0, 0}; ///< In the pivot's closed frame, signed so that a positive angle opens.
        float Angulo = 80;  ///< Degrees.
        /// A panel that the car's body tilt carries is turned through that, from its offset when closed.
        Ref<Vekt_PartConstraint> Preso;
        Quat PresoFechado = Quat::identity();
    };

    /// Car-local corners of a known car's space, measured by hand.
    struct Conhecido {
        Vec3 Min, Max;
        float TetoAberto = 0;
    };

    /// The cached trunk of the car, made anew once its object is gone; null for no car.
    static std::shared_ptr<PortaMalas> De(const Vekt_CarController* carro);
    /// Swings every trunk, once a frame however often it is called.
    static void AtualizarTodas(float passo);
    static std::string Texto(const Bounds& caixa);
    /// The start-up hook.
    static void NoBoot();

    /// Opens or closes it with its sound.
    void Abrir(bool abrir);
    /// Sets the state at once, silently.
    void NaHora(bool aberta);
    void AbrirAte(float fracao);
    void Atualizar(float passo);

    Tipo Qual() const { return m_Qual; }
    bool Existe() const { return m_Qual != Tipo::Nenhum; }
    const Bounds& Espaco() const { return m_Espaco; }
    float TetoAberto() const { return m_TetoAberto; }
    bool Aberta() const { return m_Aberta; }
    Ref<SceneObject> Carro() const { return m_Raiz; }
    bool Mexendo() const;
    float Progresso() const { return m_Progresso; }
    int QuantasFolhas() const { return static_cast<int>(m_Folhas.size()); }
    Ref<Transform> PivoDaFolha(int indice) const;
    Vec3 EixoDaFolha(int indice) const;
    Quat RotacaoFechadaDaFolha(int indice) const;
    /// The constraint through which the car's body tilt draws that leaf, or null when its pivot is turned itself.
    Ref<Vekt_PartConstraint> PresoDaFolha(int indice) const;

    explicit PortaMalas(const Vekt_CarController& carro);

private:
    void AcharAsFolhas(const Vekt_CarController& carro);
    void Adicionar(Transform& pivo, bool porta);
    void MedirOEspaco(const Vekt_CarController& carro);
    bool Caixa(Transform& objeto, Bounds& caixa) const;
    void Aplicar();

    Ref<SceneObject> m_Raiz;
    std::vector<Folha> m_Folhas;
    float m_Progresso = 0;
    float m_Alvo = 0;
    Tipo m_Qual = Tipo::Nenhum;
    Bounds m_Espaco;
    float m_TetoAberto = 0;
    bool m_Aberta = false;
};

} // namespace KelsaVadarez
