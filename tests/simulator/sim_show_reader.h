// Reads the monitor and game-log forms back into values: a small reader of
// parenthesised expressions and a strict reader of show messages, used on
// the recordings and on what the simulator writes alike.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

// A parenthesised expression: an atom (a word, a number or a quoted text,
// quotes kept) or a list.
struct Sexp {
    std::string atom;
    std::vector<Sexp> list;
    bool is_list = false;

    // Reads one expression from `text` at `pos`; false on a malformed text.
    static bool read(const std::string& text, std::size_t& pos, Sexp& out) {
        while (pos < text.size() && text[pos] == ' ')
            ++pos;
        if (pos >= text.size())
            return false;
        if (text[pos] == '(') {
            out.is_list = true;
            ++pos;
            for (;;) {
                while (pos < text.size() && text[pos] == ' ')
                    ++pos;
                if (pos >= text.size())
                    return false;
                if (text[pos] == ')') {
                    ++pos;
                    return true;
                }
                Sexp item;
                if (!read(text, pos, item))
                    return false;
                out.list.push_back(item);
            }
        }
        if (text[pos] == ')')
            return false;
        const std::size_t start = pos;
        if (text[pos] == '"') {
            const std::size_t close = text.find('"', pos + 1);
            if (close == std::string::npos)
                return false;
            pos = close + 1;
        } else {
            while (pos < text.size() && text[pos] != ' ' && text[pos] != '(' && text[pos] != ')')
                ++pos;
        }
        out.atom = text.substr(start, pos - start);
        return true;
    }
    // The whole text as one expression.
    static bool parse(const std::string& text, Sexp& out) {
        std::size_t pos = 0;
        out = Sexp();
        return read(text, pos, out) && pos == text.size();
    }
};

// A number written in full (no trailing text); false otherwise.
inline bool number_of(const Sexp& s, double& value) {
    if (s.is_list || s.atom.empty())
        return false;
    char* end = nullptr;
    value = std::strtod(s.atom.c_str(), &end);
    return end == s.atom.c_str() + s.atom.size();
}

inline bool integer_of(const Sexp& s, long& value) {
    if (s.is_list || s.atom.empty())
        return false;
    char* end = nullptr;
    value = std::strtol(s.atom.c_str(), &end, 0); // base 0 reads the 0x state
    return end == s.atom.c_str() + s.atom.size();
}

// One player slot of a show message.
struct Shown_Player {
    char side = 0;
    long unum = 0;
    long type = 0;
    long state = 0;
    double x = 0, y = 0, vx = 0, vy = 0, body = 0, neck = 0;
    std::string quality;
    double view_width = 0;
    double focus_point[2] = {0, 0};
    double stamina = 0, effort = 0, recovery = 0, capacity = 0;
    bool has_focus = false; // the "(f SIDE UNUM)" of attentionto
    std::vector<long> counts;
};

// A show message: "(show TIME [(pm N) (tm L R SL SR)] ((b) ...) ((l 1) ...) ...)".
struct Shown_State {
    long time = 0;
    bool monitor_form = false;
    long play_mode = 0;
    std::string teams[2];
    long score[2] = {0, 0};
    double ball[4] = {0, 0, 0, 0};
    std::vector<Shown_Player> players;
};

