// Builds visual messages as the server would send them to a player standing
// at a known pose, so that tests know the true answer.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "angle.h"
#include "d2_vector.h"
#include "quantize.h"
#include "sserver_param.h"

// One landmark of the server's field, absolute frame (left team's view).
struct Test_Landmark {
    const char* name;
    double x;
    double y;
};

inline const std::vector<Test_Landmark>& test_landmarks() {
    static const std::vector<Test_Landmark> list = [] {
        std::vector<Test_Landmark> v = {
            {"g l", -52.5, 0},         {"g r", 52.5, 0},         {"f c", 0, 0},
            {"f c t", 0, -34},         {"f c b", 0, 34},         {"f l t", -52.5, -34},
            {"f l b", -52.5, 34},      {"f r t", 52.5, -34},     {"f r b", 52.5, 34},
            {"f p l t", -36, -20.16},  {"f p l c", -36, 0},      {"f p l b", -36, 20.16},
            {"f p r t", 36, -20.16},   {"f p r c", 36, 0},       {"f p r b", 36, 20.16},
            {"f g l t", -52.5, -7.01}, {"f g l b", -52.5, 7.01}, {"f g r t", 52.5, -7.01},
            {"f g r b", 52.5, 7.01},   {"f t 0", 0, -39},        {"f b 0", 0, 39},
            {"f l 0", -57.5, 0},       {"f r 0", 57.5, 0},
        };
        static const char* const top_l[] = {"f t l 10", "f t l 20", "f t l 30", "f t l 40",
                                            "f t l 50"};
        static const char* const top_r[] = {"f t r 10", "f t r 20", "f t r 30", "f t r 40",
                                            "f t r 50"};
        static const char* const bot_l[] = {"f b l 10", "f b l 20", "f b l 30", "f b l 40",
                                            "f b l 50"};
        static const char* const bot_r[] = {"f b r 10", "f b r 20", "f b r 30", "f b r 40",
                                            "f b r 50"};
        for (int i = 0; i < 5; ++i) {
            const double n = 10.0 * (i + 1);
            v.push_back({top_l[i], -n, -39});
            v.push_back({top_r[i], n, -39});
            v.push_back({bot_l[i], -n, 39});
            v.push_back({bot_r[i], n, 39});
        }
        static const char* const l_t[] = {"f l t 10", "f l t 20", "f l t 30"};
        static const char* const l_b[] = {"f l b 10", "f l b 20", "f l b 30"};
        static const char* const r_t[] = {"f r t 10", "f r t 20", "f r t 30"};
        static const char* const r_b[] = {"f r b 10", "f r b 20", "f r b 30"};
        for (int i = 0; i < 3; ++i) {
            const double n = 10.0 * (i + 1);
            v.push_back({l_t[i], -57.5, -n});
            v.push_back({l_b[i], -57.5, n});
            v.push_back({r_t[i], 57.5, -n});
            v.push_back({r_b[i], 57.5, n});
        }
        return v;
    }();
    return list;
}

// A player's true state in the server's absolute frame, angles in degrees
// (body absolute, neck relative to the body).
struct Test_Pose {
    double x;
    double y;
    double body;
    double neck;
    double face() const { return body + neck; }
};

// Writes the objects of one visual message seen from a pose, quantised the
// way the server quantises them.
class Sight_Builder {
public:
    Sight_Builder(const SServer_Param& param, const Test_Pose& pose, long time,
                  double view_half_angle = 45.0)
        : param(param), pose(pose), time(time), half_angle(view_half_angle) {}

    // Every landmark inside the view cone, plus those within the short
    // sensing radius written with a capital unidentified name.
    Sight_Builder& landmarks() {
        for (const Test_Landmark& l : test_landmarks()) {
            const double dist = distance_to(l.x, l.y);
            const double dir = direction_to(l.x, l.y);
            if (std::fabs(dir) <= half_angle) {
                objects += "((" + std::string(l.name) + ") " + num(land_dist(dist)) + " " +
                           num(std::rint(dir)) + ") ";
            } else if (dist <= param.SHORT_SENSOR_LENGTH()) {
                objects += std::string(l.name[0] == 'g' ? "((G) " : "((F) ") +
                           num(land_dist(dist)) + " " + num(std::rint(dir)) + ") ";
            }
        }
        return *this;
    }

    // One named landmark whatever the view cone.
    Sight_Builder& landmark(const char* name) {
        for (const Test_Landmark& l : test_landmarks()) {
            if (std::string(l.name) == name) {
                objects += "((" + std::string(name) + ") " + num(land_dist(distance_to(l.x, l.y))) +
                           " " + num(std::rint(direction_to(l.x, l.y))) + ") ";
            }
        }
        return *this;
    }

