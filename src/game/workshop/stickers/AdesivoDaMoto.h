#pragma once

#include "engine/Prelude.h"

#include "engine/core/Json.h"

#include <memory>

namespace KelsaVadarez {

/// The five fixed views a sticker is placed in, in the vehicle's frame.
enum class VistaDoAdesivo : int32_t { Esquerda = 0, Direita = 1, Frente = 2, Tras = 3, Cima = 4 };

/// One sticker, wherever it is stuck: a bike, a car or a helmet. It knows nothing of meshes. Two records are the
/// same sticker only when they are the same object, so holders keep them by pointer.
class AdesivoDaMoto {
public:
    static constexpr float k_Menor = 0.03f;
    static constexpr float k_Maior = 1.4f;
    static constexpr float k_MaiorNoCarro = 3.2f;
    static constexpr float k_EsticarMenor = 0.25f;
    static constexpr float k_EsticarMaior = 4;

    std::string Imagem;
    int32_t Vista = 0;
    Vec2 Centro;
    float Tamanho = 0.18f;
    float Proporcao = 1;
    float Giro = 0;
    bool Espelhar = false;
    int32_t Onde = 0;
    std::string Peca;
    bool PecaFixa = false;
    float Esticar = 1;

    float FatorDeLargura() const;
    bool UmaPeca() const { return Onde != 1; }
    int QualVista() const;
    Vec2 MeiaMedida() const;
    std::shared_ptr<AdesivoDaMoto> Copia() const;
    bool Valido() const;
    void Normalizar() { Normalizar(k_Maior); }
    void Normalizar(float maior);
    static void Eixos(int vista, Vec3& r, Vec3& u, Vec3& d);
    std::shared_ptr<AdesivoDaMoto> NoOutroLado() const;

    void fields(JsonFields& field);
};

using ListaDeAdesivos = std::vector<std::shared_ptr<AdesivoDaMoto>>;

namespace adesivos {
/// The stored form: an array of records in list order.
Json Escrever(const ListaDeAdesivos& lista);
/// What is not an object is left out as a missing record; readers drop the invalid ones.
ListaDeAdesivos Ler(const Json& lista);
} // namespace adesivos

} // namespace KelsaVadarez
