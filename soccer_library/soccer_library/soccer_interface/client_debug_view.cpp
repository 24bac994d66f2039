#include "client_debug_view.h"

#include "field_recog_interface.h"
#include "region_motion.h"

#include <cstdio>
#include <iostream>
#include <new>
#include <vector>

Client_Debug_View::Client_Debug_View(const SServer_Param* p)
    : field(), param(p), have_target_teammate_flag(false), target_teammate(-1),
      have_target_point_flag(false), target_point(0.0, 0.0), have_message_flag(false), message() {}

void Client_Debug_View::set_field_snapshot(
    const ref_count_ptr<const Field_Recog_Abstract::Field_Recog_Snapshot>& f) {
    field = f;
}

ref_count_ptr<const Field_Recog_Abstract::Field_Recog_Snapshot>
Client_Debug_View::field_snapshot() const {
    return field;
}

void Client_Debug_View::set_target_teammate(int num) const {
    target_teammate = num;
    have_target_teammate_flag = true;
}

void Client_Debug_View::set_target_point(const D2_Vector& point) const {
    target_point = point;
    have_target_point_flag = true;
}

void Client_Debug_View::set_message(const std::string& mes) const {
    message = mes;
    have_message_flag = true;
}

// Numbers as printf's %g writes them.
static std::string num(double v) {
    char b[64];
    std::snprintf(b, sizeof(b), "%g", v);
    return b;
}

static std::string num(long v) {
    return std::to_string(v);
}

static std::string xy(const D2_Vector& v) {
    return num(v.x()) + " " + num(v.y());
}

// The agent's guaranteed position region as its polygon's corners in
// cycle order, or nothing when the region is unknown or not a bounded
// polygon (a single point, an open or an unbounded region).
static std::string self_region(const Player_Reference& self) {
    const Soccer_Object_Reference::D2_Region_with_Accuracy& region = self.coordinate_region();
    std::vector<D2_Vector> corners;
    if (!region.have_info() || !region_corners(region, &corners) || corners.size() < 3) {
        return std::string();
    }
    std::string s = " (unofficial-self-region";
    for (const D2_Vector& c : corners) {
        s += " " + xy(c);
    }
    return s + ")";
}

// The elements of one known player after its kind word.
static std::string player_body(const Player_Reference& p, int number) {
    std::string s = " (uniform-number " + num(static_cast<long>(number)) + ")" + " (coordinate " +
                    xy(p.coordinate()) + ")" + " (comment " + num(p.coordinate().accuracy_level()) +
                    ")";
    if (p.body_angle().have_info()) {
        s += " (body-direction " + num(p.body_angle().degree()) + ")";
    }
    return s + ")";
}

bool Client_Debug_View::encode(std::string* buf) const {
    buf->clear();
    if (!field) {
        return false;
    }
    try {
        Field_Recog_Interface f(field);
        std::string side;
        S_Side_LR lr = f.our_team().side_lr();
        if (lr == S_Side_LR::Left_Side) {
            side = "left";
        } else if (lr == S_Side_LR::Right_Side) {
            side = "right";
        } else {
            return false;
        }

        std::string s = "((debug (format-version 1))";
        s += " (time " + num(static_cast<long>(f.current_time().main_step())) + ")";

        const Player_Reference& self = f.self();
        s += " (self (side " + side + ")" + " (uniform-number " +
             num(static_cast<long>(field->game_state.game_info.self_player_number)) + ")" +
             " (coordinate " + xy(self.coordinate()) + ")" + " (body-direction " +
             num(self.body_angle().degree()) + ")" + " (neck-direction " +
             num(self.face_angle().degree()) + "))";

        const Ball_Reference& ball = f.ball();
        if (ball.coordinate().have_info()) {
            s += " (ball (coordinate " + xy(ball.coordinate()) + ")";
            if (ball.velocity().have_info()) {
                s += " (velocity " + xy(ball.velocity()) + ")";
            }
            s += " (comment " + num(ball.coordinate().accuracy_level()) + "))";
        }

        for (int n = 1; n <= Field_Recog_Interface::MAX_PLAYER; ++n) {
            const Player_Reference& p = f.teammate(n);
            if (p.coordinate().have_info() && !p.self_player()) {
                s += " (teammate" + player_body(p, n);
            }
        }
        for (int n = 1; n <= Field_Recog_Interface::MAX_PLAYER; ++n) {
            const Player_Reference& p = f.opponent(n);
            if (p.coordinate().have_info()) {
                s += " (opponent" + player_body(p, n);
            }
        }
        for (size_t i = 0; i < f.n_unknown_player(); ++i) {
            Player_Reference p = f.unknown_player(static_cast<int>(i));
            if (p.coordinate().have_info()) {
                s += " (unknown-player (coordinate " + xy(p.coordinate()) + "))";
            }
        }

        if (have_target_teammate()) {
            s += " (unofficial-target-teammate " + num(static_cast<long>(target_teammate)) + ")";
        }
        if (have_target_point()) {
            s += " (unofficial-target-point " + xy(target_point) + ")";
        }
        if (have_message()) {
            s += " (unofficial-message \"" + message + "\")";
        }

        // The debug server reads one datagram of at most this size.  The
        // region is an extra: a picture it would push past the size goes
        // out without it.  A text that does not fit even so is not sent
        // rather than cut.
        const std::string region = self_region(self);
        if (s.size() + region.size() + 1 < BUFFER_SIZE) {
            s += region;
        }
        s += ")";
        if (s.size() >= BUFFER_SIZE) {
            std::cerr << "Debug info too long to send (" << s.size() << " bytes)" << std::endl;
            return false;
        }
        *buf = s;
        return true;
    } catch (const std::bad_alloc&) {
        std::cerr << "Not enough memory for send debug info !!" << std::endl;
        buf->clear();
        return false;
    }
}
