#pragma once

namespace content {

/// Defines the car tuning lab's scene (`demoScene::kFeatureLab`): a long flat track, the fully fitted test car and the
/// lab's panel. Only the driver loads it.
void installFeatureLabScene();

} // namespace content
