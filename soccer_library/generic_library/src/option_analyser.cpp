/*
 * Parses a command line against registered options and writes the results to variables the caller
 * points at. Registration wraps each target in a descriptor and files it under a character, a name
 * or both. For each option found, analyse hands the descriptor the arguments that follow, and the
 * descriptor returns how many it used, or a negative number on failure. Other arguments are
 * collected in order. Targets are written while parsing goes on, so options handled before a
 * failure keep their effect, and the pointers must stay valid until then.
 */
#include "option_analyser.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <iostream>

// Whether strto* consumed the whole text: nothing may follow the number.
// An embedded zero byte also ends the C string early and is refused here.
static bool read_to_end(const std::string& text, const char* end) {
    return end == text.c_str() + text.size();
}

// The return value is the number of following arguments consumed; the base descriptor takes none
// and has no effect.
int Option_Analyser::Option_Descripter::execute(const std::vector<std::string>&) const {
    return 0;
}

int Option_Analyser::Flag_On_Option_Descripter::execute(const std::vector<std::string>&) const {
    // A null target makes the option accepted but without effect.
    if (flag != nullptr) {
        *flag = true;
    }
    return 0;
}

int Option_Analyser::Flag_Off_Option_Descripter::execute(const std::vector<std::string>&) const {
    if (flag != nullptr) {
        *flag = false;
    }
    return 0;
}

// Every occurrence flips the flag, so giving the option twice restores the starting value.
int Option_Analyser::Flag_Toggle_Option_Descripter::execute(const std::vector<std::string>&) const {
    if (flag != nullptr) {
        *flag = !*flag;
    }
    return 0;
}

int Option_Analyser::Integer_Option_Descripter::execute(
    const std::vector<std::string>& args) const {
    // A missing value is an error even when there is no target to store it in.
    if (args.empty()) {
        return -1;
    }
    // The value still counts as used, so that analyse does not go on to treat it as an argument of
    // its own.
    if (integer == nullptr) {
        return 1;
    }
    const std::string& text = args.front();
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so a stale ERANGE would
    // refuse a good number.
    errno = 0;
    // The base is fixed at 10: "010" reads as 10, and "0x10" stops at the x and is refused.
    const long value = std::strtol(text.c_str(), &end, 10);
    // Both extremes of int are refused as well, so that an overflowed read
    // can never pass as a value.
    if (read_to_end(text, end) && errno != ERANGE && value > INT_MIN && value < INT_MAX) {
        *integer = static_cast<int>(value);
        return 1;
    }
    std::cerr << "integer number option"
              << " error [" << text << "]" << std::endl;
    return -1;
}

int Option_Analyser::Float_Option_Descripter::execute(const std::vector<std::string>& args) const {
    if (args.empty()) {
        return -1;
    }
    if (number == nullptr) {
        return 1;
    }
    const std::string& text = args.front();
    char* end = nullptr;
    // Whatever strtod reads to the end is accepted, including exponent forms such as "1e3".
    const double value = std::strtod(text.c_str(), &end);
    if (read_to_end(text, end)) {
        *number = value;
        return 1;
    }
    std::cerr << "float point number option"
              << " error [" << text << "]" << std::endl;
    return -1;
}

// The next argument is taken whatever it looks like, even with a leading '-', because analyse
// never sees it as an option.
int Option_Analyser::String_Option_Descripter::execute(const std::vector<std::string>& args) const {
    if (args.empty()) {
        return -1;
    }
    if (str != nullptr) {
        *str = args.front();
    }
    return 1;
}

Option_Analyser::Option_Analyser() : valid(true) {}

Option_Analyser::~Option_Analyser() {}

bool Option_Analyser::run_option(const Option_Descripter& d, int argc, const char* const* argv,
                                 int* i) {
    // The start is clipped to argc, so an option in last place gets an empty list instead of a
    // range beginning past the end.
    const std::vector<std::string> args(argv + (*i + 1 < argc ? *i + 1 : argc), argv + argc);
    const int used = d.execute(args);
    if (used < 0) {
        return false;
    }
    // A descriptor cannot consume more than it was given.
    *i += used < static_cast<int>(args.size()) ? used : static_cast<int>(args.size());
    // i now stands on the last consumed argument and the caller's ++i steps past it. With argc =
    // 4, i = 1 and one value used, i becomes 2 here and 3 in the caller.
    return true;
}

// Stops at the first failure, leaving later arguments unread. Options and other arguments may be
// mixed in any order.
bool Option_Analyser::analyse(int argc, const char* const* argv) {
    if (argc <= 0 || argv == nullptr) {
        valid = false;
        return false;
    }
    argv_0 = argv[0];
    int i = 1;
    while (i < argc) {
        const std::string arg = argv[i];
        // Names are matched whole, with their leading dashes, and before the single-character
        // form. A registered "-ab" therefore wins over the group of a and b.
        const auto long_entry = long_option_map.find(arg);
        if (long_entry != long_option_map.end()) {
            if (!run_option(*long_entry->second, argc, argv, &i)) {
                valid = false;
                return false;
            }
            ++i;
        } else if (!arg.empty() && arg[0] == '-') {
            // A lone "-" names no option and is refused, not collected with the rest.
            if (arg.size() == 1) {
                std::cerr << "Unknown option \"" << arg << "\"" << std::endl;
                valid = false;
                return false;
            }
            // Characters after one dash are separate options, and each takes its values from where
            // the previous one left i. With two integer options, "-ab 1 2" sets a to 1 and b to 2.
            // arg is a copy, so moving i does not disturb this loop.
            for (std::size_t j = 1; j < arg.size(); ++j) {
                // The cast makes the key the same whether plain char is signed or not; bytes above
                // 127 become negative keys.
                const auto short_entry = short_option_map.find(static_cast<signed char>(arg[j]));
                if (short_entry == short_option_map.end()) {
                    std::cerr << "Unknown option \"" << arg[j] << "\"" << std::endl;
                    valid = false;
                    return false;
                }
                if (!run_option(*short_entry->second, argc, argv, &i)) {
                    valid = false;
                    return false;
                }
            }
            ++i;
        } else {
            rest_options.push_back(arg);
            ++i;
        }
    }
    // Runs after every argument has been handled, so a check can judge the combined result.
    if (!check()) {
        valid = false;
        return false;
    }
    return true;
}

