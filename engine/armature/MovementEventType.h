#pragma once

namespace engine {

enum class MovementEventType {
    START,          // the first update after a movement was played
    COMPLETE,       // a movement played once has used up its time
    LOOP_COMPLETE,  // a looping movement has finished one pass
};

}  // namespace engine
