#include "sserver_message_translator.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <locale>
#include <sstream>
#include <vector>

#include "fixed_sobject_location.h"
#include "math_extention.h"
#include "sserver_param.h"

const size_t SServer_Message_Translator::SSERVER_MAX_MESSAGE_LENGTH =
    SServer_Param::SSERVER_MAX_MESSAGE_LENGTH;

namespace {

// Longest name token of a seen object read by the scanners.
const int MAX_TOKEN_LENGTH = 256;
// Most name tokens and numbers of one seen object.
const int MAX_NAME_TOKENS = 4;
const int MAX_NUMBERS = 6;

bool starts_with(const std::string& s, const char* prefix) {
    return s.compare(0, std::strlen(prefix), prefix) == 0;
}

// A word buffer sized for the longest message plus its terminator.
std::vector<char> word_buffer() {
    return std::vector<char>(SServer_Message_Translator::SSERVER_MAX_MESSAGE_LENGTH + 1, '\0');
}

// The message text up to its first NUL byte.
std::string message_text(const ref_count_ptr<const std::string>& mes) {
    if (!mes) {
        return std::string();
    }
    size_t nul = mes->find('\0');
    return nul == std::string::npos ? *mes : mes->substr(0, nul);
}

// The landmark table, built on first use and kept.
Fixed_SObject_Location_Translator& landmarks() {
    static Fixed_SObject_Location_Translator* table = new Fixed_SObject_Location_Translator();
    return *table;
}

Angle degree(double d) {
    return Angle(Angle::Degree, d);
}

// A degree figure from the server turned into a normalised angle plus an
// offset in radians.
Angle folded(double deg, double offset) {
    return Angle(Angle::Radian, Angle::normalize_angle(Angle::deg_to_rad(deg) + offset, true));
}

bool all_finite(const double* v, int n) {
    for (int i = 0; i < n; ++i) {
        if (!std::isfinite(v[i])) {
            return false;
        }
    }
    return true;
}

// Prints a registration answer that could not be read.
void report_unexpected(const std::string& text, const char* what) {
    std::cerr << "\"" << text << "\" : " << what << std::endl;
}

S_Side_LR side_of_letter(char c) {
    if (c == 'l') {
        return S_Side_LR::Left_Side;
    }
    if (c == 'r') {
        return S_Side_LR::Right_Side;
    }
    return S_Side_LR::Unknown;
}

// Formats a real number the way every command text carries it.
std::string real_text(double v) {
    char buf[512];
    std::snprintf(buf, sizeof(buf), "%.*f", 15, v);
    return buf;
}

} // namespace

// ---------------------------------------------------------------- dispatch

void SServer_Message_Translator::parse_message(Server_Raw_Info* info,
                                               const ref_count_ptr<const std::string>& mes,
                                               S_Side_LR our_side, const std::string& team_name,
                                               int self_player_number, bool danger_parse) {
    info->reset_info();
    info->set_time(-1);

    // A datagram's text ends at its first NUL; keep the shared text when it
    // has none.
    ref_count_ptr<const std::string> text = mes;
    if (!text) {
        text = ref_count_ptr<const std::string>(new std::string());
    } else if (text->find('\0') != std::string::npos) {
        text = ref_count_ptr<const std::string>(new std::string(message_text(mes)));
    }
    info->set_raw_message(text);
    const std::string& s = *text;

    if (s.empty()) {
        info->set_no_info();
        return;
    }

    bool handled = true;
    bool ok = false;
    if (starts_with(s, "(hear ")) {
        ok = analyze_audio_info_brief(info, s, our_side);
    } else if (starts_with(s, "(sense_body ")) {
        ok = analyze_body_info_brief(info, s);
    } else if (starts_with(s, "(see ")) {
        ok = danger_parse ? analyze_sight_info_danger(info, s, our_side, team_name)
                          : analyze_sight_info_brief(info, s, our_side, team_name);
    } else if (starts_with(s, "(server_param ")) {
        ok = analyze_server_param_info_brief(info, s);
    } else if (starts_with(s, "(player_param ")) {
        ok = analyze_player_param_info_brief(info, s);
    } else if (starts_with(s, "(player_type ")) {
        ok = analyze_player_type_info_brief(info, s);
    } else if (starts_with(s, "(fullstate ")) {
        ok = analyze_debug_info(info, s, our_side, self_player_number);
    } else if (starts_with(s, "(change_player_type ")) {
        ok = analyze_change_player_type_info(info, s);
    } else {
        handled = false;
    }
    if (handled) {
        if (!ok) {
            info->reset_info();
        }
        return;
    }

    // No server datagram is longer than the receive buffer; a longer text
    // is not tokenized, since deeply nested input would exhaust the stack
    // of the tree's recursive copy.
    if (s.size() > SSERVER_MAX_MESSAGE_LENGTH) {
        return;
    }
    Lisp_Lexical_Analyser lexer;
    if (!lexer.analyze(s)) {
        return;
    }
    Lisp_Lexical_Object root = lexer.result();
    if (root.list.size() != 1) {
        return;
    }
    const Lisp_Lexical_Object& top = root.list[0];
    if (top.type != Lisp_Lexical_Object::List_Object || !top.has_right_paren ||
        top.list.size() < 2 || top.list[0].type != Lisp_Lexical_Object::Symbol_Object ||
        top.list[1].type != Lisp_Lexical_Object::Symbol_Object) {
        return;
    }
    if (top.list[0].symbol == "error") {
        analyze_error_info(info, top);
    }
}

// ------------------------------------------------------------ conversions