std::vector<std::string> Option_Analyser::rest() const {
    return rest_options;
}

std::string Option_Analyser::program_name() const {
    return argv_0;
}

void Option_Analyser::usage(std::ostream&) const {}

bool Option_Analyser::check() const {
    return true;
}

// Starts out true and is cleared by a failed analyse; a later successful one does not set it
// again.
Option_Analyser::operator bool() const {
    return valid;
}

void Option_Analyser::add_short_option(int c, const ref_count_ptr<const Option_Descripter>& d) {
    // -1 stands for no short form, which lets add_option register a long name alone. Registering
    // the same character again replaces the earlier descriptor.
    if (c != -1) {
        short_option_map[c] = d;
    }
}

void Option_Analyser::add_long_option(const std::string& name,
                                      const ref_count_ptr<const Option_Descripter>& d) {
    // An empty name stands for no long form, as -1 does for the character.
    if (!name.empty()) {
        long_option_map[name] = d;
    }
}

// Both keys share one descriptor, so either spelling acts on the same target.
void Option_Analyser::add_option(int c, const std::string& name,
                                 const ref_count_ptr<const Option_Descripter>& d) {
    add_short_option(c, d);
    add_long_option(name, d);
}

// Each convenience registration wraps the target in a new descriptor of the
// named kind.
template <typename Descripter, typename Target>
static ref_count_ptr<const Option_Analyser::Option_Descripter> make_descripter(Target* target) {
    return ref_count_ptr<const Option_Analyser::Option_Descripter>(new Descripter(target));
}

// The flag is written only when the option occurs, so the caller must set its default before
// parsing.
void Option_Analyser::add_short_option_flag_on(int c, bool* flag) {
    add_short_option(c, make_descripter<Flag_On_Option_Descripter>(flag));
}

void Option_Analyser::add_long_option_flag_on(const std::string& name, bool* flag) {
    add_long_option(name, make_descripter<Flag_On_Option_Descripter>(flag));
}

void Option_Analyser::add_option_flag_on(int c, const std::string& name, bool* flag) {
    add_option(c, name, make_descripter<Flag_On_Option_Descripter>(flag));
}

void Option_Analyser::add_option_flag_off(int c, const std::string& name, bool* flag) {
    add_option(c, name, make_descripter<Flag_Off_Option_Descripter>(flag));
}

void Option_Analyser::add_short_option_flag_off(int c, bool* flag) {
    add_short_option(c, make_descripter<Flag_Off_Option_Descripter>(flag));
}

void Option_Analyser::add_long_option_flag_off(const std::string& name, bool* flag) {
    add_long_option(name, make_descripter<Flag_Off_Option_Descripter>(flag));
}

void Option_Analyser::add_short_option_flag_toggle(int c, bool* flag) {
    add_short_option(c, make_descripter<Flag_Toggle_Option_Descripter>(flag));
}

void Option_Analyser::add_long_option_flag_toggle(const std::string& name, bool* flag) {
    add_long_option(name, make_descripter<Flag_Toggle_Option_Descripter>(flag));
}

void Option_Analyser::add_option_flag_toggle(int c, const std::string& name, bool* flag) {
    add_option(c, name, make_descripter<Flag_Toggle_Option_Descripter>(flag));
}

// A refused number leaves the integer unchanged and makes analyse fail.
void Option_Analyser::add_short_option_integer(int c, int* integer) {
    add_short_option(c, make_descripter<Integer_Option_Descripter>(integer));
}

void Option_Analyser::add_long_option_integer(const std::string& name, int* integer) {
    add_long_option(name, make_descripter<Integer_Option_Descripter>(integer));
}

void Option_Analyser::add_option_integer(int c, const std::string& name, int* integer) {
    add_option(c, name, make_descripter<Integer_Option_Descripter>(integer));
}

void Option_Analyser::add_short_option_float(int c, double* number) {
    add_short_option(c, make_descripter<Float_Option_Descripter>(number));
}

void Option_Analyser::add_long_option_float(const std::string& name, double* number) {
    add_long_option(name, make_descripter<Float_Option_Descripter>(number));
}

void Option_Analyser::add_option_float(int c, const std::string& name, double* number) {
    add_option(c, name, make_descripter<Float_Option_Descripter>(number));
}

// If the option is repeated, the last value given remains in the string.
void Option_Analyser::add_short_option_string(int c, std::string* str) {
    add_short_option(c, make_descripter<String_Option_Descripter>(str));
}

void Option_Analyser::add_long_option_string(const std::string& name, std::string* str) {
    add_long_option(name, make_descripter<String_Option_Descripter>(str));
}

void Option_Analyser::add_option_string(int c, const std::string& name, std::string* str) {
    add_option(c, name, make_descripter<String_Option_Descripter>(str));
}
