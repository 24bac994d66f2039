/*
 * Checks that scan_text and quick_scan read a body sense exactly as std::sscanf does under the
 * same format. read_body runs a given scanner into a fresh Body_Reading, and three small wrappers
 * supply the scanner: sscanf as the reference, scan_text with its fallback, and quick_scan alone.
 * The tests compare whole readings for a recorded message, chosen edge cases, random mutations and
 * random real numbers. Since both readings start from the same values, they also show whether a
 * scan that stops early leaves the later fields untouched.
 */
#include "quick_scan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

namespace {

// The body sense's longest form: every directive quick_scan reads.
const char* const BODY_FORMAT =
    "(sense_body %ld (view_mode %256s %256s (stamina %lf %lf) (speed %lf %lf) "
    "(head_angle %lf) (kick %d) (dash %d) (turn %d) (say %d) (turn_neck %d) "
    "(catch %d) (move %d) (change_view %d)%c";

const char* const RECORDED_BODY =
    "(sense_body 0 (view_mode high normal) (stamina 8000 1) (speed 0 0) (head_angle 0) "
    "(kick 0) (dash 0) (turn 0) (say 0) (turn_neck 0) (catch 0) (move 0) (change_view 0))";

// Everything one reading of BODY_FORMAT yields, compared bit for bit (a
// quiet NaN equals itself here, and -0 differs from 0).
struct Body_Reading {
    // Number of fields converted, as sscanf counts them.
    int result = 0;
    // The -7 and '?' values mark fields not yet written, so a field stored by only one of two
    // scanners makes the readings differ.
    long time = -7;
    // Room for the 256 characters that %256s may store and the ending zero.
    char quality[257] = "?";
    char width[257] = "?";
    double reals[5] = {-7, -7, -7, -7, -7};
    int counts[8] = {-7, -7, -7, -7, -7, -7, -7, -7};
    char close = '?';