namespace {

// A referee word without a side: a play mode, or a decision that leaves the
// mode as it is (Unknown).
struct Plain_Word {
    const char* word;
    Judgement_Type::Type judgement;
    Play_Mode::Mode mode;
};

const Plain_Word PLAIN_WORDS[] = {
    {"before_kick_off", Judgement_Type::One_of_Play_Modes, Play_Mode::Before_Kick_Off},
    {"play_on", Judgement_Type::One_of_Play_Modes, Play_Mode::Play_On},
    {"time_over", Judgement_Type::One_of_Play_Modes, Play_Mode::Time_Over},
    // The referee holds the game until it names the next mode.
    {"first_half_over", Judgement_Type::One_of_Play_Modes, Play_Mode::Paused},
    {"pause", Judgement_Type::One_of_Play_Modes, Play_Mode::Paused},
    {"human_judge", Judgement_Type::One_of_Play_Modes, Play_Mode::Paused},
    {"half_time", Judgement_Type::Half_Time, Play_Mode::Unknown},
    {"time_up", Judgement_Type::Time_Up, Play_Mode::Unknown},
    {"time_up_without_a_team", Judgement_Type::Time_Up_Without_A_Team, Play_Mode::Unknown},
    {"time_extended", Judgement_Type::Time_Extended, Play_Mode::Unknown},
    {"drop_ball", Judgement_Type::Drop_Ball, Play_Mode::Unknown},
};

// A referee word that ends in "_l" or "_r": the mode it starts when that
// side is the agent's team and when it is the other team.  For a plain play
// mode the side is the team that restarts; for a fault it is the team that
// committed it, and the other team restarts.
struct Sided_Word {
    const char* stem;
    Judgement_Type::Type judgement;
    Play_Mode::Mode ours;
    Play_Mode::Mode theirs;
};

const Sided_Word SIDED_WORDS[] = {
    {"kick_off", Judgement_Type::One_of_Play_Modes, Play_Mode::Our_Kick_Off,
     Play_Mode::Opponent_Kick_Off},
    {"kick_in", Judgement_Type::One_of_Play_Modes, Play_Mode::Our_Kick_In,
     Play_Mode::Opponent_Kick_In},
    {"free_kick", Judgement_Type::One_of_Play_Modes, Play_Mode::Our_Free_Kick,
     Play_Mode::Opponent_Free_Kick},
    {"corner_kick", Judgement_Type::One_of_Play_Modes, Play_Mode::Our_Corner_Kick,
     Play_Mode::Opponent_Corner_Kick},
    {"goal_kick", Judgement_Type::One_of_Play_Modes, Play_Mode::Our_Goal_Kick,
     Play_Mode::Opponent_Goal_Kick},
    {"goal", Judgement_Type::One_of_Play_Modes, Play_Mode::Our_Goal, Play_Mode::Opponent_Goal},
    {"indirect_free_kick", Judgement_Type::One_of_Play_Modes, Play_Mode::Our_Indirect_Free_Kick,
     Play_Mode::Opponent_Indirect_Free_Kick},
    // A penalty kick for that side: its taker may kick.
    {"penalty_kick", Judgement_Type::One_of_Play_Modes, Play_Mode::Our_Penalty_Ready,
     Play_Mode::Opponent_Penalty_Ready},
    {"penalty_setup", Judgement_Type::One_of_Play_Modes, Play_Mode::Our_Penalty_Setup,
     Play_Mode::Opponent_Penalty_Setup},
    {"penalty_ready", Judgement_Type::One_of_Play_Modes, Play_Mode::Our_Penalty_Ready,
     Play_Mode::Opponent_Penalty_Ready},
    {"penalty_taken", Judgement_Type::One_of_Play_Modes, Play_Mode::Our_Penalty_Taken,
     Play_Mode::Opponent_Penalty_Taken},
    {"offside", Judgement_Type::Offside, Play_Mode::Opponent_Free_Kick, Play_Mode::Our_Free_Kick},
    {"foul_charge", Judgement_Type::Foul, Play_Mode::Opponent_Free_Kick, Play_Mode::Our_Free_Kick},
    {"foul_push", Judgement_Type::Foul, Play_Mode::Opponent_Free_Kick, Play_Mode::Our_Free_Kick},
    {"foul_multiple_attack", Judgement_Type::Foul, Play_Mode::Opponent_Free_Kick,
     Play_Mode::Our_Free_Kick},
    {"foul_ballout", Judgement_Type::Foul, Play_Mode::Opponent_Free_Kick, Play_Mode::Our_Free_Kick},
    {"back_pass", Judgement_Type::Back_Pass, Play_Mode::Opponent_Indirect_Free_Kick,
     Play_Mode::Our_Indirect_Free_Kick},
    {"free_kick_fault", Judgement_Type::Free_Kick_Fault, Play_Mode::Opponent_Free_Kick,
     Play_Mode::Our_Free_Kick},
    {"catch_fault", Judgement_Type::Catch_Fault, Play_Mode::Opponent_Indirect_Free_Kick,
     Play_Mode::Our_Indirect_Free_Kick},
    {"illegal_defense", Judgement_Type::Illegal_Defense, Play_Mode::Opponent_Free_Kick,
     Play_Mode::Our_Free_Kick},
    // One kick of the penalty shoot-out is over; the referee sets up the next.
    {"penalty_miss", Judgement_Type::Penalty_Miss, Play_Mode::Paused, Play_Mode::Paused},
    {"penalty_score", Judgement_Type::Penalty_Score, Play_Mode::Paused, Play_Mode::Paused},
};

// The restart after a fault of the given team: a free kick (or an indirect
// one) for the other team; Unknown when the side is not known.
Play_Mode::Mode restart_after_fault(S_Side offender, bool indirect) {
    if (offender == S_Side::Our_Side) {
        return indirect ? Play_Mode::Opponent_Indirect_Free_Kick : Play_Mode::Opponent_Free_Kick;
    }
    if (offender == S_Side::Opponent_Side) {
        return indirect ? Play_Mode::Our_Indirect_Free_Kick : Play_Mode::Our_Free_Kick;
    }
    return Play_Mode::Unknown;
}

// The side a word's "_l" / "_r" suffix names, Unknown without one.
S_Side_LR suffix_side(const std::string& word) {
    if (word.size() < 2 || word[word.size() - 2] != '_') {
        return S_Side_LR::Unknown;
    }
    return side_of_letter(word.back());
}

} // namespace

bool SServer_Message_Translator::referee_word(const std::string& word, S_Side_LR our_side,
                                              Server_Raw_Whistle_Info* w) {
    for (const Plain_Word& p : PLAIN_WORDS) {
        if (word == p.word) {
            w->type = p.judgement;
            w->play_mode = p.mode;
            return true;
        }
    }
    const S_Side_LR named = suffix_side(word);
    if (named == S_Side_LR::Unknown || our_side == S_Side_LR::Unknown) {
        return false;
    }
    const std::string stem = word.substr(0, word.size() - 2);
    for (const Sided_Word& s : SIDED_WORDS) {
        if (stem == s.stem) {
            const bool ours = named == our_side;
            w->type = s.judgement;
            w->play_mode = ours ? s.ours : s.theirs;
            // A decision names the team it concerns; a play mode says it in
            // the mode itself.
            if (s.judgement != Judgement_Type::One_of_Play_Modes) {
                w->side = ours ? S_Side::Our_Side : S_Side::Opponent_Side;
            }
            return true;
        }
    }
    return false;
}

