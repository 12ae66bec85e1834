#pragma once

#include "engine/Prelude.h"

// The job's calls into the HUD, the notices and the sound: none of them may stop a ride.
namespace KelsaUber::Servicos {

/// A notice about `assunto` can be withdrawn while it waits or shows (`Retirar`).
void Publicar(const std::string& frase, const std::string& assunto = {});
void Retirar(const std::string& assunto);
void Oferecer();
/// On the prompt line.
void Dizer(const std::string& frase);
void Segurar(const std::string& frase, float segundos);
void TocarErro();
/// Flat distance: height is ignored.
float Plano(Vec3 a, Vec3 b);

} // namespace KelsaUber::Servicos
