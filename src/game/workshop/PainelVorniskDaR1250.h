#pragma once

#include "engine/Prelude.h"

namespace KelsaVadarez {

class PecasDaMoto;
struct PecaDaMoto;

/// The R1250's aftermarket dash: a part of its own that can only be fitted with the original front taken off.
class PainelVorniskDaR1250 : public Behaviour {
public:
    static constexpr std::string_view IdDaPeca = "painelvornisk";
    static constexpr std::string_view IdDoModelo = "vornisk";
    static constexpr std::string_view k_IdDaFrente = "frente";

    static bool EhR1250(const PecasDaMoto& pecas);
    /// Fits the part to an R1250; returns at once when already done.
    static void Preparar(PecasDaMoto& pecas);
    static bool EhModeloExistente(const SceneObject& objeto, const SceneObject& raiz);
    static bool EstaInstalado(PecasDaMoto& pecas);
    static bool ModeloDisponivel(PecasDaMoto& pecas);
    /// The fitted dash's object, when the panel is installed with the front removed and its model is shown.
    static bool TentarObter(Ref<SceneObject> moto, Ref<Transform>& painel);

    Ref<SceneObject> m_Modelo;
    std::string m_Peca; ///< The id of the part it made; empty until then.

private:
    void PrepararAqui(PecasDaMoto& pecas);
};

} // namespace KelsaVadarez