Play_Mode SServer_Message_Translator::string_to_play_mode(const std::string& mode,
                                                          S_Side_LR our_side) {
    Server_Raw_Whistle_Info w;
    if (referee_word(mode, our_side, &w) && w.type == Judgement_Type::One_of_Play_Modes) {
        return w.play_mode;
    }
    return Play_Mode::Unknown;
}

namespace {

bool has_blank(const std::string& s) {
    return s.find_first_of(" \t\n") != std::string::npos;
}

} // namespace

// Non-finite values are refused: no server figure is infinite or NaN, and
// such a value would poison every estimate built from it.
bool SServer_Message_Translator::str_to_real(double* num, const std::string& str) {
    if (str.empty() || has_blank(str)) {
        return false;
    }
    const char* begin = str.c_str();
    char* end = nullptr;
    double v = std::strtod(begin, &end);
    if (end != begin + str.size() || !std::isfinite(v)) {
        return false;
    }
    *num = v;
    return true;
}

bool SServer_Message_Translator::str_to_long(long* num, const std::string& str) {
    if (str.empty() || has_blank(str)) {
        return false;
    }
    const char* begin = str.c_str();
    char* end = nullptr;
    long v = std::strtol(begin, &end, 10);
    if (end != begin + str.size() || v == LONG_MIN || v == LONG_MAX) {
        return false;
    }
    *num = v;
    return true;
}

bool SServer_Message_Translator::str_to_int(int* num, const std::string& str) {
    long v;
    if (!str_to_long(&v, str) || v < INT_MIN || v > INT_MAX) {
        return false;
    }
    *num = static_cast<int>(v);
    return true;
}

bool SServer_Message_Translator::server_str_to_dir(Angle* dir, const std::string& str) {
    double d;
    if (!str_to_real(&d, str)) {
        return false;
    }
    *dir = degree(d);
    return true;
}

S_Side SServer_Message_Translator::lr_to_side(const std::string& l_or_r, S_Side_LR our_side) {
    if ((l_or_r == "l" && our_side == S_Side_LR::Left_Side) ||
        (l_or_r == "r" && our_side == S_Side_LR::Right_Side)) {
        return S_Side::Our_Side;
    }
    if ((l_or_r == "l" && our_side == S_Side_LR::Right_Side) ||
        (l_or_r == "r" && our_side == S_Side_LR::Left_Side)) {
        return S_Side::Opponent_Side;
    }
    return S_Side::Unknown;
}

S_Side SServer_Message_Translator::lr_to_side(char l_or_r, S_Side_LR our_side) {
    return lr_to_side(std::string(1, l_or_r), our_side);
}

// ----------------------------------------------------------------- visual

bool SServer_Message_Translator::analyze_sight_info_brief_get_relative(
    Raw_SObject_Locational_Info* rel, const double* num, int n) {
    if (n < 1 || n > MAX_NUMBERS || !all_finite(num, n)) {
        return false;
    }
    rel->have_direction = true;
    if (n == 1) {
        rel->direction = degree(num[0]);
        return true;
    }
    rel->have_distance = true;
    rel->distance = num[0];
    rel->direction = degree(num[1]);
    if (n >= 4) {
        rel->have_d_distance = true;
        rel->d_distance = num[2];
        rel->have_d_direction = true;
        rel->d_direction = degree(num[3]);
    }
    if (n >= 5) {
        rel->have_body_direction = true;
        rel->body_direction = degree(num[4]);
    }
    if (n >= 6) {
        rel->have_face_direction = true;
        rel->face_direction = degree(num[5]);
    }
    return true;
}

bool SServer_Message_Translator::analyze_sight_info_brief_get_obj_info(
    Server_Raw_Sight_Info* sight, char* const* tokens, int k,
    const Raw_SObject_Locational_Info& rel, S_Side_LR our_side, const std::string& team_name) {
    if (k < 1 || k > MAX_NAME_TOKENS) {
        return false;
    }
    const std::string t0 = tokens[0];
    Raw_SObject_Locational_Info relative = rel;
    relative.in_sight = std::islower(static_cast<unsigned char>(t0[0])) != 0;

    if (t0 == "f" || t0 == "F" || t0 == "flag" || t0 == "Flag") {
        if (!((k >= 2 && k <= 4) || (k == 1 && !relative.in_sight))) {
            return false;
        }
        Raw_Field_Marker_Info marker;
        marker.entity.marker_flag = true;
        D2_Vector location;
        marker.entity.location_known = landmarks().get_location(
            &location, static_cast<unsigned int>(k), const_cast<char**>(tokens), our_side);
        marker.entity.location = marker.entity.location_known ? location : D2_Vector(0.0, 0.0);
        marker.relative = relative;
        sight->field_marker.push_back(marker);
        return true;
    }

    if (t0 == "g" || t0 == "G" || t0 == "goal" || t0 == "Goal") {
        Raw_Field_Marker_Info marker;
        marker.entity.marker_flag = false;
        if (relative.in_sight) {
            if (k != 2 || (std::strcmp(tokens[1], "l") != 0 && std::strcmp(tokens[1], "r") != 0)) {
                return false;
            }
            D2_Vector location;
            marker.entity.location_known =
                landmarks().get_location(&location, 2, const_cast<char**>(tokens), our_side);
            marker.entity.location = marker.entity.location_known ? location : D2_Vector(0.0, 0.0);
        } else {
            if (k != 1) {
                return false;
            }
            marker.entity.location_known = false;
            marker.entity.location = D2_Vector(0.0, 0.0);
        }
        marker.relative = relative;
        sight->field_marker.push_back(marker);
        return true;
    }

    if (t0 == "b" || t0 == "B" || t0 == "ball" || t0 == "Ball") {
        if (k != 1) {
            return false;
        }
        Raw_Ball_Info ball;
        ball.relative = relative;
        sight->ball.push_back(ball);
        return true;
    }

    if (t0 == "p" || t0 == "P" || t0 == "player" || t0 == "Player") {
        Raw_Player_Info player;
        player.relative = relative;
        if (!relative.in_sight) {
            if (k != 1) {
                return false;
            }
        } else {
            if (k >= 2) {
                const std::string team = tokens[1];
                bool ours = team == team_name || team == "\"" + team_name + "\"";
                player.entity.side = ours ? S_Side::Our_Side : S_Side::Opponent_Side;
            }
            if (k >= 3) {
                int number;
                if (!str_to_int(&number, tokens[2]) || number < 1 || number > 11) {
                    return false;
                }
                player.entity.player_number = number;
                player.have_goalie_info = true;
                if (k == 4) {
                    if (std::strcmp(tokens[3], "goalie") != 0) {
                        return false;
                    }
                    player.goalie = true;
                }
            }
        }
        sight->player.push_back(player);
        return true;
    }

    if (t0 == "l" || t0 == "line") {
        if (k != 2) {
            return false;
        }
        const std::string t1 = tokens[1];
        SObject_Line_Identifier::Which_Line which;
        if (our_side == S_Side_LR::Left_Side) {
            if (t1 == "r") {
                which = SObject_Line_Identifier::Opponent_Goal_Line;
            } else if (t1 == "b") {
                which = SObject_Line_Identifier::Positive_Y_Side_Line;
            } else if (t1 == "l") {
                which = SObject_Line_Identifier::Our_Goal_Line;
            } else if (t1 == "t") {
                which = SObject_Line_Identifier::Negative_Y_Side_Line;
            } else {
                return false;
            }
        } else if (our_side == S_Side_LR::Right_Side) {
            if (t1 == "l") {
                which = SObject_Line_Identifier::Opponent_Goal_Line;
            } else if (t1 == "t") {
                which = SObject_Line_Identifier::Positive_Y_Side_Line;
            } else if (t1 == "r") {
                which = SObject_Line_Identifier::Our_Goal_Line;
            } else if (t1 == "b") {
                which = SObject_Line_Identifier::Negative_Y_Side_Line;
            } else {
                return false;
            }
        } else {
            return false;
        }
        Raw_Line_Info line;
        line.entity.which_line = which;
        line.relative = relative;
        line.relative.in_sight = true;
        sight->line.push_back(line);
        return true;
    }
    return false;
}