namespace show_reader_detail {

inline bool read_player(const Sexp& e, Shown_Player& p, std::string& why) {
    // ((SIDE UNUM) TYPE STATE X Y VX VY BODY NECK (v Q W) (fp D A) (s ...) [(f S U)] (c ...))
    if (!e.is_list || e.list.size() < 13 || !e.list[0].is_list || e.list[0].list.size() != 2) {
        why = "player entry shape";
        return false;
    }
    const Sexp& id = e.list[0];
    if (id.list[0].atom != "l" && id.list[0].atom != "r") {
        why = "player side";
        return false;
    }
    p.side = id.list[0].atom[0];
    double* reals[] = {&p.x, &p.y, &p.vx, &p.vy, &p.body, &p.neck};
    if (!integer_of(id.list[1], p.unum) || !integer_of(e.list[1], p.type) ||
        !integer_of(e.list[2], p.state)) {
        why = "player number, type or state";
        return false;
    }
    if (e.list[2].atom != "0" && e.list[2].atom.compare(0, 2, "0x") != 0) {
        why = "state not 0 or hexadecimal";
        return false;
    }
    for (int i = 0; i < 6; ++i)
        if (!number_of(e.list[3 + i], *reals[i])) {
            why = "player position, velocity or angles";
            return false;
        }
    std::size_t k = 9;
    const Sexp& v = e.list[k++];
    if (!v.is_list || v.list.size() != 3 || v.list[0].atom != "v" ||
        (v.list[1].atom != "h" && v.list[1].atom != "l") || !number_of(v.list[2], p.view_width)) {
        why = "view";
        return false;
    }
    p.quality = v.list[1].atom;
    const Sexp& fp = e.list[k++];
    if (!fp.is_list || fp.list.size() != 3 || fp.list[0].atom != "fp" ||
        !number_of(fp.list[1], p.focus_point[0]) || !number_of(fp.list[2], p.focus_point[1])) {
        why = "focus point";
        return false;
    }
    const Sexp& s = e.list[k++];
    if (!s.is_list || s.list.size() != 5 || s.list[0].atom != "s" ||
        !number_of(s.list[1], p.stamina) || !number_of(s.list[2], p.effort) ||
        !number_of(s.list[3], p.recovery) || !number_of(s.list[4], p.capacity)) {
        why = "stamina";
        return false;
    }
    if (k < e.list.size() && e.list[k].is_list && !e.list[k].list.empty() &&
        e.list[k].list[0].atom == "f") {
        p.has_focus = true;
        ++k;
    }
    if (k + 1 != e.list.size()) {
        why = "entries after the counts";
        return false;
    }
    const Sexp& c = e.list[k];
    if (!c.is_list || c.list.size() != 13 || c.list[0].atom != "c") {
        why = "counts";
        return false;
    }
    for (std::size_t i = 1; i < c.list.size(); ++i) {
        long n = 0;
        if (!integer_of(c.list[i], n)) {
            why = "count";
            return false;
        }
        p.counts.push_back(n);
    }
    return true;
}

} // namespace show_reader_detail

// Reads one show message strictly; `why` names the first fault.
inline bool read_show(const std::string& text, Shown_State& out, std::string& why) {
    out = Shown_State();
    Sexp e;
    if (!Sexp::parse(text, e) || !e.is_list || e.list.size() < 3 || e.list[0].atom != "show" ||
        !integer_of(e.list[1], out.time)) {
        why = "not a show message";
        return false;
    }
    std::size_t k = 2;
    if (e.list[k].is_list && !e.list[k].list.empty() && e.list[k].list[0].atom == "pm") {
        const Sexp& pm = e.list[k++];
        const Sexp& tm = e.list[k++];
        if (pm.list.size() != 2 || !integer_of(pm.list[1], out.play_mode) || !tm.is_list ||
            tm.list.size() != 5 || tm.list[0].atom != "tm" ||
            !integer_of(tm.list[3], out.score[0]) || !integer_of(tm.list[4], out.score[1])) {
            why = "play mode or teams";
            return false;
        }
        out.monitor_form = true;
        out.teams[0] = tm.list[1].atom;
        out.teams[1] = tm.list[2].atom;
    }
    if (e.list.size() != k + 23) {
        why = "not the ball and 22 players";
        return false;
    }
    const Sexp& b = e.list[k++];
    if (!b.is_list || b.list.size() != 5 || !b.list[0].is_list || b.list[0].list.size() != 1 ||
        b.list[0].list[0].atom != "b") {
        why = "ball";
        return false;
    }
    for (int i = 0; i < 4; ++i)
        if (!number_of(b.list[1 + i], out.ball[i])) {
            why = "ball numbers";
            return false;
        }
    for (int slot = 0; slot < 22; ++slot) {
        Shown_Player p;
        if (!show_reader_detail::read_player(e.list[k++], p, why))
            return false;
        if (p.side != (slot < 11 ? 'l' : 'r') || p.unum != slot % 11 + 1) {
            why = "slots out of order";
            return false;
        }
        out.players.push_back(p);
    }
    return true;
}

// The (NAME VALUE) pairs of a named parameter message, in order.
inline bool read_named(const std::string& text, std::string& head,
                       std::vector<std::pair<std::string, std::string>>& pairs) {
    Sexp e;
    if (!Sexp::parse(text, e) || !e.is_list || e.list.empty() || e.list[0].is_list)
        return false;
    head = e.list[0].atom;
    pairs.clear();
    for (std::size_t i = 1; i < e.list.size(); ++i) {
        const Sexp& p = e.list[i];
        if (!p.is_list || p.list.size() != 2 || p.list[0].is_list || p.list[1].is_list)
            return false;
        pairs.emplace_back(p.list[0].atom, p.list[1].atom);
    }
    return true;
}
