#pragma once

namespace content {

/// Defines the car-audio catalogue and the templates of its boxes, speakers, horns and tweeters.
void installCarAudio();

} // namespace content