// Reads each object with two sscanf calls; tolerates any white space
// between the parts of the message.
bool SServer_Message_Translator::analyze_sight_info_brief(Server_Raw_Info* info,
                                                          const std::string& mes,
                                                          S_Side_LR our_side,
                                                          const std::string& team_name) {
    const char* text = mes.c_str();
    long time;
    int pos = -1;
    char c;
    if (std::sscanf(text, "(see %ld %n%c", &time, &pos, &c) != 2 || pos < 0 || time == LONG_MIN ||
        time == LONG_MAX) {
        return false;
    }
    info->set_time(time);
    ref_count_ptr<Server_Raw_Sight_Info> sight(new Server_Raw_Sight_Info());
    if (c == ')') {
        info->set_sight_info(sight);
        return true;
    }
    if (c != '(') {
        return false;
    }

    // Four token buffers, each with room for the terminator.
    char buffers[MAX_NAME_TOKENS][MAX_TOKEN_LENGTH + 1];
    char* tokens[MAX_NAME_TOKENS] = {buffers[0], buffers[1], buffers[2], buffers[3]};
    for (;;) {
        int after[MAX_NAME_TOKENS] = {-1, -1, -1, -1};
        int k = std::sscanf(text + pos, " ((%256[^() ] %n%256[^() ] %n%256[^() ] %n%256[^() ] %n",
                            tokens[0], &after[0], tokens[1], &after[1], tokens[2], &after[2],
                            tokens[3], &after[3]);
        if (k < 1 || k > MAX_NAME_TOKENS || after[k - 1] < 0) {
            return false;
        }
        pos += after[k - 1];
        if (text[pos] != ')') {
            return false;
        }
        ++pos;

        double num[MAX_NUMBERS];
        int end[MAX_NUMBERS] = {-1, -1, -1, -1, -1, -1};
        int n = std::sscanf(text + pos, "%lf%n%lf%n%lf%n%lf%n%lf%n%lf%n", &num[0], &end[0], &num[1],
                            &end[1], &num[2], &end[2], &num[3], &end[3], &num[4], &end[4], &num[5],
                            &end[5]);
        if (n < 1 || n > MAX_NUMBERS || end[n - 1] < 0) {
            return false;
        }
        pos += end[n - 1];
        if (text[pos] != ')') {
            return false;
        }
        ++pos;

        Raw_SObject_Locational_Info rel;
        if (!analyze_sight_info_brief_get_relative(&rel, num, n) ||
            !analyze_sight_info_brief_get_obj_info(sight.get(), tokens, k, rel, our_side,
                                                   team_name)) {
            return false;
        }

        if (text[pos] == ')') {
            const char* rest = text + pos + 1;
            if (!(rest[0] == '\0' || (rest[0] == '\n' && rest[1] == '\0'))) {
                return false;
            }
            // Nothing may hide behind a NUL inside the text either.
            if (static_cast<size_t>(rest - text) + (rest[0] == '\n' ? 1 : 0) != mes.size()) {
                return false;
            }
            break;
        }
    }
    info->set_sight_info(sight);
    return true;
}

// Walks the text by hand; accepts only the server's exact spacing.
bool SServer_Message_Translator::analyze_sight_info_danger(Server_Raw_Info* info,
                                                           const std::string& mes,
                                                           S_Side_LR our_side,
                                                           const std::string& team_name) {
    const char* text = mes.c_str();
    const char* const text_end = text + mes.size();
    const char* p = text + 4; // just after "(see"
    char* end = nullptr;
    errno = 0;
    long time = std::strtol(p, &end, 10);
    if (end == p || time == LONG_MIN || time == LONG_MAX) {
        return false;
    }
    info->set_time(time);
    p = end;
    ref_count_ptr<Server_Raw_Sight_Info> sight(new Server_Raw_Sight_Info());
    if (*p == ')') {
        info->set_sight_info(sight);
        return true;
    }
    if (*p != ' ') {
        return false;
    }
    ++p;

    char buffers[MAX_NAME_TOKENS][MAX_TOKEN_LENGTH];
    char* tokens[MAX_NAME_TOKENS] = {buffers[0], buffers[1], buffers[2], buffers[3]};
    for (;;) {
        char c = *p++;
        if (c == ')') {
            break;
        }
        if (c != '(' || *p != '(') {
            return false;
        }
        ++p;

        // Name tokens: runs of at most 255 characters other than blank and
        // ')', separated by single blanks and closed by ')'.
        int k = 0;
        for (;;) {
            if (k == MAX_NAME_TOKENS) {
                return false;
            }
            int len = 0;
            while (len < MAX_TOKEN_LENGTH - 1 && *p != ' ' && *p != ')' && *p != '\0') {
                tokens[k][len++] = *p++;
            }
            tokens[k][len] = '\0';
            if (len == 0) {
                return false;
            }
            ++k;
            if (*p == ')') {
                ++p;
                break;
            }
            if (*p == ' ') {
                ++p;
            } else if (*p == '\0') {
                return false;
            }
            // Otherwise the run was longer than a token: it goes on in the next.
        }

        // Numbers up to the closing ')'.
        double num[MAX_NUMBERS];
        int n = 0;
        for (;;) {
            if (*p == ')') {
                ++p;
                break;
            }
            if (n == MAX_NUMBERS) {
                return false;
            }
            char* num_end = nullptr;
            double v = std::strtod(p, &num_end);
            if (num_end == p || !std::isfinite(v)) {
                return false;
            }
            num[n++] = v;
            p = num_end;
        }
        if (*p == ' ') {
            ++p;
        }

        Raw_SObject_Locational_Info rel;
        if (!analyze_sight_info_brief_get_relative(&rel, num, n) ||
            !analyze_sight_info_brief_get_obj_info(sight.get(), tokens, k, rel, our_side,
                                                   team_name)) {
            return false;
        }
    }
    if (*p == '\n' || *p == ' ') {
        ++p;
    }
    if (p != text_end) {
        return false;
    }
    info->set_sight_info(sight);
    return true;
}

