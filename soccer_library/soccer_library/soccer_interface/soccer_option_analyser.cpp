/*
 * Binds every command-line switch to a field of the analyser, so that parsing changes the same
 * variables the accessors read. The constructor stores the caller's defaults first and then
 * registers the options over them. Two switches need descripters of their own: one splits a
 * version number, the other flips a flag. The debug host and port are kept as given and resolved
 * against the server address only when asked for, so the order of the switches does not matter to
 * them.
 */
#include "soccer_option_analyser.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <iostream>

// Zero doubles as "not given", so an explicit --debug-port 0 also yields the port derived from the
// server port.
const ip_port_number_t Soccer_Option_Analyser::DEBUG_PORT_RELATIVE = 0;
const std::string Soccer_Option_Analyser::DEBUG_HOST_SERVER_HOST = "";

// The debug server listens this far above the server port unless told otherwise.
static const ip_port_number_t DEBUG_PORT_OFFSET = 32;

// Reads a decimal number at text, as strtol does.  Fails when no digit was
// read or the value does not fit an int (which also covers strtol's overflow
// results).
static bool read_version_number(const char* text, int* value, const char** end) {
    char* stop = nullptr;
    // strtol sets errno only on failure; a stale ERANGE from an earlier call would reject a good
    // number.
    errno = 0;
    const long v = std::strtol(text, &stop, 10);
    *end = stop;
    // Where long is no wider than int the two range tests cannot fire, and ERANGE alone reveals an
    // overflow.
    if (stop == text || errno == ERANGE || v < INT_MIN || v > INT_MAX) {
        return false;
    }
    *value = static_cast<int>(v);
    return true;
}

// Answers 1 for an accepted argument and -1 for a missing or malformed one. The pair is written
// only once the whole text has been read, so a bad value leaves the previous version in place.
// Without a target it answers 1 and does not look at the text.
int Soccer_Option_Analyser::Soccer_Server_Version_Option_Descripter::execute(
    const std::vector<std::string>& args) const {
    if (args.empty()) {
        return -1;
    }
    if (version == nullptr) {
        return 1;
    }
    const std::string& text = args.front();
    // Taken from size(), so that a number followed by anything else, even a NUL byte, does not
    // count as complete.
    const char* const text_end = text.c_str() + text.size();
    int major = 0;
    const char* p = nullptr;
    if (read_version_number(text.c_str(), &major, &p)) {
        // A bare major number gets minor 0: "8" becomes (8, 0).
        if (p == text_end) {
            *version = std::make_pair(major, 0);
            return 1;
        }
        int minor = 0;
        // The minor part is read as an integer, not a fraction: "8.03" becomes (8, 3). "8." and
        // "8.3x" fail here and fall through to the error message.
        if (*p == '.' && p + 1 != text_end && read_version_number(p + 1, &minor, &p) &&
            p == text_end) {
            *version = std::make_pair(major, minor);
            return 1;
        }
    }
    std::cerr << "version number option"
              << " error [" << text << "]" << std::endl;
    return -1;
}

int Soccer_Option_Analyser::Soccer_Debug_Option_Descripter::execute(
    const std::vector<std::string>&) const {
    // The constructor starts inhibit at true, so one -D lets the trace through and a second
    // silences it again.
    if (debug != nullptr) {
        debug->inhibit = !debug->inhibit;
    }
    return 0;
}

Soccer_Option_Analyser::Soccer_Option_Analyser(const std::string& team, bool goalie, bool coach,
                                               const std::string& host, ip_port_number_t port,
                                               bool with_debug_server,
                                               const std::string& debug_host,
                                               ip_port_number_t debug_port,
                                               int server_major_version, int server_minor_version)
    : help_flag(false), host(host), port(port), debug_host(debug_host), debug_port(debug_port),
      with_debug_server_flag(with_debug_server), team(team), goalie_flag(goalie), coach_flag(coach),
      reconnect_player_num(-1), server_version(server_major_version, server_minor_version),
      role_name(), true_view_flag(false), debug_option{true} {
    add_long_option_flag_on("--help", &help_flag);
    // The parameters hide the fields of the same name. Without this-> the option would be bound to
    // a parameter that is gone once the constructor returns.
    add_option_string('h', "--host", &this->host);
    add_long_option_string("--server-host", &this->host);
    add_option_integer('p', "--port", &this->port);
    add_long_option_integer("--server-port", &this->port);
    add_option_string('H', "--debug-host", &this->debug_host);
    add_option_integer('P', "--debug-port", &this->debug_port);
    add_option_flag_on('d', "--with-debug-server", &with_debug_server_flag);
    // Shares its flag with --with-debug-server, so it can also cancel a caller's default of true.
    add_long_option_flag_off("--without-debug-server", &with_debug_server_flag);
    add_option_string('t', "--teamname", &this->team);
    add_option_flag_on('g', "--goalie", &goalie_flag);
    add_option_flag_off('f', "--field-player", &goalie_flag);
    add_option_flag_on('c', "--online-coach", &coach_flag);
    add_option_integer('r', "--reconnect", &reconnect_player_num);
    // This descripter and the --debug one keep a raw pointer into this object, so neither may be
    // used after it is destroyed.
    add_option('v', "--server-version",
               ref_count_ptr<const Option_Descripter>(
                   new Soccer_Server_Version_Option_Descripter(&server_version)));
    add_option_string('R', "--role", &role_name);
    add_option_flag_on('T', "--true-view", &true_view_flag);
    add_option(
        'D', "--debug",
        ref_count_ptr<const Option_Descripter>(new Soccer_Debug_Option_Descripter(&debug_option)));
}

