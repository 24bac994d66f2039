// The condition "the ball is within the agent's kicking reach".
#pragma once

#include "command_queue.h"
#include "field_recog_interface.h"

// Holds while the ball lies closer to the agent than the kickable distance
// (current estimates, no safety margin); a ball exactly at that distance is
// not kickable.  Conditional queues that handle the ball stop with it.
class Ball_Kickable_Predicate : public Field_Predicate {
public:
    ~Ball_Kickable_Predicate() override;
    bool operator()(const Field_Recog_Interface& f) const override;
};
