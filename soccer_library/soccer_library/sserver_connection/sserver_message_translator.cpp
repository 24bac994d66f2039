#include "sserver_message_translator.h"

#include <cctype>
#include <charconv>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <locale>
#include <sstream>
#include <vector>

#include "fixed_sobject_location.h"
#include "math_extention.h"
#include "quick_scan.h"
#include "sserver_param.h"

const size_t SServer_Message_Translator::SSERVER_MAX_MESSAGE_LENGTH =
    SServer_Param::SSERVER_MAX_MESSAGE_LENGTH;

namespace {

// Longest name token of a seen object read by the scanners.
const int MAX_TOKEN_LENGTH = 256;
// Most name tokens and numbers of one seen object.
const int MAX_NAME_TOKENS = 4;
const int MAX_NUMBERS = 6;
// Room made for the players of a visual message at the first one: a
// message names several, and growing the vector one by one copies them.
const std::size_t PLAYERS_RESERVED = 8;

bool starts_with(const std::string& s, const char* prefix) {
    return s.compare(0, std::strlen(prefix), prefix) == 0;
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

// The landmark table indexed for the fast visual scanner.  A flag or goal
// in the server's short form ("f t l 50", "g r") fits in eight bytes, which
// packed into one integer make the key of a small open-addressing table:
// one multiplication and usually one comparison per lookup, where the
// ordered maps behind the landmark translator compare strings at every
// tree level.  Built once from the same rows as that translator and matched
// exactly, so both scanners find the same positions.
class Landmark_Word_Index {
public:
    // Longest identifier that packs into a key, the blanks included.
    static const int MAX_KEY_LENGTH = 8;

    // The key of an identifier of at most MAX_KEY_LENGTH characters: its
    // bytes in memory order, the rest zero.
    static std::uint64_t key_of(const char* words, std::size_t length) {
        char bytes[MAX_KEY_LENGTH] = {};
        std::memcpy(bytes, words, length);
        std::uint64_t key;
        std::memcpy(&key, bytes, sizeof key);
        return key;
    }

    Landmark_Word_Index() {
        for (Slot& slot : slots_) {
            slot.key = 0;
        }
        for (const Fixed_SObject_Location_Table_Entry& e :
             Fixed_SObject_Location_Translator::flag_goal_location_table()) {
            // "(f c t)" -> "f c t"; the long forms never fit.
            const std::string words = e.obj_ident.substr(1, e.obj_ident.size() - 2);
            if (words.size() > static_cast<std::size_t>(MAX_KEY_LENGTH)) {
                continue;
            }
            const std::uint64_t key = key_of(words.data(), words.size());
            Slot* slot = &slots_[home(key)];
            while (slot->key != 0 && slot->key != key) {
                slot = &slots_[(slot - slots_ + 1) & (SLOTS - 1)];
            }
            // A row met twice keeps the last position.
            *slot = Slot{key, e.vec[0], e.vec[1]};
        }
    }

    // The position of the landmark whose packed identifier is `key` (0: too
    // long to pack), for a team on `side`, as
    // Fixed_SObject_Location_Translator::get_location answers; false and
    // (0, 0) for an unknown identifier or side.
    bool find(D2_Vector* out, std::uint64_t key, S_Side_LR side) const {
        if (key != 0) {
            for (std::size_t i = home(key); slots_[i].key != 0; i = (i + 1) & (SLOTS - 1)) {
                if (slots_[i].key != key) {
                    continue;
                }
                if (side == S_Side_LR::Left_Side) {
                    out->set(slots_[i].x, slots_[i].y);
                    return true;
                }
                if (side == S_Side_LR::Right_Side) {
                    out->set(-slots_[i].x, -slots_[i].y);
                    return true;
                }
                break;
            }
        }
        out->set(0.0, 0.0);
        return false;
    }

private:
    struct Slot {
        std::uint64_t key; // 0: empty
        double x;
        double y;
    };
    // A power of two well above the 55 short forms, so that probes stay short.
    static const std::size_t SLOTS = 256;

    static std::size_t home(std::uint64_t key) {
        return static_cast<std::size_t>((key * 0x9e3779b97f4a7c15ULL) >> 56);
    }

    Slot slots_[SLOTS];
};

const Landmark_Word_Index& landmark_words() {
    static const Landmark_Word_Index* index = new Landmark_Word_Index();
    return *index;
}

// True for the bytes below the blank: NUL, tabs, line ends and the other
// control characters, which the server never writes inside a name and which
// the sscanf scanner would take for separators.
inline bool is_control(char c) {
    return static_cast<unsigned char>(c) < static_cast<unsigned char>(' ');
}

// Reads a flag's or goal's name in the server's short form at p: an 'f' or
// 'g', then single blanks between non-empty words, at most
// MAX_KEY_LENGTH characters in all, closed by ')'.  Sets its length and its
// landmark key; false for any other name.
bool read_short_marker_name(const char* p, const char* end, int* length, std::uint64_t* key) {
    const int max = Landmark_Word_Index::MAX_KEY_LENGTH;
    if ((*p != 'f' && *p != 'g') || p[1] != ' ') {
        return false;
    }
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    if (end - p > max) {
        // Eight characters at once; each test marks the bytes equal to one
        // character with their high bit (exactly, without false matches).
        std::uint64_t w;
        std::memcpy(&w, p, sizeof w);
        auto equal_to = [w](unsigned char c) {
            const std::uint64_t low7 = 0x7f7f7f7f7f7f7f7fULL;
            const std::uint64_t x = w ^ (0x0101010101010101ULL * c);
            return ~(((x & low7) + low7) | x | low7);
        };
        const std::uint64_t close = equal_to(')');
        int len;
        if (close != 0) {
            len = __builtin_ctzll(close) / 8;
        } else if (p[max] == ')') {
            len = max;
        } else {
            return false;
        }
        const std::uint64_t mask = len == max ? ~0ULL : (1ULL << (8 * len)) - 1;
        const std::uint64_t blanks = equal_to(' ') & mask;
        // Bytes below the blank (control characters, other white space):
        // a borrow can mark only bytes above a true one, so within the mask
        // the test is exact.
        const std::uint64_t ones = 0x0101010101010101ULL;
        const std::uint64_t controls = (w - ones * ' ') & ~w & (ones * 0x80);
        if (((equal_to('(') | controls) & mask) != 0 || (blanks & (blanks >> 8)) != 0 ||
            (blanks >> (8 * len - 8)) != 0) {
            return false; // a control character or '(', two blanks in a row, or a blank before ')'
        }
        *length = len;
        *key = w & mask;
        return true;
    }
#endif
    int len = 2;
    while (len <= max && p + len < end && p[len] != ')' && !is_control(p[len]) && p[len] != '(' &&
           !(p[len] == ' ' && p[len - 1] == ' ')) {
        ++len;
    }
    if (len > max || p + len >= end || p[len] != ')' || p[len - 1] == ' ') {
        return false;
    }
    *length = len;
    *key = Landmark_Word_Index::key_of(p, static_cast<std::size_t>(len));
    return true;
}

// strtod for the numbers of a visual message.  The server writes plain
// decimals ("-20", "10.5", "0.02"): up to 15 digits with at most 22 of them
// after the point are read here as an integer divided by a power of ten,
// both exact in a double, so the one rounding of the division gives the
// correctly rounded value that strtod gives.  Anything else (an exponent,
// hexadecimal, inf, nan, more digits) goes to strtod itself.
double read_real(const char* p, char** end) {
    static const double POWERS_OF_TEN[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                           1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                           1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const int MAX_EXACT_DIGITS = 15;
    const char* q = p;
    if (*q == ' ') {
        ++q; // the one blank before each number; more white space goes to strtod
    }
    const bool negative = *q == '-';
    if (negative) {
        ++q;
    }
    unsigned digit = static_cast<unsigned char>(*q) - static_cast<unsigned>('0');
    if (digit > 9) {
        return std::strtod(p, end);
    }
    std::uint64_t mantissa = 0;
    const char* const first = q;
    do {
        mantissa = mantissa * 10 + digit;
        digit = static_cast<unsigned char>(*++q) - static_cast<unsigned>('0');
    } while (digit <= 9);
    int digits = static_cast<int>(q - first);
    int fraction_digits = 0;
    if (*q == '.') {
        const char* const point = q;
        digit = static_cast<unsigned char>(*++q) - static_cast<unsigned>('0');
        while (digit <= 9) {
            mantissa = mantissa * 10 + digit;
            digit = static_cast<unsigned char>(*++q) - static_cast<unsigned>('0');
        }
        fraction_digits = static_cast<int>(q - point - 1);
        digits += fraction_digits;
    }
    const char after = static_cast<char>(*q | 0x20); // lower case for letters
    if (digits > MAX_EXACT_DIGITS || after == 'e' || after == 'x') {
        return std::strtod(p, end);
    }
    *end = const_cast<char*>(q);
    double value = static_cast<double>(mantissa);
    if (fraction_digits > 0) {
        value /= POWERS_OF_TEN[fraction_digits];
    }
    return negative ? -value : value;
}

// Room for the objects of a visual message, estimated from its length (an
// object takes some 16 to 20 characters), so that the records' vectors
// rarely grow.
std::size_t estimated_objects(std::size_t length) {
    return length / 16 + 1;
}

// True when the C string `text` is exactly `word`.
inline bool is_word(const char* text, const char* word) {
    while (*word != '\0' && *text == *word) {
        ++text;
        ++word;
    }
    return *text == *word;
}

// One of the four spellings of an object kind: short and long, lower case
// (seen) and capitalised (sensed outside the view cone).
inline bool is_kind(const char* t0, const char* lower_short, const char* upper_short,
                    const char* lower_long, const char* upper_long) {
    return is_word(t0, lower_short) || is_word(t0, upper_short) || is_word(t0, lower_long) ||
           is_word(t0, upper_long);
}

// The team name as the server writes it, in double quotes, or bare.
bool names_team(const char* word, const std::string& team_name) {
    const std::size_t n = std::strlen(word);
    if (n == team_name.size()) {
        return team_name.compare(0, n, word, n) == 0;
    }
    return n == team_name.size() + 2 && word[0] == '"' && word[n - 1] == '"' &&
           team_name.compare(0, n - 2, word + 1, n - 2) == 0;
}

// Formats a real number the way every command text carries it: as printf's
// "%.15f" writes it (to_chars gives the same text several times faster).
std::string real_text(double v) {
    char buf[512];
    const std::to_chars_result r =
        std::to_chars(buf, buf + sizeof(buf), v, std::chars_format::fixed, 15);
    return std::string(buf, r.ptr);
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
    } else if (starts_with(s, "(see_global ")) {
        ok = analyze_global_sight_time(info, s);
    } else if (starts_with(s, "(ok ")) {
        info->set_ok();
        ok = true;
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
    const char* const t0 = tokens[0];
    Raw_SObject_Locational_Info relative = rel;
    relative.in_sight = std::islower(static_cast<unsigned char>(t0[0])) != 0;

    if (is_kind(t0, "f", "F", "flag", "Flag")) {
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

    if (is_kind(t0, "g", "G", "goal", "Goal")) {
        Raw_Field_Marker_Info marker;
        marker.entity.marker_flag = false;
        if (relative.in_sight) {
            if (k != 2 || !(is_word(tokens[1], "l") || is_word(tokens[1], "r"))) {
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

    if (is_kind(t0, "b", "B", "ball", "Ball")) {
        if (k != 1) {
            return false;
        }
        Raw_Ball_Info ball;
        ball.relative = relative;
        sight->ball.push_back(ball);
        return true;
    }

    if (is_kind(t0, "p", "P", "player", "Player")) {
        Raw_Player_Info player;
        player.relative = relative;
        if (!relative.in_sight) {
            if (k != 1) {
                return false;
            }
        } else {
            if (k >= 2) {
                player.entity.side =
                    names_team(tokens[1], team_name) ? S_Side::Our_Side : S_Side::Opponent_Side;
            }
            if (k >= 3) {
                int number;
                if (!str_to_int(&number, tokens[2]) || number < 1 || number > 11) {
                    return false;
                }
                player.entity.player_number = number;
                player.have_goalie_info = true;
                if (k == 4) {
                    if (!is_word(tokens[3], "goalie")) {
                        return false;
                    }
                    player.goalie = true;
                }
            }
        }
        if (sight->player.empty()) {
            sight->player.reserve(PLAYERS_RESERVED);
        }
        sight->player.push_back(player);
        return true;
    }

    if (is_word(t0, "l") || is_word(t0, "line")) {
        if (k != 2) {
            return false;
        }
        const char* const t1 = tokens[1];
        SObject_Line_Identifier::Which_Line which;
        if (our_side == S_Side_LR::Left_Side) {
            if (is_word(t1, "r")) {
                which = SObject_Line_Identifier::Opponent_Goal_Line;
            } else if (is_word(t1, "b")) {
                which = SObject_Line_Identifier::Positive_Y_Side_Line;
            } else if (is_word(t1, "l")) {
                which = SObject_Line_Identifier::Our_Goal_Line;
            } else if (is_word(t1, "t")) {
                which = SObject_Line_Identifier::Negative_Y_Side_Line;
            } else {
                return false;
            }
        } else if (our_side == S_Side_LR::Right_Side) {
            if (is_word(t1, "l")) {
                which = SObject_Line_Identifier::Opponent_Goal_Line;
            } else if (is_word(t1, "t")) {
                which = SObject_Line_Identifier::Positive_Y_Side_Line;
            } else if (is_word(t1, "r")) {
                which = SObject_Line_Identifier::Our_Goal_Line;
            } else if (is_word(t1, "b")) {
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

// Walks the text by hand; accepts only the server's exact spacing.  Flags
// and goals in the server's short form, most of every message, are placed
// through the hashed landmark index; every other object goes through the
// classification shared with the sscanf scanner.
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
    sight->field_marker.reserve(estimated_objects(mes.size()));
    const Landmark_Word_Index& index = landmark_words();

    char buffers[MAX_NAME_TOKENS][MAX_TOKEN_LENGTH + 1];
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

        // A flag or goal in the server's short form ("f t l 50", "g r"):
        // at most eight characters, single blanks between non-empty words,
        // closed by ')'.  Its name packs into the landmark key as it
        // stands; it needs no token copies.
        std::uint64_t key = 0;
        int name_length = 0;
        bool flag = false;
        bool goal = false;
        if (read_short_marker_name(p, text_end, &name_length, &key)) {
            flag = *p == 'f';
            goal = *p == 'g' && name_length == 3 && (p[2] == 'l' || p[2] == 'r');
            if (flag || goal) {
                p += name_length + 1;
            }
        }

        // Any other name: tokens, runs of at most MAX_TOKEN_LENGTH
        // characters other than blank and parentheses, separated by single
        // blanks and closed by ')'.  A longer run is cut where the sscanf
        // scanner cuts it.
        int k = 0;
        while (!flag && !goal) {
            if (k == MAX_NAME_TOKENS) {
                return false;
            }
            int len = 0;
            while (len < MAX_TOKEN_LENGTH && *p != ' ' && *p != ')' && *p != '(' &&
                   !is_control(*p)) {
                tokens[k][len++] = *p++;
            }
            tokens[k][len] = '\0';
            if (len == 0 || *p == '(' || is_control(*p)) {
                return false;
            }
            ++k;
            if (*p == ')') {
                ++p;
                break;
            }
            if (*p == ' ') {
                ++p;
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
            double v = read_real(p, &num_end);
            if (num_end == p || !std::isfinite(v)) {
                return false;
            }
            num[n++] = v;
            p = num_end;
        }
        // One blank separates objects; the list's closing ')' follows the
        // last object directly, as the server writes it (and as the sscanf
        // scanner requires).
        if (*p == ' ') {
            ++p;
            if (*p != '(') {
                return false;
            }
        }

        if (flag || goal) {
            // The same record as the shared classification builds, filled
            // in place and moved in (default-initialised: emplace_back()
            // would zero the whole record first).
            Raw_Field_Marker_Info marker;
            if (!analyze_sight_info_brief_get_relative(&marker.relative, num, n)) {
                return false;
            }
            marker.relative.in_sight = true;
            marker.entity.marker_flag = flag;
            marker.entity.location_known = index.find(&marker.entity.location, key, our_side);
            sight->field_marker.push_back(std::move(marker));
            continue;
        }
        Raw_SObject_Locational_Info rel;
        if (!analyze_sight_info_brief_get_relative(&rel, num, n) ||
            !analyze_sight_info_brief_get_obj_info(sight.get(), tokens, k, rel, our_side,
                                                   team_name)) {
            return false;
        }
    }
    // At most a line feed after the list, as the sscanf scanner allows.
    if (*p == '\n') {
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
    // The words are skipped rather than stored (%*s), and the sender is
    // located by its offsets: no word buffer as long as the longest message.
    static const std::string simple_format = [] {
        char buf[128];
        std::snprintf(buf, sizeof(buf), "(hear %%ld %%n%%*%ds%%n %%n",
                      static_cast<int>(SSERVER_MAX_MESSAGE_LENGTH));
        return std::string(buf);
    }();
    // The listed sender (team, number) may end in " goalie", as the public
    // server names a goalkeeper to the online coach; what follows the number
    // is checked by hand.
    static const std::string list_format = [] {
        char buf[128];
        std::snprintf(buf, sizeof(buf), "(hear %%ld ( %%*%ds %%*%ds %%d%%n",
                      static_cast<int>(SSERVER_MAX_MESSAGE_LENGTH),
                      static_cast<int>(SSERVER_MAX_MESSAGE_LENGTH));
        return std::string(buf);
    }();

    const char* text = mes.c_str();
    long time;
    int sender_begin = -1;
    int sender_end = -1;
    int pos = -1;
    bool listed_sender = false;
    int r = std::sscanf(text, simple_format.c_str(), &time, &sender_begin, &sender_end, &pos);
    if (r != 1 || sender_end < 0 || text[sender_begin] == '(' || pos < 0) {
        int number;
        pos = -1;
        r = std::sscanf(text, list_format.c_str(), &time, &number, &pos);
        if (r != 2 || pos < 0) {
            return false;
        }
        static const char GOALIE_CLOSE[] = " goalie)";
        if (text[pos] == ')') {
            pos += 1;
        } else if (std::strncmp(text + pos, GOALIE_CLOSE, sizeof(GOALIE_CLOSE) - 1) == 0) {
            pos += static_cast<int>(sizeof(GOALIE_CLOSE) - 1);
        } else {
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

    const std::string from =
        listed_sender ? std::string()
                      : std::string(text + sender_begin, static_cast<size_t>(sender_end - sender_begin));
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

    if (scan_text(text,
                    "(sense_body %ld (view_mode %256s %256s (stamina %lf %lf) (speed %lf %lf) "
                    "(head_angle %lf) (kick %d) (dash %d) (turn %d) (say %d) (turn_neck %d) "
                    "(catch %d) (move %d) (change_view %d)%c",
                    &time, quality, width, &stamina, &effort, &speed, &speed_dir, &head, &n_kick,
                    &n_dash, &n_turn, &n_say, &n_turn_neck, &n_catch, &n_move, &n_change_view,
                    &close) == 17 &&
        close == ')') {
        have_speed_angle = true;
    } else if (n_catch = n_move = n_change_view = 0,
               scan_text(text,
                           "(sense_body %ld (view_mode %256s %256s (stamina %lf %lf) (speed %lf "
                           "%lf) (head_angle %lf) (kick %d) (dash %d) (turn %d) (say %d) "
                           "(turn_neck %d)%c",
                           &time, quality, width, &stamina, &effort, &speed, &speed_dir, &head,
                           &n_kick, &n_dash, &n_turn, &n_say, &n_turn_neck, &close) == 14 &&
                   close == ')') {
        have_speed_angle = true;
    } else if (scan_text(text,
                           "(sense_body %ld (view_mode %256s %256s (stamina %lf %lf) (speed %lf) "
                           "(head_angle %lf) (kick %d) (dash %d) (turn %d) (say %d) "
                           "(turn_neck %d)%c",
                           &time, quality, width, &stamina, &effort, &speed, &head, &n_kick,
                           &n_dash, &n_turn, &n_say, &n_turn_neck, &close) == 13 &&
               close == ')') {
        speed_dir = 0;
    } else if (n_turn_neck = 0, head = 0, speed_dir = 0,
               scan_text(text,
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

bool SServer_Message_Translator::analyze_global_sight_time(Server_Raw_Info* info,
                                                           const std::string& mes) {
    // "(see_global T ((g r) 52.5 0) ...)": the cycle T, a count from 0,
    // followed by the objects or by the closing parenthesis.
    const char* first = mes.data() + std::strlen("(see_global ");
    const char* last = mes.data() + mes.size();
    long time = -1;
    const std::from_chars_result r = std::from_chars(first, last, time);
    if (r.ec != std::errc() || r.ptr == last || (*r.ptr != ' ' && *r.ptr != ')') || time < 0) {
        return false;
    }
    info->set_global_sight();
    info->set_time(time);
    return true;
}

// ------------------------------------------------------------ registration

void SServer_Message_Translator::parse_init_message(Game_Info* g_info,
                                                    const ref_count_ptr<const std::string>& mes) {
    const std::string text = message_text(mes);
    char side = '\0';
    char close = '\0';
    int number = -1;
    // The play mode is located by its offsets rather than copied out.
    int mode_begin = -1;
    int mode_end = -1;
    char format[64];
    std::snprintf(format, sizeof(format), "(init %%c %%d %%n%%*%d[a-z_]%%n%%c",
                  static_cast<int>(SSERVER_MAX_MESSAGE_LENGTH));

    if (std::sscanf(text.c_str(), format, &side, &number, &mode_begin, &mode_end, &close) == 3 &&
        (side == 'l' || side == 'r') && close == ')') {
        g_info->our_side = side_of_letter(side);
        g_info->self_player_number = number;
        g_info->play_mode = string_to_play_mode(
            text.substr(static_cast<size_t>(mode_begin),
                        static_cast<size_t>(mode_end - mode_begin)),
            g_info->our_side);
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
    char side = '\0';
    int mode_begin = -1;
    int mode_end = -1;
    char format[64];
    std::snprintf(format, sizeof(format), "(reconnect %%c %%n%%*%d[a-z_]%%n)",
                  static_cast<int>(SSERVER_MAX_MESSAGE_LENGTH));

    if (std::sscanf(text.c_str(), format, &side, &mode_begin, &mode_end) == 1 && mode_end >= 0 &&
        (side == 'l' || side == 'r')) {
        g_info->our_side = side_of_letter(side);
        g_info->self_player_number = player_number;
        g_info->play_mode = string_to_play_mode(
            text.substr(static_cast<size_t>(mode_begin),
                        static_cast<size_t>(mode_end - mode_begin)),
            g_info->our_side);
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

std::string SServer_Message_Translator::eye_command(bool on) {
    return on ? "(eye on)\n" : "(eye off)\n";
}

std::string SServer_Message_Translator::turn_neck_command(const Angle& direction) {
    return "(turn_neck " + real_text(direction.degree()) + ")\n";
}
