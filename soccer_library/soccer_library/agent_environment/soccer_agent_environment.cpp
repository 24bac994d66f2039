/*
 * Connects one agent to the soccer server and drives its decision loop. Construction opens the
 * socket, registers with the server and then builds the world model from the game data received; a
 * failure on the way leaves the object in place but invalid, so owners check valid() before use.
 * Each round of run() advances the manager by a step, asks the current action for a command and
 * sends it. Process-wide state sits beside the objects: a set of connections, and a plain table
 * from which the signal handler says goodbye for all recorded agents.
 */
#include "soccer_agent_environment.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "command_queue.h"
#include "debugstream.h"
#include "field_recog.h"

// Stands in when an environment has no world model, so that field_recog_interface() can return a
// reference in every case. All such environments share it.
Field_Recog_Interface Soccer_Agent_Environment::dummy_field_recog;
// Entries are added and not removed here, so a connection outlives its environment and the
// descriptor recorded for the signal handler stays tied to it.
std::set<ref_count_ptr<SServer_Player_Connection>> Soccer_Agent_Environment::server_set;

// The signal handler cannot safely walk `server_set` or format text, so every
// player connection also leaves here its socket and the server address that
// it sends to; the handler only calls sendto on these and _exit.
namespace {

// Further connections work normally but get no slot, so the handler sends no goodbye for them.
const int MAX_BYE_TARGETS = 32;

struct Bye_Target {
    int fd;
    sockaddr_in addr;
};

Bye_Target bye_targets[MAX_BYE_TARGETS];
// This type can be read and written whole with respect to a signal, so the handler sees either the
// old count or the new one.
volatile sig_atomic_t n_bye_targets = 0;

const char BYE_TEXT[] = "(bye)\n";

const int TERMINATION_SIGNALS[] = {SIGHUP, SIGINT, SIGQUIT};

// Requests of the online coach for the global view, a second apart: enough
// for a network that loses a tenth of the datagrams either way.
const int GLOBAL_VIEW_REQUESTS = 5;

// Keeps the termination signals away while a target is being written.
class Termination_Signal_Block {
public:
    Termination_Signal_Block() {
        sigset_t s;
        sigemptyset(&s);
        for (int sig : TERMINATION_SIGNALS) {
            sigaddset(&s, sig);
        }
        sigprocmask(SIG_BLOCK, &s, &saved);
    }
    // Restores the earlier mask instead of unblocking, so signals that were already blocked stay
    // blocked.
    ~Termination_Signal_Block() { sigprocmask(SIG_SETMASK, &saved, nullptr); }

private:
    sigset_t saved;
};

// Takes the first IPv4 address of the host and returns false if there is none. The lookup result
// lies in storage owned by the library, so the address is copied out at once.
bool resolve_address(const std::string& host, int port, sockaddr_in* addr) {
    std::memset(addr, 0, sizeof(*addr));
    const hostent* h = gethostbyname(host.c_str());
    if (!h || h->h_addrtype != AF_INET || !h->h_addr_list[0]) {
        return false;
    }
    addr->sin_family = AF_INET;
    std::memcpy(&addr->sin_addr, h->h_addr_list[0], sizeof(addr->sin_addr));
    addr->sin_port = htons(static_cast<uint16_t>(port));
    return true;
}

// Records a new connection; returns its slot, or -1 when none is left.
int add_bye_target(int fd, const sockaddr_in& addr) {
    Termination_Signal_Block block;
    if (n_bye_targets >= MAX_BYE_TARGETS) {
        return -1;
    }
    const int i = n_bye_targets;
    bye_targets[i].fd = fd;
    bye_targets[i].addr = addr;
    // The count goes up only after the slot is filled, because the handler reads every slot below
    // it.
    n_bye_targets = i + 1;
    return i;
}

// The server answers registration from a port of its own; later messages,
// "(bye)" included, go there.
void set_bye_target_port(int slot, int port) {
    if (slot < 0) {
        return;
    }
    Termination_Signal_Block block;
    bye_targets[slot].addr.sin_port = htons(static_cast<uint16_t>(port));
}

// The player connection, able to tell which server port it sends to.
class Player_Connection : public SServer_Player_Connection {
public:
    using SServer_Player_Connection::SServer_Player_Connection;
    int server_port() const { return con.remote_port(); }
};

} // namespace