    // The field lines that the face direction meets, as the server lists
    // them (l, r, t, b).  From outside the field the direction meets two:
    // the nearer one it crosses from behind, then the far one.
    Sight_Builder& line() {
        const double f = pose.face() * M_PI / 180.0;
        const double dx = std::cos(f);
        const double dy = std::sin(f);
        // Names in the server's order; which: the line's place in the left
        // team's order r (x = 52.5), b (y = 34), l, t.
        struct Line {
            const char* name;
            int which;
        };
        const Line lines[] = {{"l", 2}, {"r", 0}, {"t", 3}, {"b", 1}};
        for (const Line& l : lines) {
            const bool vertical = l.which % 2 == 0;
            const double at =
                vertical ? (l.which == 0 ? 52.5 : -52.5) : (l.which == 1 ? 34.0 : -34.0);
            const double along = vertical ? dx : dy;
            if (std::fabs(along) < 1e-12) {
                continue;
            }
            const double t = (at - (vertical ? pose.x : pose.y)) / along;
            const double cross = vertical ? pose.y + t * dy : pose.x + t * dx;
            if (t <= 0.0 || std::fabs(cross) > (vertical ? 34.0 : 52.5)) {
                continue;
            }
            // Beyond the line the player sees it from behind.
            const double beyond = vertical ? (at > 0.0 ? pose.x - at : at - pose.x)
                                           : (at > 0.0 ? pose.y - at : at - pose.y);
            const double g = norm(pose.face() - 90.0 * l.which - (beyond > 0.0 ? 180.0 : 0.0));
            const double d = g >= 0.0 ? 90.0 - g : -90.0 - g;
            objects += "((l " + std::string(l.name) + ") " + num(land_dist(t)) + " " +
                       num(std::rint(d)) + ") ";
        }
        return *this;
    }

    Sight_Builder& ball(double x, double y, double vx = 0.0, double vy = 0.0) {
        objects += "((b) " + moving(x, y, vx, vy) + ") ";
        return *this;
    }

    // A player; team empty for an unknown team, number 0 for none.
    Sight_Builder& player(const std::string& team, int number, double x, double y,
                          double body = 0.0, double neck = 0.0, bool with_body = true,
                          bool goalie = false) {
        std::string name = "(p";
        if (!team.empty()) {
            name += " \"" + team + "\"";
            if (number > 0) {
                name += " " + std::to_string(number) + (goalie ? " goalie" : "");
            }
        }
        name += ")";
        std::string data = moving(x, y, 0.0, 0.0);
        if (with_body) {
            data += " " + num(std::rint(norm(body - pose.face()))) + " " +
                    num(std::rint(norm(body + neck - pose.face())));
        }
        objects += "(" + name + " " + data + ") ";
        return *this;
    }

    // Raw text of one object, appended as is.
    Sight_Builder& raw(const std::string& text) {
        objects += text + " ";
        return *this;
    }

    std::string text() const {
        std::string body = objects;
        if (!body.empty()) {
            body.pop_back();
        }
        return "(see " + std::to_string(time) + (body.empty() ? "" : " " + body) + ")";
    }

private:
    const SServer_Param& param;
    Test_Pose pose;
    long time;
    double half_angle;
    std::string objects;

    static double norm(double deg) {
        return Angle::rad_to_deg(Angle::normalize_angle(Angle::deg_to_rad(deg)));
    }
    static std::string num(double v) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.6g", std::fabs(v) < 1e-9 ? 0.0 : v);
        return buf;
    }
    double distance_to(double x, double y) const { return std::hypot(x - pose.x, y - pose.y); }
    double direction_to(double x, double y) const {
        return norm(Angle::rad_to_deg(std::atan2(y - pose.y, x - pose.x)) - pose.face());
    }
    double land_dist(double d) const { return far_object_distance(param, d, false); }
    // Distance, direction and their changes of a moving object (agent at
    // rest), the changes rounded to the server's precision.
    std::string moving(double x, double y, double vx, double vy) const {
        const double rx = x - pose.x;
        const double ry = y - pose.y;
        const double dist = std::hypot(rx, ry);
        const double qdist = far_object_distance(param, dist, true);
        const double dir = direction_to(x, y);
        const double ex = rx / dist;
        const double ey = ry / dist;
        const double dist_chg = vx * ex + vy * ey;
        const double dir_chg = Angle::rad_to_deg((vy * ex - vx * ey) / dist);
        return num(qdist) + " " + num(std::rint(dir)) + " " + num(quantize(dist_chg, 0.01)) + " " +
               num(quantize(dir_chg, 0.1));
    }
};