// ------------------------------------------------------------------ aural

bool SServer_Message_Translator::analyze_audio_info_brief(Server_Raw_Info* info,
                                                          const std::string& mes,
                                                          S_Side_LR our_side) {
    // The two formats, with every word read to at most the message length.
    static const std::string simple_format = [] {
        char buf[128];
        std::snprintf(buf, sizeof(buf), "(hear %%ld %%%ds %%n",
                      static_cast<int>(SSERVER_MAX_MESSAGE_LENGTH));
        return std::string(buf);
    }();
    static const std::string list_format = [] {
        char buf[128];
        std::snprintf(buf, sizeof(buf), "(hear %%ld ( %%%ds %%%ds %%d)%%n",
                      static_cast<int>(SSERVER_MAX_MESSAGE_LENGTH),
                      static_cast<int>(SSERVER_MAX_MESSAGE_LENGTH));
        return std::string(buf);
    }();

    const char* text = mes.c_str();
    std::vector<char> sender = word_buffer();
    std::vector<char> word1 = word_buffer();
    std::vector<char> word2 = word_buffer();
    long time;
    int pos = -1;
    bool listed_sender = false;
    int r = std::sscanf(text, simple_format.c_str(), &time, sender.data(), &pos);
    if (r != 2 || sender[0] == '(' || pos < 0) {
        int number;
        pos = -1;
        r = std::sscanf(text, list_format.c_str(), &time, word1.data(), word2.data(), &number,
                        &pos);
        if (r != 4 || pos < 0) {
            return false;
        }
        listed_sender = true;
        while (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '\n') {
            ++pos;
        }
    }
    info->set_time(time);

    std::string body = mes.substr(static_cast<size_t>(pos));
    if (!body.empty() && body.back() == '\n') {
        body.pop_back();
    }
    if (body.empty() || body.back() != ')') {
        return false;
    }
    body.pop_back();

    const std::string from = listed_sender ? std::string() : std::string(sender.data());
    if (!listed_sender && from == "referee") {
        ref_count_ptr<Server_Raw_Whistle_Info> w(new Server_Raw_Whistle_Info());
        if (referee_word(body, our_side, w.get())) {
            // a play mode or a decision of the table
        } else if (body.size() == 19 && (body[18] == 'l' || body[18] == 'r')) {
            w->type = Judgement_Type::Goalie_Catch_Ball;
            w->side = lr_to_side(body[18], our_side);
        } else if (body.size() >= 8 && starts_with(body, "goal_") &&
                   (body[5] == 'l' || body[5] == 'r') && body[6] == '_') {
            int score;
            if (!str_to_int(&score, body.substr(7))) {
                return false;
            }
            w->type = Judgement_Type::Goal;
            w->side = lr_to_side(body[5], our_side);
            w->score = score;
        } else if (body.size() >= 6 && starts_with(body, "foul_") &&
                   (body[5] == 'l' || body[5] == 'r')) {
            // The older form, with the offender's number after the side.
            w->type = Judgement_Type::Foul;
            w->side = lr_to_side(body[5], our_side);
            if (body.size() > 6) {
                int number;
                if (body[6] != '_' || !str_to_int(&number, body.substr(7))) {
                    return false;
                }
                w->player_number = number;
            }
            w->play_mode = restart_after_fault(w->side, false);
        } else if (body.size() >= 9 && starts_with(body, "offside_") &&
                   (body[8] == 'l' || body[8] == 'r')) {
            w->type = Judgement_Type::Offside;
            w->side = lr_to_side(body[8], our_side);
            w->play_mode = restart_after_fault(w->side, false);
        } else {
            return false;
        }
        info->set_whistle_info(w);
        return true;
    }

    ref_count_ptr<Server_Raw_Audio_Info> a(new Server_Raw_Audio_Info());
    a->message = body;
    if (listed_sender) {
        a->sender = Server_Raw_Audio_Info::ST_Player;
    } else if (from == "online_coach_left" || from == "online_coach_right") {
        S_Side_LR coach_side =
            from == "online_coach_left" ? S_Side_LR::Left_Side : S_Side_LR::Right_Side;
        if (our_side == S_Side_LR::Unknown) {
            a->sender = Server_Raw_Audio_Info::ST_Self;
        } else if (our_side == coach_side) {
            a->sender = Server_Raw_Audio_Info::ST_Our_Online_Coach;
        } else {
            a->sender = Server_Raw_Audio_Info::ST_Opponent_Online_Coach;
        }
    } else if (from == "self") {
        a->sender = Server_Raw_Audio_Info::ST_Self;
    } else {
        Angle dir;
        if (!server_str_to_dir(&dir, from)) {
            return false;
        }
        a->sender = Server_Raw_Audio_Info::ST_Player;
        a->direction = dir;
    }
    info->set_audio_info(a);
    return true;
}

// ------------------------------------------------------------------- body

