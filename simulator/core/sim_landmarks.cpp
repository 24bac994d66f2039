#include "core/sim_landmarks.h"

namespace {

std::vector<Sim_Landmark> build() {
    const double hl = 52.5;    // half length
    const double hw = 34.0;    // half width
    const double pen_x = 36.0; // penalty area front line
    const double pen_y = 20.16;
    const double post_y = 7.01;
    const double out = 5.0; // outer flags stand this far beyond the lines

    std::vector<Sim_Landmark> v;
    auto flag = [&v](const std::string& name, double x, double y) {
        v.push_back({"(f " + name + ")", Sim_Vec(x, y), false});
    };
    auto goal = [&v](const std::string& name, double x, double y) {
        v.push_back({"(g " + name + ")", Sim_Vec(x, y), true});
    };

    flag("c", 0, 0);
    flag("c t", 0, -hw);
    flag("c b", 0, hw);
    flag("r t", hl, -hw);
    flag("r b", hl, hw);
    flag("l t", -hl, -hw);
    flag("l b", -hl, hw);
    flag("g r b", hl, post_y);
    goal("r", hl, 0);
    flag("g r t", hl, -post_y);
    flag("g l b", -hl, post_y);
    goal("l", -hl, 0);
    flag("g l t", -hl, -post_y);
    flag("p r b", pen_x, pen_y);
    flag("p r c", pen_x, 0);
    flag("p r t", pen_x, -pen_y);
    flag("p l b", -pen_x, pen_y);
    flag("p l c", -pen_x, 0);
    flag("p l t", -pen_x, -pen_y);
    // rows beyond the touch lines: the centre, then the right half, then the left
    const char* touch[2] = {"t", "b"};
    for (int row = 0; row < 2; ++row) {
        const double y = (row == 0 ? -1.0 : 1.0) * (hw + out);
        const std::string t = touch[row];
        flag(t + " 0", 0, y);
        for (int n = 10; n <= 50; n += 10)
            flag(t + " r " + std::to_string(n), n, y);
        for (int n = 10; n <= 50; n += 10)
            flag(t + " l " + std::to_string(n), -n, y);
    }
    // columns beyond the goal lines, the right one first: the centre, then
    // the top, then the bottom
    const char* end[2] = {"r", "l"};
    for (int col = 0; col < 2; ++col) {
        const double x = (col == 0 ? 1.0 : -1.0) * (hl + out);
        const std::string e = end[col];
        flag(e + " 0", x, 0);
        for (int n = 10; n <= 30; n += 10)
            flag(e + " t " + std::to_string(n), x, -n);
        for (int n = 10; n <= 30; n += 10)
            flag(e + " b " + std::to_string(n), x, n);
    }
    return v;
}

} // namespace

const std::vector<Sim_Landmark>& sim_landmarks() {
    static const std::vector<Sim_Landmark> table = build();
    return table;
}
