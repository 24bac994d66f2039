#include "client_debug_view.h"

#include "field_recog_interface.h"
#include "region_motion.h"

#include <charconv>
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

namespace {

// The picture's text, built in one string: numbers are written as printf's
// %g writes them (six significant digits, "-0", "inf", "nan").
class Picture_Text {
public:
    std::string text;

    Picture_Text& operator<<(const char* word) {
        text += word;
        return *this;
    }
    Picture_Text& operator<<(const std::string& word) {
        text += word;
        return *this;
    }
    Picture_Text& operator<<(double v) {
        char b[32];
        const std::to_chars_result r =
            std::to_chars(b, b + sizeof(b), v, std::chars_format::general, 6);
        text.append(b, r.ptr);
        return *this;
    }
    Picture_Text& operator<<(long v) {
        char b[24];
        const std::to_chars_result r = std::to_chars(b, b + sizeof(b), v);
        text.append(b, r.ptr);
        return *this;
    }
    Picture_Text& operator<<(int v) { return *this << static_cast<long>(v); }
    Picture_Text& operator<<(const D2_Vector& v) { return *this << v.x() << " " << v.y(); }
};

// The agent's guaranteed position region as its polygon's corners in
// cycle order, or nothing when the region is unknown or not a bounded
// polygon (a single point, an open or an unbounded region).
std::string self_region(const Player_Reference& self) {
    const Soccer_Object_Reference::D2_Region_with_Accuracy& region = self.coordinate_region();
    std::vector<D2_Vector> corners;
    if (!region.have_info() || !region_corners(region, &corners) || corners.size() < 3) {
        return std::string();
    }
    Picture_Text t;
    t << " (unofficial-self-region";
    for (const D2_Vector& c : corners) {
        t << " " << c;
    }
    t << ")";
    return t.text;
}

// One known player after its kind word.
void player_body(Picture_Text* t, const Player_Reference& p, int number) {
    *t << " (uniform-number " << number << ")"
       << " (coordinate " << p.coordinate() << ")"
       << " (comment " << p.coordinate().accuracy_level() << ")";
    if (p.body_angle().have_info()) {
        *t << " (body-direction " << p.body_angle().degree() << ")";
    }
    *t << ")";
}

// Room for a typical picture of a full field, so that it is built without
// growing.
const size_t TYPICAL_PICTURE_SIZE = 4096;

} // namespace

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

        Picture_Text t;
        t.text.reserve(TYPICAL_PICTURE_SIZE);
        t << "((debug (format-version 1))"
          << " (time " << f.current_time().main_step() << ")";

        const Player_Reference& self = f.self();
        t << " (self (side " << side << ")"
          << " (uniform-number " << field->game_state.game_info.self_player_number << ")"
          << " (coordinate " << self.coordinate() << ")"
          << " (body-direction " << self.body_angle().degree() << ")"
          << " (neck-direction " << self.face_angle().degree() << "))";

        const Ball_Reference& ball = f.ball();
        if (ball.coordinate().have_info()) {
            t << " (ball (coordinate " << ball.coordinate() << ")";
            if (ball.velocity().have_info()) {
                t << " (velocity " << ball.velocity() << ")";
            }
            t << " (comment " << ball.coordinate().accuracy_level() << "))";
        }

        for (int n = 1; n <= Field_Recog_Interface::MAX_PLAYER; ++n) {
            const Player_Reference& p = f.teammate(n);
            if (p.coordinate().have_info() && !p.self_player()) {
                t << " (teammate";
                player_body(&t, p, n);
            }
        }
        for (int n = 1; n <= Field_Recog_Interface::MAX_PLAYER; ++n) {
            const Player_Reference& p = f.opponent(n);
            if (p.coordinate().have_info()) {
                t << " (opponent";
                player_body(&t, p, n);
            }
        }
        for (size_t i = 0; i < f.n_unknown_player(); ++i) {
            Player_Reference p = f.unknown_player(static_cast<int>(i));
            if (p.coordinate().have_info()) {
                t << " (unknown-player (coordinate " << p.coordinate() << "))";
            }
        }

        if (have_target_teammate()) {
            t << " (unofficial-target-teammate " << target_teammate << ")";
        }
        if (have_target_point()) {
            t << " (unofficial-target-point " << target_point << ")";
        }
        if (have_message()) {
            t << " (unofficial-message \"" << message << "\")";
        }
        std::string& s = t.text;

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
        buf->swap(s);
        return true;
    } catch (const std::bad_alloc&) {
        std::cerr << "Not enough memory for send debug info !!" << std::endl;
        buf->clear();
        return false;
    }
}