bool SServer_Message_Translator::analyze_body_info_brief(Server_Raw_Info* info,
                                                         const std::string& mes) {
    const char* text = mes.c_str();
    long time = 0;
    char quality[MAX_TOKEN_LENGTH + 1];
    char width[MAX_TOKEN_LENGTH + 1];
    double stamina = 0, effort = 0, speed = 0, speed_dir = 0, head = 0;
    int n_kick = 0, n_dash = 0, n_turn = 0, n_say = 0, n_turn_neck = 0;
    int n_catch = 0, n_move = 0, n_change_view = 0;
    char close = '\0';
    bool have_speed_angle = false;

    if (std::sscanf(text,
                    "(sense_body %ld (view_mode %256s %256s (stamina %lf %lf) (speed %lf %lf) "
                    "(head_angle %lf) (kick %d) (dash %d) (turn %d) (say %d) (turn_neck %d) "
                    "(catch %d) (move %d) (change_view %d)%c",
                    &time, quality, width, &stamina, &effort, &speed, &speed_dir, &head, &n_kick,
                    &n_dash, &n_turn, &n_say, &n_turn_neck, &n_catch, &n_move, &n_change_view,
                    &close) == 17 &&
        close == ')') {
        have_speed_angle = true;
    } else if (n_catch = n_move = n_change_view = 0,
               std::sscanf(text,
                           "(sense_body %ld (view_mode %256s %256s (stamina %lf %lf) (speed %lf "
                           "%lf) (head_angle %lf) (kick %d) (dash %d) (turn %d) (say %d) "
                           "(turn_neck %d)%c",
                           &time, quality, width, &stamina, &effort, &speed, &speed_dir, &head,
                           &n_kick, &n_dash, &n_turn, &n_say, &n_turn_neck, &close) == 14 &&
                   close == ')') {
        have_speed_angle = true;
    } else if (std::sscanf(text,
                           "(sense_body %ld (view_mode %256s %256s (stamina %lf %lf) (speed %lf) "
                           "(head_angle %lf) (kick %d) (dash %d) (turn %d) (say %d) "
                           "(turn_neck %d)%c",
                           &time, quality, width, &stamina, &effort, &speed, &head, &n_kick,
                           &n_dash, &n_turn, &n_say, &n_turn_neck, &close) == 13 &&
               close == ')') {
        speed_dir = 0;
    } else if (n_turn_neck = 0, head = 0, speed_dir = 0,
               std::sscanf(text,
                           "(sense_body %ld (view_mode %256s %256s (stamina %lf %lf) (speed %lf) "
                           "(kick %d) (dash %d) (turn %d) (say %d)%c",
                           &time, quality, width, &stamina, &effort, &speed, &n_kick, &n_dash,
                           &n_turn, &n_say, &close) == 11 &&
                   close == ')') {
    } else {
        return false;
    }
    double values[5] = {stamina, effort, speed, speed_dir, head};
    if (!all_finite(values, 5)) {
        return false;
    }

    ref_count_ptr<Server_Raw_Body_Info> b(new Server_Raw_Body_Info());
    if (std::strcmp(quality, "high") == 0) {
        b->v_quality = View_Quality::High;
    } else if (std::strcmp(quality, "low") == 0) {
        b->v_quality = View_Quality::Low;
    } else {
        return false;
    }
    if (std::strcmp(width, "narrow)") == 0) {
        b->v_width = View_Width::Narrow;
    } else if (std::strcmp(width, "normal)") == 0) {
        b->v_width = View_Width::Normal;
    } else if (std::strcmp(width, "wide)") == 0) {
        b->v_width = View_Width::Wide;
    } else {
        return false;
    }
    b->stamina = stamina;
    b->effort = effort;
    b->have_speed_angle = have_speed_angle;
    b->speed = speed;
    b->speed_angle = degree(speed_dir);
    b->neck_angle = degree(head);
    b->n_kick = n_kick;
    b->n_dash = n_dash;
    b->n_turn = n_turn;
    b->n_say = n_say;
    b->n_turn_neck = n_turn_neck;
    b->n_catch = n_catch;
    b->n_move = n_move;
    b->n_change_view = n_change_view;
    info->set_time(time);
    info->set_body_info(b);
    return true;
}

// ------------------------------------------------------------------ error

bool SServer_Message_Translator::analyze_error_info(Server_Raw_Info* info,
                                                    const Lisp_Lexical_Object& mes) {
    if (mes.list.size() != 2 || mes.list[1].type != Lisp_Lexical_Object::Symbol_Object) {
        info->reset_info();
        return false;
    }
    ref_count_ptr<Server_Raw_Error_Info> e(new Server_Raw_Error_Info());
    e->error_message = mes.list[1].symbol;
    info->set_error_info(e);
    return true;
}

// ------------------------------------------------------------- full state

bool SServer_Message_Translator::analyze_debug_info(Server_Raw_Info* info, const std::string& mes,
                                                    S_Side_LR our_side, int self_player_number) {
    const char* text = mes.c_str();
    long time;
    int pos = -1;
    if (std::sscanf(text, "(fullstate %ld %n", &time, &pos) != 1 || pos < 0) {
        return false;
    }
    info->set_time(time);
    const bool right = our_side == S_Side_LR::Right_Side;
    const double f = right ? -1.0 : 1.0;
    const double offset = right ? Math_Extention::PI : 0.0;

    ref_count_ptr<Server_Raw_Debug_Info> d(new Server_Raw_Debug_Info());
    for (;;) {
        if (text[pos] == ')') {
            break;
        }
        char side_letter;
        int number;
        double v[9];
        int used = -1;
        if (std::sscanf(text + pos, " (%c_%d %lf %lf %lf %lf %lf %lf %lf %lf %lf) %n", &side_letter,
                        &number, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8],
                        &used) == 11 &&
            used > 0) {
            S_Side side = lr_to_side(side_letter, our_side);
            if (side == S_Side::Unknown || number < 1 || number > 11 || !all_finite(v, 8)) {
                return false;
            }
            Server_Raw_Debug_Info::Player_Debug_Info& p =
                side == S_Side::Our_Side ? d->teammate[number - 1] : d->opponent[number - 1];
            p.have_info = true;
            p.true_coordinate = D2_Vector(f * v[0], f * v[1]);
            p.true_velocity = D2_Vector(f * v[2], f * v[3]);
            p.true_body_angle = folded(v[4], offset);
            // The neck angle is relative to the body: mirroring the field
            // does not turn it.
            p.true_neck_angle = folded(v[5], 0.0);
            p.true_stamina = v[6];
            p.true_effort = v[7];
            if (side == S_Side::Our_Side && number == self_player_number) {
                d->self = p;
            }
            pos += used;
            continue;
        }
        used = -1;
        if (std::sscanf(text + pos, " (ball %lf %lf %lf %lf) %n", &v[0], &v[1], &v[2], &v[3],
                        &used) == 4 &&
            used > 0) {
            if (!all_finite(v, 4)) {
                return false;
            }
            d->ball_true_coordinate = D2_Vector(f * v[0], f * v[1]);
            d->ball_true_velocity = D2_Vector(f * v[2], f * v[3]);
            pos += used;
            continue;
        }
        const char* close = std::strchr(text + pos, ')');
        if (close == nullptr) {
            return false;
        }
        pos = static_cast<int>(close - text) + 1;
    }
    info->set_debug_info(d);
    return true;
}