// Exceptions end here and become an invalid environment, so callers learn of a failure through
// valid() and not through a throw.
Soccer_Agent_Environment::Soccer_Agent_Environment(const Soccer_Option_Analyser& opt)
    : valid_flag(true) {
    try {
        construct(opt);
    } catch (const std::exception& e) {
        std::cerr << "exception caught!! [" << e.what() << "]" << std::endl;
        valid_flag = false;
    } catch (...) {
        std::cerr << "exception caught!!" << std::endl;
        valid_flag = false;
    }
}

void Soccer_Agent_Environment::construct(const Soccer_Option_Analyser& opt) {
    std::ios::sync_with_stdio(true);
    std::cout.precision(15);
    std::cerr.precision(15);
    valid_flag = true;

    param = ref_count_ptr<SServer_Param>(new SServer_Param());
    Debug_Stream::dbg.inhibit(opt.debug().inhibit);

    Player_Connection* connection =
        new Player_Connection(*param, opt.hostname(), opt.port_number(), 5000000, -1,
                              SServer_Player_Connection::Fast_Parse);
    // Ownership passes to the counted pointer; the raw one is kept because the server port can be
    // asked only through the derived type.
    server = ref_count_ptr<SServer_Player_Connection>(connection);
    if (!*server) {
        std::cerr << "Illegal server connenction" << std::endl;
        valid_flag = false;
        return;
    }
    server_set.insert(server);
    int bye_slot = -1;
    sockaddr_in bye_addr;
    // The address starts with the configured port and is corrected after registration. If the name
    // cannot be resolved, setup continues with slot -1, which later steps ignore.
    if (resolve_address(opt.hostname(), opt.port_number(), &bye_addr)) {
        bye_slot = add_bye_target(server->fd(), bye_addr);
    }

    // Installed after the target is recorded and before registration, so an interrupt while
    // waiting for the server already sends a goodbye.
    for (int sig : TERMINATION_SIGNALS) {
        if (std::signal(sig, &Soccer_Agent_Environment::signal_handler) == SIG_ERR) {
            std::perror("signal");
            valid_flag = false;
            return;
        }
    }

    // The manager receives a plain pointer to the connection, so the connection has to stay alive
    // as long as the manager uses it.
    manager =
        ref_count_ptr<Soccer_Manager>(new Soccer_Manager(param, server.get(), opt.true_view()));

    // Filled in by whichever registration call runs below, and needed afterwards to build the
    // world model.
    Game_Info gi;
    if (opt.reconnect()) {
        if (manager->reconnect_connection(opt.teamname(), opt.reconnect_player_number(), &gi, 60) ==
            -1) {
            std::cerr << "reconnect failed." << std::endl;
            valid_flag = false;
            return;
        }
    } else {
        if (manager->init_connection(opt.teamname(), opt.goalie(), &gi, opt.server_major_version(),
                                     opt.server_minor_version(), 2) == -1) {
            std::cerr << "init failed." << std::endl;
            valid_flag = false;
            return;
        }
    }
    // Reached only after successful registration, once the connection knows the port it now sends
    // to.
    set_bye_target_port(bye_slot, connection->server_port());

    if (opt.with_debug_server()) {
        debug = ref_count_ptr<Debug_Client_Connection>(
            new Debug_Client_Connection(opt.debug_hostname(), opt.debug_port_number(), 5000000));
        manager->register_debug_connection(debug.get());
    }

    field_recog =
        ref_count_ptr<Field_Recog>(new Field_Recog(param.get(), gi, opt.goalie(), opt.true_view()));
    manager->register_field_recog(field_recog.get(), true);

    // The interface is a view onto the recogniser created just above, so the two must be built in
    // this order.
    field = ref_count_ptr<Field_Recog_Interface>(new Field_Recog_Interface(field_recog.get()));
    manager->register_field_recog_interface(field.get());

    if (!opt.coach()) {
        manager->send_command(Soccer_Command::Change_View(View_Width::Narrow, View_Quality::High),
                              true);
    } else {
        // The server sends an online coach nothing during play but what it
        // hears, unless he asks for the global view of every cycle; without
        // it he would fall silent and leave during any quiet stretch. The
        // global view is also what paces his steps.
        manager->request_global_view(GLOBAL_VIEW_REQUESTS);
    }
}