    bool operator==(const Body_Reading& o) const {
        // Words are compared up to their ending zero only, as the bytes behind it are no part of
        // the reading.
        return result == o.result && time == o.time && std::strcmp(quality, o.quality) == 0 &&
               std::strcmp(width, o.width) == 0 &&
               std::memcmp(reals, o.reals, sizeof(reals)) == 0 &&
               std::memcmp(counts, o.counts, sizeof(counts)) == 0 && close == o.close;
    }
};

// The order and types of these pointers must follow BODY_FORMAT directive by directive, because a
// variadic scanner cannot check them.
template <class Scan>
Body_Reading read_body(const std::string& text, Scan scan) {
    Body_Reading r;
    int* c = r.counts;
    double* v = r.reals;
    r.result = scan(text.c_str(), BODY_FORMAT, &r.time, r.quality, r.width, &v[0], &v[1], &v[2],
                    &v[3], &v[4], &c[0], &c[1], &c[2], &c[3], &c[4], &c[5], &c[6], &c[7],
                    &r.close);
    return r;
}

Body_Reading by_sscanf(const std::string& text) {
    return read_body(text, [](const char* t, const char* f, auto... out) {
        return std::sscanf(t, f, out...);
    });
}

Body_Reading by_scan_text(const std::string& text) {
    return read_body(text, [](const char* t, const char* f, auto... out) {
        return scan_text(t, f, out...);
    });
}

// quick_scan alone, without the fallback.
int quick_result(const std::string& text) {
    // quick_scan takes its outputs as one array of untyped pointers, so the arguments are gathered
    // in format order and it has to know each type from the directive. Its result may be
    // QUICK_SCAN_UNSURE.
    return read_body(text, [](const char* t, const char* f, auto... out) {
               void* const pointers[] = {static_cast<void*>(out)...};
               return quick_scan(t, f, pointers);
           })
        .result;
}

TEST(Quick_Scan, ReadsTheServersBodySenseItself) {
    // One time, two words, five reals, eight counts and the closing character make 17.
    EXPECT_EQ(17, quick_result(RECORDED_BODY));
    const Body_Reading r = by_scan_text(RECORDED_BODY);
    EXPECT_EQ(by_sscanf(RECORDED_BODY), r);
    // %256s stops only at white space, so the word keeps the bracket that follows it; this is why
    // the format has none at that place.
    EXPECT_STREQ("normal)", r.width);
    EXPECT_EQ(')', r.close);
}

TEST(Quick_Scan, AgreesWithSscanfOnEdgeCases) {
    // In the case with 300 letters the first word takes 256 and the second the other 44, after
    // which "(stamina" fails to match and the result is 3.
    const std::string edge_cases[] = {
        "",
        "(sense_body",
        "(sense_body ",
        "(see 0 ((b) 1 2))",
        "(sense_body -0 (view_mode low narrow) (stamina -0 -0.0) (speed .5 -.5) (head_angle 5.) "
        "(kick +1) (dash -2) (turn 0) (say 0) (turn_neck 0) (catch 0) (move 0) (change_view 0))",
        // Forms only sscanf reads: exponents, hexadecimal, infinity, long numbers.
        "(sense_body 1 (view_mode high wide) (stamina 1e3 1) (speed 0x1p3 0) (head_angle inf) "
        "(kick 0) (dash 0) (turn 0) (say 0) (turn_neck 0) (catch 0) (move 0) (change_view 0))",
        "(sense_body 99999999999999999999 (view_mode high wide) (stamina 1 1) (speed 0 0) "
        "(head_angle 0) (kick 12345678901) (dash 0) (turn 0) (say 0) (turn_neck 0) (catch 0) "
        "(move 0) (change_view 0))",
        // White space of every kind, and none where a blank directive allows it.
        "(sense_body\t3\n(view_mode  high\rnormal)(stamina 1\v2)(speed 3\f4)(head_angle 5)"
        "(kick 1)(dash 2)(turn 3)(say 4)(turn_neck 5)(catch 6)(move 7)(change_view 8))",
        // Stops: a missing field, a sign without digits, a word past its width.
        "(sense_body 3 (view_mode high normal) (stamina 1 2) (speed 3) (head_angle 5))",
        "(sense_body 3 (view_mode high normal) (stamina - 2)",
        "(sense_body 3 (view_mode " + std::string(300, 'h') + " normal) (stamina 1 2)",
        "(sense_body 3 (view_mode high normal) (stamina 1.2.3 2)",
        "(sense_body 3 (view_mode high normal) (stamina 12e",
        "(sense_body 3 (view_mode high normal) (stamina 1 2) (speed 3 4) (head_angle 5) (kick 1)"
        " (dash 2) (turn 3) (say 4) (turn_neck 5) (catch 6) (move 7) (change_view 8)",
    };
    for (const std::string& text : edge_cases) {
        EXPECT_EQ(by_sscanf(text), by_scan_text(text)) << text;
    }
}

// Recorded body senses with characters replaced, inserted and removed at
// random: whatever quick_scan reads itself must equal sscanf's reading.
TEST(Quick_Scan, AgreesWithSscanfOnMutatedBodySenses) {
    const std::string alphabet = "0123456789 -+.e()x\tabnlsi";
    // The fixed seed repeats the same texts in each run, so a failure can be reproduced.
    std::mt19937 random(20261214);
    int read_quickly = 0;
    const int N_TEXTS = 20000;
    for (int i = 0; i < N_TEXTS; ++i) {
        std::string text = RECORDED_BODY;
        const int n_changes = 1 + static_cast<int>(random() % 4);
        for (int k = 0; k < n_changes; ++k) {
            // The position may be one past the end, where only an insertion is possible; replacing
            // and erasing skip it.
            const size_t at = random() % (text.size() + 1);
            const char c = alphabet[random() % alphabet.size()];
            switch (random() % 3) {
            case 0:
                if (at < text.size()) {
                    text[at] = c;
                }
                break;
            case 1:
                text.insert(at, 1, c);
                break;
            default:
                if (at < text.size()) {
                    text.erase(at, 1);
                }
            }
        }
        if (quick_result(text) != QUICK_SCAN_UNSURE) {
            ++read_quickly;
        }
        ASSERT_EQ(by_sscanf(text), by_scan_text(text)) << text;
    }
    // Most mutated texts are still read without sscanf.
    EXPECT_GT(read_quickly, N_TEXTS / 2);
}

// Real numbers as the server writes them and longer: short ones are
// computed without strtod and must still be strtod's value to the bit.
TEST(Quick_Scan, AgreesWithSscanfOnRealNumbers) {
    std::mt19937 random(7);
    // These are powers of ten, so sizes from a millionth to ten million are equally likely on a
    // logarithmic scale.
    std::uniform_real_distribution<double> magnitude(-6.0, 7.0);
    for (int i = 0; i < 20000; ++i) {
        const double v = (random() % 2 ? -1.0 : 1.0) * std::pow(10.0, magnitude(random));
        char number[64];
        // With 0 to 18 decimals the text has at most 28 characters, well within the buffer. Small
        // values with few decimals print as 0 or -0, which also tests the sign of zero.
        std::snprintf(number, sizeof(number), "%.*f", static_cast<int>(random() % 19), v);
        const std::string text = "(sense_body 1 (view_mode high normal) (stamina " +
                                 std::string(number) + " 1) (speed " + number + " " + number +
                                 ") (head_angle 0) (kick 0) (dash 0) (turn 0) (say 0) "
                                 "(turn_neck 0) (catch 0) (move 0) (change_view 0))";
        ASSERT_EQ(by_sscanf(text), by_scan_text(text)) << text;
    }
}

} // namespace