// ------------------------------------------------------- player type change

bool SServer_Message_Translator::analyze_change_player_type_info(Server_Raw_Info* info,
                                                                 const std::string& mes) {
    // "(change_player_type UNUM TYPE)" names a player of the agent's own
    // team, "(change_player_type UNUM)" one of the other team.
    int number = -1;
    int type = -1;
    int with_type = -1;
    int without_type = -1;
    std::sscanf(mes.c_str(), "(change_player_type %d %d)%n", &number, &type, &with_type);
    if (with_type < 0) {
        std::sscanf(mes.c_str(), "(change_player_type %d)%n", &number, &without_type);
    }
    const int end = with_type >= 0 ? with_type : without_type;
    if (end < 0) {
        return false;
    }
    const std::string rest = mes.substr(static_cast<size_t>(end));
    if (!(rest.empty() || rest == "\n") || number < 1 || number > 11 ||
        (with_type >= 0 && type < 0)) {
        return false;
    }
    ref_count_ptr<Server_Raw_Change_Player_Type_Info> c(new Server_Raw_Change_Player_Type_Info());
    c->side = with_type >= 0 ? S_Side::Our_Side : S_Side::Opponent_Side;
    c->player_number = number;
    c->player_type = with_type >= 0 ? type : -1;
    info->set_change_player_type_info(c);
    return true;
}

// ------------------------------------------------------------ registration

void SServer_Message_Translator::parse_init_message(Game_Info* g_info,
                                                    const ref_count_ptr<const std::string>& mes) {
    const std::string text = message_text(mes);
    std::vector<char> mode = word_buffer();
    char side = '\0';
    char close = '\0';
    int number = -1;
    char format[64];
    std::snprintf(format, sizeof(format), "(init %%c %%d %%%d[a-z_]%%c",
                  static_cast<int>(SSERVER_MAX_MESSAGE_LENGTH));

    if (std::sscanf(text.c_str(), format, &side, &number, mode.data(), &close) == 4 &&
        (side == 'l' || side == 'r') && close == ')') {
        g_info->our_side = side_of_letter(side);
        g_info->self_player_number = number;
        g_info->play_mode = string_to_play_mode(mode.data(), g_info->our_side);
        return;
    }
    if (std::sscanf(text.c_str(), "(init %c ok%c", &side, &close) == 2 &&
        (side == 'l' || side == 'r') && close == ')') {
        g_info->our_side = side_of_letter(side);
        g_info->self_player_number = 0;
        g_info->play_mode = Play_Mode::Unknown;
        return;
    }
    report_unexpected(text, "Unexpected initial message from server.");
    g_info->our_side = S_Side_LR::Unknown;
    g_info->self_player_number = -1;
    g_info->play_mode = Play_Mode::Unknown;
}

void SServer_Message_Translator::parse_reconnect_message(
    Game_Info* g_info, const ref_count_ptr<const std::string>& mes, int player_number) {
    const std::string text = message_text(mes);
    std::vector<char> mode = word_buffer();
    char side = '\0';
    char format[64];
    std::snprintf(format, sizeof(format), "(reconnect %%c %%%d[a-z_])",
                  static_cast<int>(SSERVER_MAX_MESSAGE_LENGTH));

    if (std::sscanf(text.c_str(), format, &side, mode.data()) == 2 &&
        (side == 'l' || side == 'r')) {
        g_info->our_side = side_of_letter(side);
        g_info->self_player_number = player_number;
        g_info->play_mode = string_to_play_mode(mode.data(), g_info->our_side);
        return;
    }
    report_unexpected(text, "Unexpected reconnect message from server.");
    g_info->our_side = S_Side_LR::Unknown;
    g_info->self_player_number = -1;
    g_info->play_mode = Play_Mode::Unknown;
}

// ------------------------------------------------------ parameter messages

namespace {

// Reads the positional values of a parameter message: the opening word,
// then each value in order.  Anything after the last value is ignored.
class Value_Reader {
public:
    explicit Value_Reader(const std::string& mes) : in(mes) {
        in.imbue(std::locale::classic());
        std::string word;
        in >> word;
    }
    Value_Reader& operator()(double& v) {
        in >> v;
        return *this;
    }
    Value_Reader& operator()(int& v) {
        in >> v;
        return *this;
    }
    bool ok() const { return !in.fail(); }

private:
    std::istringstream in;
};

} // namespace

