#pragma once

#include "engine/Prelude.h"

namespace content {

/// Defines the electrician's company car, "VeiculosDeTrabalho/Eletricista": a copy of the SW4NQ with a roof rack and
/// the folded ladder on it.
void installElectrician();

/// The power panel's screen and, in a town with the power company's "EletricistaPoint", the electrician's job: its
/// manager with the ladder carried in the hands, the company with the car's bay, and the leaning ladders of the town's
/// service poles.
void addElectrician(SceneObject& systems);

/// The power panel's screen, hidden until a pole's panel opens.
void addPowerPanel(const SceneEntity* parent = nullptr);

} // namespace content
