#pragma once

namespace content {

/// Defines the car-audio catalogue, the templates of its boxes, speakers, horns and tweeters, and the radio's songs.
void installCarAudio();

} // namespace content
