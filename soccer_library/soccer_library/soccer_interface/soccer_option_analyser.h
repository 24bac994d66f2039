// The agent's command-line options: server and debug addresses, team, role and protocol version.
#pragma once

#include <ostream>
#include <string>
#include <utility>

#include "option_analyser.h"

// UDP port number as given on the command line.
typedef int ip_port_number_t;

// The agent's option set: parses the command line and answers the
// environment's questions about it.
class Soccer_Option_Analyser : public Option_Analyser {
public:
    // Whether the trace stream is silenced.
    struct Debug_Option {
        bool inhibit;
    };

    // Reads MAJOR or MAJOR.MINOR into a (major, minor) pair.
    class Soccer_Server_Version_Option_Descripter : public Option_Descripter {
    public:
        explicit Soccer_Server_Version_Option_Descripter(std::pair<int, int>* v) : version(v) {}
        int execute(const std::vector<std::string>& args) const override;

    private:
        std::pair<int, int>* version;
    };

    // Flips whether the trace stream is silenced; takes no argument.
    class Soccer_Debug_Option_Descripter : public Option_Descripter {
    public:
        explicit Soccer_Debug_Option_Descripter(Debug_Option* d) : debug(d) {}
        int execute(const std::vector<std::string>& args) const override;

    private:
        Debug_Option* debug;
    };

    // No debug port given: the debug port follows the server port.
    static const ip_port_number_t DEBUG_PORT_RELATIVE;
    // No debug host given: the debug host is the server host.
    static const std::string DEBUG_HOST_SERVER_HOST;

    Soccer_Option_Analyser(const std::string& team, bool goalie, bool coach,
                           const std::string& host, ip_port_number_t port, bool with_debug_server,
                           const std::string& debug_host, ip_port_number_t debug_port,
                           int server_major_version, int server_minor_version);
    ~Soccer_Option_Analyser() override;

    void usage(std::ostream& out) const override;

    virtual bool help() const;
    virtual std::string hostname() const;
    virtual ip_port_number_t port_number() const;
    virtual std::string debug_hostname() const;
    virtual ip_port_number_t debug_port_number() const;
    virtual bool with_debug_server() const;
    virtual std::string teamname() const;
    virtual bool goalie() const;
    virtual bool coach() const;
    virtual bool reconnect() const;
    virtual int reconnect_player_number() const;
    virtual int server_major_version() const;
    virtual int server_minor_version() const;
    virtual std::string role() const;
    virtual bool true_view() const;
    virtual Debug_Option debug() const;

private:
    bool help_flag;
    std::string host;
    ip_port_number_t port;
    std::string debug_host;
    ip_port_number_t debug_port;
    bool with_debug_server_flag;
    std::string team;
    bool goalie_flag;
    bool coach_flag;
    int reconnect_player_num;
    std::pair<int, int> server_version;
    std::string role_name;
    bool true_view_flag;
    Debug_Option debug_option;
};
