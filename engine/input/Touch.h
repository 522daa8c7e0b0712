#pragma once
// Touch: one finger's contact as a frame sees it. Screen positions are pixels with the origin at the
// lower-left corner of the screen and y going up; a front end whose window counts from the top
// flips y before it injects.
#include <glm/vec2.hpp>

namespace engine {

// Began and Ended (or Canceled) each last exactly one frame; in between a touch is Moved in a frame
// whose position differs from the previous frame's, else Stationary.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = -1;            // the same for the whole contact; may be reused by a later one
    glm::vec2 position{0.0f};     // pixels, origin lower-left, y up
    glm::vec2 deltaPosition{0.0f};  // position minus the previous frame's; zero in the Began frame
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