Soccer_Agent_Environment::~Soccer_Agent_Environment() {
    if (manager) {
        // Sent first, while the manager and its connection still exist.
        manager->send_bye(0L);
    }
    // Users are released before what they use: the action before the view it may read, the view
    // before its recogniser, and the manager before the connection.
    action = ref_count_ptr<Soccer_Action>();
    field = ref_count_ptr<Field_Recog_Interface>();
    field_recog = ref_count_ptr<Field_Recog>();
    debug = ref_count_ptr<Debug_Client_Connection>();
    manager = ref_count_ptr<Soccer_Manager>();
    server = ref_count_ptr<SServer_Player_Connection>();
    param = ref_count_ptr<SServer_Param>();
}

// The end of the game is tested before a silent server, so it is the reason reported when both
// apply. The message is printed once, because the first call that finds the end also clears the
// flag.
bool Soccer_Agent_Environment::valid() const {
    const char* message = nullptr;
    if (manager && manager->game_over()) {
        message = "Game is Over";
    } else if (manager && manager->server_no_response()) {
        message = "No Server Response";
    } else {
        return valid_flag;
    }
    if (valid_flag) {
        std::cout << message << std::endl;
    }
    valid_flag = false;
    return false;
}

std::list<int> Soccer_Agent_Environment::fd_list() const {
    std::list<int> l;
    // Connections that are absent or not usable are left out, so the list may be empty.
    if (server && *server) {
        l.push_back(server->fd());
    }
    if (debug && *debug) {
        l.push_back(debug->fd());
    }
    return l;
}

bool Soccer_Agent_Environment::next_step_ready() const {
    return manager && manager->next_step_ready();
}

void Soccer_Agent_Environment::update(bool block) {
    if (manager) {
        manager->update(block);
    }
}

void Soccer_Agent_Environment::next_step() {
    if (!manager || !field) {
        return;
    }
    // Targets and messages set on the view during the last decision are handed over before the
    // manager advances; afterwards they would miss this step.
    if (field->have_target_teammate()) {
        manager->set_target_teammate(field->get_target_teammate());
    }
    if (field->have_target_point()) {
        manager->set_target_point(field->get_target_point());
    }
    if (field->have_message()) {
        manager->set_message(field->get_message());
    }
    manager->next_step();
}

int Soccer_Agent_Environment::send_composite_command(const Soccer_Composite_Command& command) {
    if (!manager) {
        return -1;
    }
    return manager->send_composite_command(command, 0L);
}

// The reference points into this environment when a world model exists, so it must not be kept
// beyond the environment's life.
Field_Recog_Interface& Soccer_Agent_Environment::field_recog_interface() const {
    return field ? *field : dummy_field_recog;
}

void Soccer_Agent_Environment::set_action(const ref_count_ptr<Soccer_Action>& act) {
    action = act;
}

void Soccer_Agent_Environment::pin_view(View_Width w, View_Quality q) {
    if (manager) {
        manager->pin_view(w, q);
    }
}

// The range is stored in both the server parameters and the recogniser, so both must be changed
// together. Before the recogniser exists only the parameters are updated.
void Soccer_Agent_Environment::set_dash_power_range(double min_dash_power, double max_dash_power) {
    if (param) {
        param->set_dash_power_range(min_dash_power, max_dash_power);
    }
    if (field_recog) {
        field_recog->set_dash_power_range(min_dash_power, max_dash_power);
    }
}

void Soccer_Agent_Environment::run() {
    try {
        while (valid()) {
            next_step();
            // When the action is missing or finished, the loop keeps stepping without sending a
            // command until valid() turns false. Asking finished() first also lets a queue drop
            // spent elements before it is popped.
            if (action && !action->finished()) {
                const Soccer_Composite_Command c = action->get_command();
                send_composite_command(c);
            }
        }
    } catch (const Command_Queue::Empty_Queue_Pop_Exception&) {
        std::cerr << "empty queue popped!!" << std::endl;
        std::abort();
    }
}

void Soccer_Agent_Environment::signal_handler(int) {
    const int n = n_bye_targets;
    for (int i = 0; i < n; ++i) {
        const Bye_Target& t = bye_targets[i];
        // The terminating zero is not sent: the array has 7 bytes and the datagram 6.
        sendto(t.fd, BYE_TEXT, sizeof(BYE_TEXT) - 1, 0, reinterpret_cast<const sockaddr*>(&t.addr),
               sizeof(t.addr));
    }
    // Leaves at once without running destructors or exit handlers, which could touch objects the
    // signal interrupted halfway through a change.
    _exit(0);
}