Soccer_Option_Analyser::~Soccer_Option_Analyser() {}

// Written by hand, not derived from the registrations; a switch added in the constructor must be
// added here too.
void Soccer_Option_Analyser::usage(std::ostream& out) const {
    out << "Usage: " << program_name() << " [option ...]" << std::endl
        << "Possible options are:" << std::endl
        << "      --help" << std::endl
        << "  -h, --host, --server-host HOST" << std::endl
        << "  -p, --port, --server-port PORT" << std::endl
        << "  -H, --debug-host HOST" << std::endl
        << "  -P, --debug-port PORT" << std::endl
        << "  -d, --with-debug-server" << std::endl
        << "      --without-debug-server" << std::endl
        << "  -t, --teamname TEAMNAME" << std::endl
        << "  -r, --reconnect PLAYER_NUMBER" << std::endl
        << "  -g, --goalie" << std::endl
        << "  -f, --field-player" << std::endl
        << "  -c, --online-coach" << std::endl
        << "  -v, --server-version MAJOR[.MINOR]" << std::endl
        << "  -R, --role ROLE" << std::endl
        << "  -T, --true-view" << std::endl
        << "  -D, --debug" << std::endl;
}

bool Soccer_Option_Analyser::help() const {
    return help_flag;
}

std::string Soccer_Option_Analyser::hostname() const {
    return host;
}

ip_port_number_t Soccer_Option_Analyser::port_number() const {
    return port;
}

std::string Soccer_Option_Analyser::debug_hostname() const {
    // Calling hostname() instead of reading the field means that a subclass overriding it moves
    // the debug host as well.
    return debug_host == DEBUG_HOST_SERVER_HOST ? hostname() : debug_host;
}

ip_port_number_t Soccer_Option_Analyser::debug_port_number() const {
    if (debug_port != DEBUG_PORT_RELATIVE) {
        return debug_port;
    }
    // A server port near the top of the int range is unusable anyway; keep
    // the sum from overflowing.
    const ip_port_number_t server_port = port_number();
    // The test subtracts from INT_MAX because adding first could itself overflow. Server port 6000
    // gives 6032.
    return server_port > INT_MAX - DEBUG_PORT_OFFSET ? INT_MAX : server_port + DEBUG_PORT_OFFSET;
}

bool Soccer_Option_Analyser::with_debug_server() const {
    return with_debug_server_flag;
}

std::string Soccer_Option_Analyser::teamname() const {
    return team;
}

bool Soccer_Option_Analyser::goalie() const {
    return goalie_flag;
}

bool Soccer_Option_Analyser::coach() const {
    return coach_flag;
}

bool Soccer_Option_Analyser::reconnect() const {
    // Any number but -1 counts as a request, 0 and 12 included. The range 1 to 11 is checked in
    // SServer_Message_Translator::reconnect_command, which answers an empty text outside it.
    return reconnect_player_num != -1;
}

int Soccer_Option_Analyser::reconnect_player_number() const {
    return reconnect_player_num;
}

int Soccer_Option_Analyser::server_major_version() const {
    // For a negative major number, SServer_Message_Translator::init_command leaves out the version
    // clause.
    return server_version.first;
}

int Soccer_Option_Analyser::server_minor_version() const {
    // init_command pads this to two digits, so "8.3" and "8.03" both end up as 8.03.
    return server_version.second;
}

std::string Soccer_Option_Analyser::role() const {
    return role_name;
}

bool Soccer_Option_Analyser::true_view() const {
    return true_view_flag;
}

Soccer_Option_Analyser::Debug_Option Soccer_Option_Analyser::debug() const {
    // Returned by value: a caller's copy does not follow later flips.
    return debug_option;
}
