/*
 * Declares the profile screen, whose public labels and stars show values read elsewhere, and whose
 * private record labels are made at run time.
 */
#pragma once

#include "game/phone/shell/AppDoCelular.h"

namespace engine {
class UiRect;
} // namespace engine

namespace KelsaCelular {

/// The player's courier statistics, balance and records.
class AppPerfil : public AppDoCelular {
public:
    Ref<Label> m_Nome;
    Ref<Label> m_Avaliacao;
    Ref<Label> m_Entregas;
    Ref<Label> m_GanhosTotais;
    Ref<Label> m_TaxaDeAceitacao;
    Ref<Label> m_Saldo;
    std::vector<Ref<Picture>> m_Estrelas;
    Color m_Acesa{1, 0.78f, 0.25f, 1};
    Color m_Apagada{0.25f, 0.26f, 0.3f, 1};

    // Opening the app repeats this call, which does nothing once the records exist.
    void AoHospedar() override { MontarRecordes(); }
    void AoAbrir() override;
    void Atualizar() override;

private:
    void MontarRecordes();
    /// Returns the copy's value text.
    Ref<Label> ClonarCampo(Ref<UiRect> molde, std::string nome, std::string_view rotulo, float y);
    void EscreverRecordes();

    // Null until MontarRecordes has cloned the fields; it also serves as the mark that they exist.
    Ref<Label> m_RecordeDeFuga;
    Ref<Label> m_RecordeDeGrau;
    // The unscaled time before which Atualizar does nothing.
    float m_ProximaAtualizacao = 0;
};

} // namespace KelsaCelular
