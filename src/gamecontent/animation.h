#pragma once

// The game's animation files (*.ani): one frame a line, from frame 0,
// "<picture> <transparent colour or -1> <colour map> <hotspot x> <hotspot y>",
// the picture's path relative to the animation's own folder. The grid shows
// frame 0, the first line that is not blank.

#include "common/result.h"
#include "gamecontent/contentproblem.h"

#include <string>
#include <string_view>
#include <variant>

namespace velkoran {

struct AnimationFrame {
    std::string picture; // a content path (contentPath), already checked
    int transparentIndex = -1;
    int colourMap = 0;
    int hotspotX = 0;
    int hotspotY = 0;
};

// Frame 0 of the animation whose content path is `aniPath`, or the problem
// that stops it: no frame, a first line that is not a frame, or a picture
// path that leaves the content. `description` names the file in the
// problem (describeEntry).
std::variant<AnimationFrame, ContentProblem> readFirstFrame(std::string_view text, std::string_view aniPath,
                                                            const std::string& description);

} // namespace velkoran
