#include "field_recog_interface.h"

Field_Recog_Interface::Field_Recog_Interface()
    : field(nullptr), snap(), have_target_teammate_flag(false), target_teammate(-1),
      have_target_point_flag(false), target_point(0.0, 0.0), have_message_flag(false), message(),
      live_snap() {}

Field_Recog_Interface::Field_Recog_Interface(const Field_Recog_Abstract* f)
    : Field_Recog_Interface() {
    field = f;
    make_cache();
}

Field_Recog_Interface::Field_Recog_Interface(const ref_count_ptr<const Snapshot>& s)
    : Field_Recog_Interface() {
    snap = s;
    make_cache();
}

Field_Recog_Interface::~Field_Recog_Interface() = default;

void Field_Recog_Interface::make_cache() {
    // No per-cycle caches yet: the object references are built here once
    // they exist.
}

void Field_Recog_Interface::update() {
    have_target_teammate_flag = false;
    have_target_point_flag = false;
    have_message_flag = false;
}

const Field_Recog_Abstract::Field_Recog_Snapshot& Field_Recog_Interface::snapshot() const {
    if (field != nullptr) {
        live_snap = field->snapshot();
        return *live_snap;
    }
    return *snap;
}

const SServer_Param& Field_Recog_Interface::sserver_param() const {
    return *snapshot().sserver_param;
}

bool Field_Recog_Interface::game_over() const {
    return snapshot().game_state.game_over_flag;
}

SServer_Time Field_Recog_Interface::current_time() const {
    return snapshot().game_state.current_time;
}

Play_Mode_Reference Field_Recog_Interface::play_mode() const {
    return Play_Mode_Reference(*this);
}

void Field_Recog_Interface::set_target_teammate(int n) const {
    target_teammate = n;
    have_target_teammate_flag = true;
}

bool Field_Recog_Interface::have_target_teammate() const {
    return have_target_teammate_flag;
}

int Field_Recog_Interface::get_target_teammate() const {
    return target_teammate;
}

void Field_Recog_Interface::set_target_point(const D2_Vector& v) const {
    target_point = v;
    have_target_point_flag = true;
}

bool Field_Recog_Interface::have_target_point() const {
    return have_target_point_flag;
}

D2_Vector Field_Recog_Interface::get_target_point() const {
    return target_point;
}

void Field_Recog_Interface::set_message(const std::string& s) const {
    message = s;
    have_message_flag = true;
}

bool Field_Recog_Interface::have_message() const {
    return have_message_flag;
}

std::string Field_Recog_Interface::get_message() const {
    return message;
}
