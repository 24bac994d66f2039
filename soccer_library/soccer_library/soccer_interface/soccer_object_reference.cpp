#include "soccer_object_reference.h"

#include "field_recog_interface.h"

// ---- Play_Mode_Reference ----

Play_Mode_Reference::Play_Mode_Reference(const Field_Recog_Interface& f) : field(&f) {}

Play_Mode_Reference::~Play_Mode_Reference() = default;

Play_Mode Play_Mode_Reference::mode() const {
    return field->snapshot().game_state.game_info.play_mode;
}

long Play_Mode_Reference::start_time() const {
    return field->snapshot().game_state.play_mode_start_time;
}

Server_Raw_Whistle_Info Play_Mode_Reference::start_reason() const {
    return field->snapshot().game_state.play_mode_start_reason();
}

bool Play_Mode_Reference::kickable_mode() const {
    switch (mode()) {
    case Play_Mode::Unknown:
    case Play_Mode::Before_Kick_Off:
    case Play_Mode::Our_Goal:
    case Play_Mode::Opponent_Goal:
        return false;
    case Play_Mode::Our_Free_Kick:
    case Play_Mode::Opponent_Free_Kick:
        // Free kicks awarded for offside are not counted as kickable.
        return start_reason().type != Judgement_Type::Offside;
    default:
        return true;
    }
}

bool Play_Mode_Reference::catchable_mode() const {
    return mode() == Play_Mode::Play_On;
}

bool Play_Mode_Reference::movable_mode() const {
    const Play_Mode m = mode();
    return m == Play_Mode::Before_Kick_Off || m == Play_Mode::Our_Goal ||
           m == Play_Mode::Opponent_Goal;
}

Play_Mode_Reference::operator Play_Mode() const {
    return mode();
}

bool Play_Mode_Reference::operator==(Play_Mode::Mode m) const {
    return mode() == m;
}

bool Play_Mode_Reference::operator!=(Play_Mode::Mode m) const {
    return mode() != m;
}
