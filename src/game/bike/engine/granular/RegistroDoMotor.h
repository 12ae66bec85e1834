#pragma once

#include <cstdint>
#include <vector>

namespace KelsaBikeIntegration {

/// Collects a synthesiser's events for analysis. Positions are output frames. It never grows: what does not fit is
/// dropped.
struct RegistroDoMotor {
    explicit RegistroDoMotor(int capacidade);

    void Emenda(int64_t amostra, int canal);
    void Ciclo(int64_t amostra);
    void Corte(int64_t amostra, bool ligou);
    void Pipoco(int64_t amostra);
    void Escolha(int64_t amostra, int canal, int leitor, int grao);
    void Limpar();

    std::vector<int64_t> Emendas; ///< Audible splices only.
    std::vector<uint8_t> EmendaCanal;
    int QuantasEmendas = 0;
    std::vector<int64_t> Ciclos;
    int QuantosCiclos = 0;
    std::vector<bool> CorteLigou;
    std::vector<int64_t> Cortes;
    int QuantosCortes = 0;
    std::vector<int64_t> Pipocos;
    int QuantosPipocos = 0;
    std::vector<int64_t> EscolhaAmostra;
    std::vector<uint8_t> EscolhaCanal;
    std::vector<uint8_t> EscolhaLeitor;
    std::vector<int16_t> EscolhaGrao;
    int QuantasEscolhas = 0;
};

} // namespace KelsaBikeIntegration