bool SServer_Message_Translator::analyze_server_param_info_brief(Server_Raw_Info* info,
                                                                 const std::string& mes) {
    ref_count_ptr<Server_Raw_Server_Param_Info> p(new Server_Raw_Server_Param_Info());
    Server_Raw_Server_Param_Info& s = *p;
    Value_Reader r(mes);
    r(s.goal_width)(s.inertia_moment)(s.player_size)(s.player_decay)(s.player_rand)(
        s.player_weight)(s.player_speed_max)(s.player_accel_max)(s.stamina_max)(s.stamina_inc_max)(
        s.recover_init)(s.recover_dec_thr)(s.recover_min)(s.recover_dec)(s.effort_init)(
        s.effort_dec_thr)(s.effort_min)(s.effort_dec)(s.effort_inc_thr)(s.effort_inc)(s.kick_rand)(
        s.team_actuator_noise)(s.player_rand_factor_l)(s.player_rand_factor_r)(
        s.kick_rand_factor_l)(s.kick_rand_factor_r)(s.ball_size)(s.ball_decay)(s.ball_rand)(
        s.ball_weight)(s.ball_speed_max)(s.ball_accel_max)(s.dash_power_rate)(s.kick_power_rate)(
        s.kickable_margin)(s.control_radius)(s.control_radius_width)(s.max_power)(s.min_power)(
        s.max_moment)(s.min_moment)(s.max_neck_moment)(s.min_neck_moment)(s.max_neck_angle)(
        s.min_neck_angle)(s.visible_angle)(s.visible_distance)(s.wind_direction)(s.wind_force)(
        s.wind_angle)(s.wind_rand)(s.kickable_area)(s.catch_area_l)(s.catch_area_w)(
        s.catch_probability)(s.goalie_max_moves)(s.corner_kick_margin)(s.offside_active_area)(
        s.wind_factor_none)(s.wind_random)(s.say_cnt_max)(s.say_coach_message_size)(
        s.clang_win_size)(s.clang_define_win)(s.clang_meta_win)(s.clang_advice_win)(
        s.clang_info_win)(s.clang_mess_delay)(s.clang_mess_per_cycle)(s.half_time)(
        s.simulator_step)(s.send_step)(s.recv_step)(s.sense_body_step)(s.lcm_st)(
        s.say_message_size)(s.hear_max)(s.hear_inc)(s.hear_decay)(s.catch_ban_cycle)(
        s.slow_down_factor)(s.use_offside)(s.kick_off_offside)(s.offside_kick_margin)(
        s.audio_cut_dist)(s.dist_quantize_step)(s.dist_quantize_step_land)(s.dir_quantize_step)(
        s.dist_quantize_step_left)(s.dist_quantize_step_right)(s.land_quantize_step_left)(
        s.land_quantize_step_right)(s.dir_quantize_step_left)(s.dir_quantize_step_right)(
        s.coach_mode)(s.coach_with_referee_mode)(s.old_hear)(s.online_coach_look_step);
    if (!r.ok()) {
        return false;
    }
    info->set_time(0);
    info->set_server_param_info(p);
    return true;
}

bool SServer_Message_Translator::analyze_player_param_info_brief(Server_Raw_Info* info,
                                                                 const std::string& mes) {
    ref_count_ptr<Server_Raw_Player_Param_Info> p(new Server_Raw_Player_Param_Info());
    Server_Raw_Player_Param_Info& s = *p;
    Value_Reader r(mes);
    r(s.player_types)(s.subs_max)(s.pt_max)(s.player_speed_max_delta_min)(
        s.player_speed_max_delta_max)(s.stamina_inc_max_delta_factor)(s.player_decay_delta_min)(
        s.player_decay_delta_max)(s.inertia_moment_delta_factor)(s.dash_power_rate_delta_min)(
        s.dash_power_rate_delta_max)(s.player_size_delta_factor)(s.kickable_margin_delta_min)(
        s.kickable_margin_delta_max)(s.kick_rand_delta_factor)(s.extra_stamina_delta_min)(
        s.extra_stamina_delta_max)(s.effort_max_delta_factor)(s.effort_min_delta_factor);
    if (!r.ok()) {
        return false;
    }
    info->set_time(0);
    info->set_player_param_info(p);
    return true;
}

bool SServer_Message_Translator::analyze_player_type_info_brief(Server_Raw_Info* info,
                                                                const std::string& mes) {
    ref_count_ptr<Server_Raw_Player_Type_Info> p(new Server_Raw_Player_Type_Info());
    Server_Raw_Player_Type_Info& s = *p;
    Value_Reader r(mes);
    r(s.id)(s.player_speed_max)(s.stamina_inc_max)(s.player_decay)(s.inertia_moment)(
        s.dash_power_rate)(s.player_size)(s.kickable_margin)(s.kick_rand)(s.extra_stamina)(
        s.effort_max)(s.effort_min);
    if (!r.ok()) {
        return false;
    }
    info->set_time(0);
    info->set_player_type_info(p);
    return true;
}

// ----------------------------------------------------------- command texts

std::string SServer_Message_Translator::init_command(const std::string& team_name, bool goalie,
                                                     int major_version, int minor_version) {
    std::string text = "(init " + team_name;
    if (major_version >= 0) {
        char buf[64];
        std::snprintf(buf, sizeof(buf), " (version %d.%02d)", major_version, minor_version);
        text += buf;
    }
    if (goalie) {
        text += " (goalie)";
    }
    return text + ")\n";
}

std::string SServer_Message_Translator::reconnect_command(const std::string& team_name,
                                                          int player_number) {
    if (player_number < 1 || player_number > 11) {
        std::cerr << "bad player number: " << player_number << std::endl;
        return std::string();
    }
    if (team_name.size() > SSERVER_MAX_MESSAGE_LENGTH) {
        std::cerr << "teamname too long: \"" << team_name << "\"" << std::endl;
        return std::string();
    }
    return "(reconnect " + team_name + " " + std::to_string(player_number) + ")\n";
}

std::string SServer_Message_Translator::bye_command() {
    return "(bye)\n";
}

std::string SServer_Message_Translator::move_command(double x, double y) {
    return "(move " + real_text(x) + " " + real_text(y) + ")\n";
}

std::string SServer_Message_Translator::dash_command(double power) {
    return "(dash " + real_text(power) + ")\n";
}

std::string SServer_Message_Translator::kick_command(double power, const Angle& direction) {
    return "(kick " + real_text(power) + " " + real_text(direction.degree()) + ")\n";
}

std::string SServer_Message_Translator::turn_command(const Angle& moment) {
    return "(turn " + real_text(moment.degree()) + ")\n";
}

std::string SServer_Message_Translator::catch_command(const Angle& direction) {
    return "(catch " + real_text(direction.degree()) + ")\n";
}

std::string SServer_Message_Translator::change_player_type_command(int player_number,
                                                                   int player_type) {
    return "(change_player_type " + std::to_string(player_number) + " " +
           std::to_string(player_type) + ")\n";
}

std::string SServer_Message_Translator::say_command(const std::string& message) {
    return "(say " + message + ")\n";
}

std::string SServer_Message_Translator::change_view_command(View_Width width,
                                                            View_Quality quality) {
    std::string w;
    switch (width) {
    case View_Width::Narrow:
        w = "narrow";
        break;
    case View_Width::Normal:
        w = "normal";
        break;
    case View_Width::Wide:
        w = "wide";
        break;
    default:
        break;
    }
    std::string q;
    switch (quality) {
    case View_Quality::High:
        q = "high";
        break;
    case View_Quality::Low:
        q = "low";
        break;
    default:
        break;
    }
    return "(change_view " + w + " " + q + ")\n";
}

std::string SServer_Message_Translator::sense_body_command() {
    return "(sense_body)";
}

std::string SServer_Message_Translator::turn_neck_command(const Angle& direction) {
    return "(turn_neck " + real_text(direction.degree()) + ")\n";
}
