// The simulation server's side of one agent in end-to-end tests.
#pragma once

#include <string>
#include <vector>

#include "process_runner.h"
#include "udp_test_peer.h"

// The server's side of one player: the registration port and the port that
// serves the player once it is registered.  Every message ends with a NUL
// byte, as the real server writes them.
class Scripted_Server {
public:
    // How long to wait for the agent's registration.
    static const long REGISTRATION_WAIT_USEC = 10000000;

    Udp_Test_Peer registration;
    Udp_Test_Peer player;
    // The agent's port, from its registration request.
    int agent_port = 0;

    // Starts the agent, by default as the goalkeeper (no registration pause).
    bool start_agent(Child_Process* agent, std::vector<std::string> options = {"-g"}) {
        std::vector<std::string> args = {
            "-h", "127.0.0.1", "-p", std::to_string(registration.port()), "-t", "E2E"};
        args.insert(args.end(), options.begin(), options.end());
        return agent->start(SOCCER_AGENT_PATH, args);
    }

    // Waits for the registration and answers it from the player port.
    bool accept(std::string* init_text, const std::string& answer = "(init l 1 before_kick_off)") {
        if (!registration.receive(init_text, REGISTRATION_WAIT_USEC, &agent_port)) {
            return false;
        }
        say(answer);
        return true;
    }

    void say(const std::string& text) { player.send_to(agent_port, text + '\0'); }

    // One simulation cycle: the body sense, then a visual message right away.
    void cycle(long t) {
        say("(sense_body " + std::to_string(t) +
            " (view_mode high normal) (stamina 8000 1) (speed 0 0) (head_angle 0) (kick 0) "
            "(dash 0) (turn 0) (say 0) (turn_neck 0) (catch 0) (move 0) (change_view 0))");
        say("(see " + std::to_string(t) + " ((f c) 10.5 20) ((b) 5 -10))");
    }

    // Everything the agent sent to the player port within the pause.
    std::vector<std::string> heard(long quiet_usec) {
        std::vector<std::string> out;
        std::string text;
        while (player.receive(&text, quiet_usec)) {
            out.push_back(text);
        }
        return out;
    }
};
